#include "history/ResultsService.h"

#include "base/FileReplacement.h"
#include "base/FileSystem.h"
#include "base/PrintableText.h"
#include "base/WholeNumber.h"
#include "games/Money.h"
#include "history/ResultsFile.h"
#include "history/DrawGate.h"
#include "history/Freshness.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <map>

namespace {

using rapidjson::Value;

// Every request names the company whose results it asks for; the
// Tattersalls results are those of the five games' results files.
const char* const companyId = "Tattersalls";

// How much of the service's own message an error quotes.
constexpr std::size_t quotedMessageLength = 200;

bool endsWithNoCase(const std::string& text, const std::string& ending)
{
    if (text.size() < ending.size())
        return false;
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - ending.size() + i])) != ending[i])
            return false;
    return true;
}

bool startsWithNoCase(const std::string& text, const std::string& start)
{
    return text.size() >= start.size() && endsWithNoCase(text.substr(0, start.size()), start);
}

std::string withoutTrailingSlash(std::string base)
{
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

// The game's products the service answers for, oldest first, each once.
std::vector<std::string> servedProducts(const ResultsGame& game)
{
    std::vector<std::string> products;
    for (const DrawEra& era : game.eras)
        if (era.inResultsService && std::find(products.begin(), products.end(), era.product) == products.end())
            products.push_back(era.product);
    return products;
}

bool isServedProduct(const ResultsGame& game, const std::string& product)
{
    const std::vector<std::string> products = servedProducts(game);
    return std::find(products.begin(), products.end(), product) != products.end();
}

// The last draw number of the run of eras sharing the product of `draw`'s
// era, on the game's numbering; the largest int for the latest run.
int lastDrawOfProduct(const ResultsGame& game, int draw)
{
    const std::string product = game.eraOf(draw).product;
    for (const DrawEra& era : game.eras)
        if (era.firstDraw > draw && product != era.product) {
            const int before = era.firstDraw - 1;
            return before - ((before - draw) % game.drawStep);
        }
    return std::numeric_limits<int>::max();
}

// A number in an answer. Numbers are read as the text of their digits, so
// a whole number must be digits alone.
bool readWholeNumber(const Value& value, int& number)
{
    if (!value.IsString())
        return false;
    return isWholeNumber(std::string_view(value.GetString(), value.GetStringLength()), number) && number >= 0;
}

// A dividend: the digits of a JSON number as dollars, exactly to the cent
// ("1014584.2900" is 101458429 cents). Digits past the cents must be zeros,
// and a negative amount, an exponent or anything else is no dividend.
bool readDividend(const Value& value, Cents& amount)
{
    if (!value.IsString())
        return false;
    const std::string text(value.GetString(), value.GetStringLength());
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ')
        return false;
    if (parseDollars(text.c_str(), text.size(), amount) != text.size() || amount < 0)
        return false;
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
        for (std::size_t i = point + 3; i < text.size(); ++i)
            if (text[i] != '0')
                return false;
    return true;
}

const Value* member(const Value& object, const char* name)
{
    if (!object.IsObject())
        return nullptr;
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

std::string shown(const Value& value)
{
    if (value.IsString())
        return "\"" + printable(std::string(value.GetString(), value.GetStringLength()), 40) + "\"";
    if (value.IsNull())
        return "null";
    if (value.IsBool())
        return value.GetBool() ? "true" : "false";
    return value.IsArray() ? "a list" : "an object";
}

// How deeply an answer may nest lists and objects: the service's answers
// go four levels down (the answer, its list of draws, a draw, its list of
// dividends), and a reader must not be led to follow a nesting of any depth.
constexpr int deepestNesting = 32;

// Whether `answer` nests lists and objects deeper than deepestNesting,
// brackets inside strings not counted. A linear look, before any parsing.
bool nestsTooDeeply(const std::string& answer)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : answer) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepestNesting)
                return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

// Parses an answer and checks the envelope every answer has; a failure says
// why it cannot be used, and success leaves `document` ready and `list`
// naming the list of draws (which may be null when the service found none).
Outcome openAnswer(const std::string& answer, const char* listName, rapidjson::Document& document,
                  const Value*& list)
{
    if (nestsTooDeeply(answer))
        return Outcome::failure("it nests lists and objects more than " + std::to_string(deepestNesting) +
                               " levels deep, which no answer of the service does");
    // Numbers stay the text of their digits, so dividends are read exactly.
    // The iterative parser keeps its place on the heap, never on the stack.
    document.Parse<rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag>(answer.c_str(),
                                                                                           answer.size());
    if (document.HasParseError())
        return Outcome::failure(std::string("it is not JSON (") +
                               rapidjson::GetParseError_En(document.GetParseError()) + " at character " +
                               std::to_string(document.GetErrorOffset()) + ")");
    if (!document.IsObject())
        return Outcome::failure("it is not a JSON object");
    const Value* success = member(document, "Success");
    if (!success || !success->IsBool())
        return Outcome::failure("it lacks \"Success\"");
    if (!success->GetBool()) {
        const Value* error = member(document, "ErrorInfo");
        const Value* message = error ? member(*error, "DisplayMessage") : nullptr;
        if (message && message->IsString() && message->GetStringLength() > 0)
            return Outcome::failure(
                "the service refused the request: " +
                printable(std::string(message->GetString(), message->GetStringLength()), quotedMessageLength));
        return Outcome::failure("the service refused the request without saying why");
    }
    list = member(document, listName);
    if (!list || !(list->IsArray() || list->IsNull()))
        return Outcome::failure(std::string("it lacks the list \"") + listName + "\"");
    return Outcome();
}

std::string productOf(const Value& draw)
{
    const Value* product = member(draw, "ProductId");
    return product && product->IsString() ? std::string(product->GetString(), product->GetStringLength())
                                          : std::string();
}

// "2016-07-02T00:00:00" (or without the time) as a Date; the all-zero
// Date for anything else.
Date readDrawDate(const Value& value)
{
    if (!value.IsString() || value.GetStringLength() < 10)
        return Date();
    const std::string text(value.GetString(), 10);
    if (text[4] != '-' || text[7] != '-')
        return Date();
    const std::string digits = text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return Date();
    return Date(digits.c_str());
}

// What a list of drawn numbers holds, for messages: "supplementary" and
// "supplementaries".
struct NumberKind {
    const char* one;
    const char* many;
};

// Reads a list of numbers that must hold `count` numbers of 1..highest.
Outcome readNumbers(const Value* list, NumberKind kind, int count, int highest, std::vector<int>& numbers)
{
    if (!list || !list->IsArray())
        return Outcome::failure(std::string("lacks its ") + kind.many);
    if (static_cast<int>(list->Size()) != count)
        return Outcome::failure("has " + std::to_string(list->Size()) + " " + kind.many + " where " +
                               std::to_string(count) + " were drawn");
    for (const Value& item : list->GetArray()) {
        int number = 0;
        if (!readWholeNumber(item, number) || number < 1 || number > highest)
            return Outcome::failure(std::string("has ") + kind.one + " " + shown(item) +
                                   ", which is not a number from 1 to " + std::to_string(highest));
        numbers.push_back(number);
    }
    return Outcome();
}

Outcome readDividends(const Value* list, const DrawEra& era, std::vector<Cents>& dividends)
{
    // A draw whose dividends are not out yet has none.
    if (!list || list->IsNull())
        return Outcome();
    if (!list->IsArray())
        return Outcome::failure("lacks its list of dividends");
    std::vector<std::pair<int, Cents>> byDivision;
    for (const Value& item : list->GetArray()) {
        const Value* division = member(item, "Division");
        int number = 0;
        if (!division || !readWholeNumber(*division, number) || number < 1)
            return Outcome::failure("has a dividend without a division number");
        // The dividend of one winning entry across the whole country; the
        // company's own share may differ where a state pays its own.
        const Value* amount = member(item, "BlocDividend");
        Cents cents = unknownAmount;
        if (!amount)
            return Outcome::failure("lacks the dividend of division " + std::to_string(number));
        if (!amount->IsNull() && !readDividend(*amount, cents))
            return Outcome::failure("has the dividend " + shown(*amount) + " for division " + std::to_string(number) +
                                   ", which is not an amount to the cent");
        byDivision.emplace_back(number, cents);
    }
    std::sort(byDivision.begin(), byDivision.end());
    for (std::size_t i = 0; i < byDivision.size(); ++i)
        if (byDivision[i].first != static_cast<int>(i) + 1)
            return Outcome::failure("has no dividend for division " + std::to_string(i + 1) + " or lists one twice");
    const int divisions = era.divisions ? era.divisions->divisions() : 0;
    if (divisions > 0 && static_cast<int>(byDivision.size()) > divisions)
        return Outcome::failure("has dividends for " + std::to_string(byDivision.size()) + " divisions, but " +
                               era.title + " pays " + std::to_string(divisions));
    for (const auto& entry : byDivision)
        dividends.push_back(entry.second);
    return Outcome();
}

// One draw of the game, checked against the era of its draw number.
Outcome readDraw(const ResultsGame& game, const Value& draw, int drawNumber, DrawRecord& record)
{
    const DrawEra& era = game.eraOf(drawNumber);
    record.drawNumber = drawNumber;
    const Value* date = member(draw, "DrawDate");
    record.date = date ? readDrawDate(*date) : Date();
    if (record.date.isNull())
        return Outcome::failure("has no real draw date");
    Outcome read = readNumbers(member(draw, "PrimaryNumbers"), {"winning number", "winning numbers"}, era.balls,
                              era.highestNumber, record.balls);
    if (!read.ok())
        return read;
    const Value* secondary = member(draw, "SecondaryNumbers");
    if (era.hasPowerball()) {
        read = readNumbers(secondary, {"Powerball", "Powerballs"}, 1, era.highestPowerball, record.balls);
    } else {
        const NumberKind kind = era.bonusNumbers ? NumberKind{"bonus number", "bonus numbers"}
                                                 : NumberKind{"supplementary", "supplementaries"};
        read = readNumbers(secondary, kind, era.supplementaries, era.highestNumber, record.supplementaries);
    }
    if (!read.ok())
        return read;
    read = readDividends(member(draw, "Dividends"), era, record.dividends);
    if (!read.ok())
        return read;
    // The same check as every other way a draw enters.
    const DrawVerdict verdict = checkDraw(game, record, today());
    if (!verdict.ok())
        return Outcome::failure("cannot be a draw of " + std::string(game.title) + ": " + verdict.reason());
    return Outcome();
}

// `text` ending as a sentence: a full stop added unless it has one (the
// service's own message may end with one).
std::string asSentence(const std::string& text)
{
    if (!text.empty() && (text.back() == '.' || text.back() == '!' || text.back() == '?'))
        return text;
    return text + ".";
}

std::string jsonText(const rapidjson::Document& document)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Passes draws fetched of draws to fetch on to the caller's progress
// function whenever libcurl reports on a request.
struct DrawProgress {
    DownloadProgressFunction function = nullptr;
    void* data = nullptr;
    curl_off_t total = 0;
    curl_off_t done = 0;

    int tell() const { return function ? function(data, total, done, 0, 0) : 0; }
    static int duringRequest(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<DrawProgress*>(self)->tell();
    }
};

// The service's answer to one request, or why there is none.
Result<std::string> post(HttpClient& client, const std::string& url, const std::string& body,
                         DrawProgress& progress, const DownloadTimeouts& timeouts)
{
    HttpRequest request;
    request.url = url;
    request.post = true;
    request.jsonBody = body;
    request.peer = "The results service";
    request.timeouts = timeouts;
    HttpTextBody answer;
    Outcome transferred = client.transfer(request, answer, DrawProgress::duringRequest, &progress);
    if (!transferred.ok())
        return transferred;
    return std::move(answer.text);
}

}  // namespace

bool isResultsServiceAddress(const std::string& address)
{
    if (!startsWithNoCase(address, "http://") && !startsWithNoCase(address, "https://"))
        return false;
    const std::string path = address.substr(0, address.find_first_of("?#"));
    return !endsWithNoCase(path, ".csv");
}

std::string latestResultsAddress(const std::string& base)
{
    return withoutTrailingSlash(base) + "/latestresults";
}

std::string drawRangeAddress(const std::string& base)
{
    return withoutTrailingSlash(base) + "/results/search/drawrange";
}

int firstPublishedDraw(const ResultsGame& game)
{
    for (const DrawEra& era : game.eras)
        if (era.inResultsService)
            return era.firstDraw;
    return game.latestEra().firstDraw;
}

int firstDrawToFetch(const ResultsGame& game, int latestStored, int latest)
{
    const int first = firstPublishedDraw(game);
    const int step = game.drawStep;
    if (latestStored < first)
        return first;
    int from = std::min(latestStored, latest) - (refetchedDraws - 1) * step;
    if (from <= first)
        return first;
    // On the game's numbering: Saturday draws are the odd numbers from 1621.
    from += (step - (from - first) % step) % step;
    return from;
}

std::vector<DrawPage> drawPages(const ResultsGame& game, int from, int latest)
{
    std::vector<DrawPage> pages;
    const int step = game.drawStep;
    // The widest page ends on the numbering: 4090 to 4139 asks for the 25
    // Saturday draws 4091..4139 when it starts on an odd number.
    const int widest = (drawRangeWidth - 1) / step * step;
    for (int first = from; first <= latest;) {
        DrawPage page;
        page.product = game.eraOf(first).product;
        page.first = first;
        page.step = step;
        const int endOfProduct = lastDrawOfProduct(game, first);
        page.last = first + std::min({widest, endOfProduct - first, (latest - first) / step * step});
        pages.push_back(page);
        first = page.last + step;
    }
    return pages;
}

std::string latestResultsRequest(const ResultsGame& game)
{
    rapidjson::Document request(rapidjson::kObjectType);
    auto& allocator = request.GetAllocator();
    request.AddMember("CompanyId", rapidjson::StringRef(companyId), allocator);
    request.AddMember("MaxDrawCountPerProduct", 1, allocator);
    Value products(rapidjson::kArrayType);
    for (const std::string& product : servedProducts(game))
        products.PushBack(Value(product.c_str(), allocator), allocator);
    request.AddMember("OptionalProductFilter", products, allocator);
    return jsonText(request);
}

std::string drawRangeRequest(const DrawPage& page)
{
    rapidjson::Document request(rapidjson::kObjectType);
    auto& allocator = request.GetAllocator();
    request.AddMember("CompanyId", rapidjson::StringRef(companyId), allocator);
    request.AddMember("Product", Value(page.product.c_str(), allocator), allocator);
    request.AddMember("MinDrawNo", page.first, allocator);
    request.AddMember("MaxDrawNo", page.last, allocator);
    return jsonText(request);
}

Result<int> readLatestDraw(const ResultsGame& game, const std::string& answer)
{
    rapidjson::Document document;
    const Value* list = nullptr;
    const Outcome opened = openAnswer(answer, "DrawResults", document, list);
    if (!opened.ok())
        return opened;
    int highest = 0;
    if (list->IsArray())
        for (const Value& draw : list->GetArray()) {
            if (!isServedProduct(game, productOf(draw)))
                continue;
            const Value* number = member(draw, "DrawNumber");
            int drawNumber = 0;
            if (!number || !readWholeNumber(*number, drawNumber) || drawNumber < 1)
                return Outcome::failure("a draw of " + productOf(draw) + " has no draw number");
            highest = std::max(highest, drawNumber);
        }
    if (highest == 0)
        return Outcome::failure("it names no latest draw of " + std::string(game.title));
    return highest;
}

Result<std::vector<DrawRecord>> readDrawRange(const ResultsGame& game, const DrawPage& page,
                                              const std::string& answer)
{
    rapidjson::Document document;
    const Value* list = nullptr;
    const Outcome opened = openAnswer(answer, "Draws", document, list);
    if (!opened.ok())
        return opened;

    std::map<int, DrawRecord> byNumber;
    if (list->IsArray())
        for (const Value& draw : list->GetArray()) {
            if (productOf(draw) != page.product)
                continue;
            const Value* number = member(draw, "DrawNumber");
            int drawNumber = 0;
            if (!number || !readWholeNumber(*number, drawNumber) || drawNumber < 1)
                return Outcome::failure("a draw of " + page.product + " has no draw number");
            const std::string at = "draw " + std::to_string(drawNumber);
            if (drawNumber < page.first || drawNumber > page.last || (drawNumber - page.first) % page.step != 0)
                return Outcome::failure(at + " is not one of the draws asked for");
            if (byNumber.count(drawNumber))
                return Outcome::failure(at + " is listed twice");
            DrawRecord record;
            const Outcome read = readDraw(game, draw, drawNumber, record);
            if (!read.ok())
                return Outcome::failure(at + " " + read.reason());
            byNumber.emplace(drawNumber, std::move(record));
        }
    // A gap in the numbering is a draw the answer left out.
    for (int drawNumber = page.first; drawNumber <= page.last; drawNumber += page.step)
        if (!byNumber.count(drawNumber))
            return Outcome::failure("draw " + std::to_string(drawNumber) + " is missing");
    std::vector<DrawRecord> draws;
    draws.reserve(byNumber.size());
    for (auto& entry : byNumber)
        draws.push_back(std::move(entry.second));
    return draws;
}

namespace {

// The draws whose stored lines could not be read that the service can give
// again: each named by its line, published by the service up to `latest`,
// on the game's numbering, stored no other way, and below `from` (from
// there on every draw is fetched anyway); oldest first, each once.
std::vector<int> unreadableDrawsToFetch(const ResultsGame& game, const StoredLines& stored, int from, int latest)
{
    std::vector<int> draws;
    for (const KeptLine& kept : stored.unreadable) {
        const int draw = kept.drawNumber;
        if (draw < firstPublishedDraw(game) || draw >= from || draw > latest || stored.draws.count(draw) ||
            !game.eraOf(draw).inResultsService ||
            (draw >= game.steppedFrom && (draw - game.steppedFrom) % game.drawStep != 0))
            continue;
        draws.push_back(draw);
    }
    std::sort(draws.begin(), draws.end());
    draws.erase(std::unique(draws.begin(), draws.end()), draws.end());
    return draws;
}

// The requests that fetch `draws` (sorted): a run of draws one step apart
// shares its requests.
std::vector<DrawPage> pagesOf(const ResultsGame& game, const std::vector<int>& draws)
{
    std::vector<DrawPage> pages;
    for (std::size_t i = 0; i < draws.size();) {
        std::size_t last = i;
        while (last + 1 < draws.size() && draws[last + 1] == draws[last] + game.drawStep)
            ++last;
        for (const DrawPage& page : drawPages(game, draws[i], draws[last]))
            pages.push_back(page);
        i = last + 1;
    }
    return pages;
}

}  // namespace

ServiceUpdate updateFromService(const ResultsGame& game, const std::string& base, const std::string& path,
                                DownloadProgressFunction progress, void* progressData,
                                const DownloadTimeouts& timeouts)
{
    ServiceUpdate update;
    // Nothing is fetched for a stored file that could not be replaced: the
    // replacement is made ready, its temporary file beside the stored one,
    // before the first request.
    AtomicReplacement replacement;
    const Outcome replaceable = replacement.open(path);
    if (!replaceable.ok()) {
        update.status = replacementOutcome(replacement, path, replaceable);
        return update;
    }
    FileInfo info;
    Outcome read = inspectFile(replacement.target(), info);
    std::string stored;
    if (read.ok() && info.exists)
        read = readRegularFile(replacement.target(), stored);
    if (!read.ok()) {
        update.status =
            Outcome::failure("The stored file '" + printable(path) + "' could not be read: " + read.reason());
        return update;
    }
    // A stored file that is not of the game is no start to build on: the
    // game's complete history is fetched, and the file kept beside it.
    const Outcome ofGame = checkStoredFile(game, stored);
    StoredLines lines = ofGame.ok() ? readStoredLines(game, stored) : StoredLines();
    const int latestStored = lines.draws.empty() ? 0 : lines.draws.rbegin()->first;
    DrawRecord latestRecord;
    if (!lines.draws.empty())
        (void)readResultsLine(game, lines.draws.rbegin()->second, latestRecord);  // kept lines all read

    HttpClient client;
    DrawProgress told{progress, progressData};
    const std::string latestAddress = latestResultsAddress(base);
    const Result<std::string> latestAnswer = post(client, latestAddress, latestResultsRequest(game), told, timeouts);
    ++update.requests;
    if (!latestAnswer.ok()) {
        update.status = latestAnswer.status();
        return update;
    }
    const Result<int> latestRead = readLatestDraw(game, *latestAnswer);
    if (!latestRead.ok()) {
        update.status = Outcome::failure(
            asSentence("The answer from " + printable(latestAddress) + " cannot be used: " + latestRead.reason()));
        return update;
    }
    const int latest = *latestRead;
    const Outcome drawable = checkLatestDraw(game, latest, latestStored, latestRecord.date, today());
    if (!drawable.ok()) {
        update.status = Outcome::failure(
            asSentence("The answer from " + printable(latestAddress) + " cannot be used: " + drawable.reason()));
        return update;
    }
    const int first = firstPublishedDraw(game);
    if (latest < first) {
        update.status = Outcome::failure("The results service names draw " + std::to_string(latest) +
                                        " as the latest, before " + std::to_string(first) +
                                        ", the first it publishes.");
        return update;
    }

    // The draws after the stored ones and the last few again, and each draw
    // whose stored line could not be read.
    const int from = firstDrawToFetch(game, latestStored, latest);
    std::vector<DrawPage> pages = pagesOf(game, unreadableDrawsToFetch(game, lines, from, latest));
    for (const DrawPage& page : drawPages(game, from, latest))
        pages.push_back(page);
    for (const DrawPage& page : pages)
        told.total += page.draws();
    if (told.tell() != 0) {
        update.status = Outcome::cancelled("The update was cancelled.");
        return update;
    }

    const std::string rangeAddress = drawRangeAddress(base);
    int dividendsSeen = 0;
    EnteringDays entering;  // draws new or on another day, for the check of their days
    for (const DrawPage& page : pages) {
        const Result<std::string> answer = post(client, rangeAddress, drawRangeRequest(page), told, timeouts);
        ++update.requests;
        if (!answer.ok()) {
            update.status = answer.status();
            return update;
        }
        const Result<std::vector<DrawRecord>> draws = readDrawRange(game, page, *answer);
        if (!draws.ok()) {
            update.status = Outcome::failure(asSentence(
                "The answer from " + printable(rangeAddress) + " for " + page.product + " draws " +
                std::to_string(page.first) + " to " + std::to_string(page.last) + " cannot be used: " +
                draws.reason()));
            return update;
        }
        for (const DrawRecord& draw : *draws) {
            dividendsSeen = std::max(dividendsSeen, static_cast<int>(draw.dividends.size()));
            const DrawEntered entered = enterDraw(game, lines, draw, std::string(), "the results service gives it");
            if (entered.added || entered.dayChanged)
                entering.emplace(draw.drawNumber, draw.date);
            update.added += entered.added ? 1 : 0;
            if (!entered.change.empty())
                update.changes.push_back(entered.change);
            for (const KeptLine& kept : entered.replaced)
                update.unreadable.push_back("the stored " + keptLineText(kept) + ", so draw " +
                                            std::to_string(draw.drawNumber) + " was fetched again");
        }
        update.fetched += page.draws();
        told.done += page.draws();
        if (told.tell() != 0) {
            update.status = Outcome::cancelled("The update was cancelled.");
            return update;
        }
    }
    // What enters is checked against what is stored before anything is
    // written.
    const Outcome fits = checkDrawOrder(game, lines.draws, entering);
    if (!fits.ok()) {
        update.status = Outcome::failure(
            asSentence("The answer from " + printable(rangeAddress) + " cannot be used: " + fits.reason()));
        update.changes.clear();
        update.unreadable.clear();
        return update;
    }
    for (const KeptLine& kept : lines.unreadable)
        update.unreadable.push_back("the stored " + keptLineText(kept) +
                                    "; the line is kept as it was, as the results service cannot give it again");

    std::string keptAs;
    bool copyMade = false;
    if (!ofGame.ok()) {
        const Result<std::string> kept = keepDamagedFile(path, stored, &copyMade);
        if (!kept.ok()) {
            update.status = kept.status();
            return update;
        }
        keptAs = *kept;
        update.damagedKept = damagedFileReplacedText(game, ofGame.reason(), keptAs);
    }
    const std::string bytes = resultsFileBytes(game, lines, std::max(divisionsOf(game, lines.draws), dividendsSeen));
    Outcome written = replacement.write(bytes.data(), bytes.size());
    if (written.ok())
        written = replacement.commit();
    update.status = replacementOutcome(replacement, path, written);
    // The stored file stays as it was, so the copy just made is not needed.
    if (!update.status.ok() && !keptAs.empty()) {
        // A copy that cannot be removed is only a spare copy of the stored file.
        if (copyMade)
            (void)removeFile(keptAs);
        update.damagedKept.clear();
    }
    update.latest = lines.draws.empty() ? 0 : lines.draws.rbegin()->first;
    return update;
}
