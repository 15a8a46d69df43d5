/*
 * Stands in for the lottery results service: answers its two JSON requests over a local HTTP
 * server, from draws a test has given and from draws made up by rule. answer() records each
 * request, lets a fault take over, then asks published() which draws exist and drawJson() for the
 * text of each. A game has no published draws until setLatest() or serveHistory() has set its
 * latest one, whatever setDraw() was given. The setters and answer() lock m_mutex; published(),
 * drawJson() and madeUpDay() read the same maps without locking, because answer() already holds
 * it.
 */
#include "tests/history/FakeResultsService.h"

#include "history/DrawGate.h"

#include "history/Freshness.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Goes into every successful answer though nobody asked for it: first among the latest results,
// last in a draw range. A reader that picks draws by position instead of by ProductId is caught
// out.
const char* const keno =
    "{\"ProductId\":\"Keno\",\"DrawNumber\":2134136,\"DrawDate\":\"2016-07-08T13:00:00.077\","
    "\"PrimaryNumbers\":[43,18,2,60,33,5,50,64,77,29,13,32,38,47,21,15,69,42,10,9],"
    "\"SecondaryNumbers\":[1],\"TicketNumbers\":null,\"Dividends\":[]}";

// Both paths share this body, so a refused range request also gets DrawResults, not Draws.
const char* const refused =
    "{\"DrawResults\":null,\"ErrorInfo\":{\"DisplayMessage\":\"The request is invalid.\"},\"Success\":false}";

// A small generator seeded by the draw, so every draw is made up the same
// way each time it is asked for.
class Numbers {
public:
    // Unsigned arithmetic wraps, so no seed overflows. The multiplier sets the states of
    // neighbouring draws far apart.
    explicit Numbers(unsigned seed) : m_state(seed * 2654435761u + 12345u) {}
    // Gives 1..highest; highest must be above 0, as it is the divisor. The low eight bits are
    // shifted out because they repeat soonest in a generator of this kind.
    int next(int highest)
    {
        m_state = m_state * 1103515245u + 12345u;
        return static_cast<int>((m_state >> 8) % static_cast<unsigned>(highest)) + 1;
    }
    // `count` different numbers of 1..highest that are not in `taken`.
    std::vector<int> distinct(int count, int highest, std::vector<int>& taken)
    {
        std::vector<int> chosen;
        // A number already taken is drawn again, so at least `count` numbers of 1..highest must
        // still be free or the loop does not end. Chosen numbers join `taken`, which keeps a
        // second call with the same vector clear of the first.
        while (static_cast<int>(chosen.size()) < count) {
            const int number = next(highest);
            if (std::find(taken.begin(), taken.end(), number) != taken.end())
                continue;
            taken.push_back(number);
            chosen.push_back(number);
        }
        return chosen;
    }

private:
    unsigned m_state;
};

// Writes a JSON array: {3, 7} becomes [3,7] and an empty list [].
std::string list(const std::vector<int>& numbers)
{
    std::string text = "[";
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i ? "," : "") + std::to_string(numbers[i]);
    return text + "]";
}

std::string jsonOf(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first and last draw numbers the product covers in `game`.
std::pair<int, int> productRun(const ResultsGame& game, const std::string& product)
{
    // Zero doubles as a mark: first stays 0 if no era has the product, and last is 0 if the
    // product's run is still open.
    int first = 0;
    int last = 0;
    for (std::size_t i = 0; i < game.eras.size(); ++i) {
        const DrawEra& era = game.eras[i];
        if (product != era.product)
            continue;
        if (first == 0)
            first = era.firstDraw;
        // Overwritten by each matching era, so the last one decides. With eras from 100 (A), 200
        // (A) and 300 (B), A gives {100, 299} and B gives {300, 0}. This relies on the eras being
        // in ascending order.
        last = i + 1 < game.eras.size() ? game.eras[i + 1].firstDraw - 1 : 0;
    }
    return {first, last};
}

}  // namespace

// The first era that carries the product decides. nullptr means no game has it, and the callers
// here then leave the product out instead of failing.
const ResultsGame* gameOfProduct(const std::string& product)
{
    for (const ResultsGame& game : resultsGames())
        for (const DrawEra& era : game.eras)
            if (product == era.product)
                return &game;
    return nullptr;
}

FakeResultsService::FakeResultsService()
{
    TestHttpServer::Reply notFound;
    notFound.status = 404;
    notFound.body = "<html>Not Found</html>";
    m_server.setReply(notFound);
    // The handler holds `this`, so the object must stay where it is for as long as the server can
    // call it.
    m_server.setHandler([this](const TestHttpServer::Request& request, TestHttpServer::Reply& reply) {
        return answer(request, reply);
    });
}

void FakeResultsService::setLatest(const ResultsGame& game, int latest)
{
    // Kept per game, not per product: products that followed one another in a game share one
    // latest draw.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_latest[game.resultIndex] = latest;
}

void FakeResultsService::addAnswerDraws(const std::string& jsonFile)
{
    rapidjson::Document answer;
    // Parse copies the strings it keeps, so the file's text may go at the end of this statement.
    answer.Parse(readAll(jsonFile).c_str());
    if (answer.HasParseError() || !answer.IsObject())
        throw std::runtime_error(jsonFile + " is not a JSON object");
    // The two requests name their list differently; a recorded answer of either kind can be
    // loaded, and a list that is absent is passed over.
    for (const char* listName : {"Draws", "DrawResults"}) {
        const auto found = answer.FindMember(listName);
        if (found == answer.MemberEnd() || !found->value.IsArray())
            continue;
        for (const rapidjson::Value& draw : found->value.GetArray()) {
            const std::string product = draw["ProductId"].GetString();
            const ResultsGame* game = gameOfProduct(product);
            // The old Set For Life product is gone from today's service.
            if (!game || !game->eraOf(draw["DrawNumber"].GetInt()).inResultsService)
                continue;
            setDraw(product, draw["DrawNumber"].GetInt(), jsonOf(draw));
        }
    }
}

// Keeps the text exactly as given, even if it is not valid JSON, so a test can serve a damaged
// draw. Only the date is read out of it, as an anchor for madeUpDay().
void FakeResultsService::setDraw(const std::string& product, int drawNumber, const std::string& json)
{
    rapidjson::Document draw;
    draw.Parse(json.c_str());
    Date day;
    if (!draw.HasParseError() && draw.IsObject() && draw.HasMember("DrawDate") && draw["DrawDate"].IsString()) {
        // The first ten characters are year, month and day: "2016-07-08T13:00:00" gives day 8,
        // month 7, 2016.
        const std::string text = draw["DrawDate"].GetString();
        if (text.size() >= 10)
            day = Date(std::atoi(text.substr(8, 2).c_str()), std::atoi(text.substr(5, 2).c_str()),
                       std::atoi(text.substr(0, 4).c_str()));
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_given[{product, drawNumber}] = json;
    // A day left from an earlier version of this draw must go, or madeUpDay() would count from a
    // date the new text no longer gives.
    if (day.isNull())
        m_givenDays.erase({product, drawNumber});
    else
        m_givenDays[{product, drawNumber}] = day;
}

// Counts draw days from the nearest given draw, so that made-up dates fit in with the given ones.
// The caller holds m_mutex.
Date FakeResultsService::madeUpDay(const ResultsGame& game, const std::string& product, int drawNumber) const
{
    const DrawEra& era = game.eraOf(drawNumber);
    const unsigned days = era.drawDays & EveryDay;
    // The nearest given draw of the same era, below or above.
    const auto sameEra = [&](const std::pair<const std::pair<std::string, int>, Date>& given) {
        // Eras are compared by address, as eraOf() returns a reference. The product is checked
        // too, because a neighbour in the map may belong to another one.
        return given.first.first == product && &game.eraOf(given.first.second) == &era;
    };
    // The map is ordered by product, then draw number, so the nearest given draws are this entry
    // and the one before it.
    auto above = m_givenDays.lower_bound({product, drawNumber});
    const bool haveAbove = above != m_givenDays.end() && sameEra(*above);
    const bool haveBelow = above != m_givenDays.begin() && sameEra(*std::prev(above));
    // Without a draw day in the mask the loops below would never end; without an anchor there is
    // nothing to count from.
    if (!days || (!haveAbove && !haveBelow))
        return likelyDrawDate(game, drawNumber);
    // On a tie the lower draw wins: for draw 105 between given draws 100 and 110, the anchor is
    // 100.
    const auto& anchor = haveBelow && (!haveAbove || drawNumber - std::prev(above)->first.second <=
                                                          above->first.second - drawNumber)
                             ? *std::prev(above)
                             : *above;
    // Turns a difference of numbers into a count of draws: with a step of 2, draw 110 is 5 draws
    // after 100. The count is negative if the anchor lies above.
    long draws = (drawNumber - anchor.first.second) / (drawNumber >= game.steppedFrom ? game.drawStep : 1);
    long day = daysSinceEpoch(anchor.second);
    // Day 0 falls on bit 4 and day 3 on bit 0. Adding 7 before the second remainder keeps the bit
    // in 0..6 for days before the epoch: day -5 gives bit 6.
    const auto drawDay = [days](long d) { return (days >> static_cast<unsigned>(((d + 4) % 7 + 7) % 7)) & 1u; };
    // Each draw moves at least one day, so the anchor's own day is not counted again: with draws
    // on Monday and Wednesday, two draws after a Wednesday is the next Wednesday.
    for (; draws > 0; --draws)
        do
            ++day;
        while (!drawDay(day));
    for (; draws < 0; ++draws)
        do
            --day;
        while (!drawDay(day));
    return dateFromEpochDays(day);
}

// A dropped draw is left out of answers as if never published, even if its JSON was given; passing
// false brings it back.
void FakeResultsService::dropDraw(const std::string& product, int drawNumber, bool dropped)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (dropped)
        m_dropped.insert({product, drawNumber});
    else
        m_dropped.erase({product, drawNumber});
}

// Returns a copy, so the test can read it while further requests come in.
std::vector<FakeResultsService::Seen> FakeResultsService::seen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
}

void FakeResultsService::forgetSeen()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.clear();
}

// The fault is called while answer() holds m_mutex, so it must not call a method here that locks,
// or it would deadlock. An empty one switches faults off.
void FakeResultsService::setFault(Fault fault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fault = std::move(fault);
}

std::string FakeResultsService::madeUpDraw(const ResultsGame& game, int drawNumber)
{
    return madeUpDraw(game, drawNumber, likelyDrawDate(game, drawNumber));
}

std::string FakeResultsService::madeUpDraw(const ResultsGame& game, int drawNumber, const Date& day)
{
    const DrawEra& era = game.eraOf(drawNumber);
    // Unsigned, so that a runaway draw number such as 2147483647 still seeds.
    Numbers numbers(static_cast<unsigned>(drawNumber) * 31u + static_cast<unsigned>(game.resultIndex));
    // Shared by both calls of distinct(), so a supplementary never repeats a main number.
    std::vector<int> taken;
    const std::vector<int> primary = numbers.distinct(era.balls, era.highestNumber, taken);
    std::vector<int> secondary;
    // The Powerball comes from its own range without looking at `taken`, so it may equal a main
    // number.
    if (era.hasPowerball()) {
        secondary.push_back(numbers.next(era.highestPowerball));
    } else {
        secondary = numbers.distinct(era.supplementaries, era.highestNumber, taken);
    }
    return drawAsJson(era.product, drawNumber, day, primary, secondary, madeUpDividends(era, drawNumber));
}

// Depends on the era and draw number alone, so the JSON and the results file agree on every
// amount. Division 1 pays nothing when the draw number divides by 3. Draw 4 pays 100004052 cents
// in division 1 and a quarter of that, 25001013, in division 2. An era without divisions gives an
// empty list.
std::vector<Cents> FakeResultsService::madeUpDividends(const DrawEra& era, int drawNumber)
{
    std::vector<Cents> dividends;
    const int divisions = era.divisions ? era.divisions->divisions() : 0;
    for (int division = 1; division <= divisions; ++division)
        dividends.push_back(division == 1 && drawNumber % 3 == 0
                                ? 0
                                : (100000000L + drawNumber * 1013L) / division / division);
    return dividends;
}

std::string FakeResultsService::drawAsJson(const std::string& product, int drawNumber, const Date& day,
                                           const std::vector<int>& primary, const std::vector<int>& secondary,
                                           const std::vector<Cents>& dividends)
{
    // The day written as the service writes dates.
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02dT00:00:00", day.year(), day.month(), day.day());
    // Hides the function of the same name, hence ::list further down.
    std::string list = "[";
    for (std::size_t i = 0; i < dividends.size(); ++i) {
        const int division = static_cast<int>(i) + 1;
        char amount[64];
        // Cents become a plain decimal number: 25001013 is written 250010.13, and the padding
        // keeps 5 cents as 0.05.
        std::snprintf(amount, sizeof amount, "%lld.%02lld", static_cast<long long>(dividends[i] / 100),
                      static_cast<long long>(dividends[i] % 100));
        list += std::string(division > 1 ? "," : "") + "{\"Division\":" + std::to_string(division) +
                ",\"BlocNumberOfWinners\":" + std::to_string(division * 7) + ",\"BlocDividend\":" + amount +
                ",\"CompanyId\":\"Tattersalls\",\"CompanyNumberOfWinners\":" + std::to_string(division) +
                ",\"CompanyDividend\":" + amount + ",\"PoolTransferType\":\"NONE\",\"PoolTransferredTo\":0}";
    }
    list += "]";
    return "{\"ProductId\":\"" + product + "\",\"DrawNumber\":" + std::to_string(drawNumber) + ",\"DrawDate\":\"" +
           date + "\",\"DrawDisplayName\":\"" + product + " Draw " + std::to_string(drawNumber) +
           "\",\"DrawLogoUrl\":null,\"PrimaryNumbers\":" + ::list(primary) +
           ",\"SecondaryNumbers\":" + ::list(secondary) + ",\"TicketNumbers\":null,\"Dividends\":" + list + "}";
}

// Every record needs "draw" and "date"; the number lists and "pb" may be absent.
std::vector<FakeResultsService::HistoryDraw> FakeResultsService::readHistory(const std::string& historyFile)
{
    rapidjson::Document history;
    history.Parse(readAll(historyFile).c_str());
    if (history.HasParseError() || !history.IsArray())
        throw std::runtime_error(historyFile + " is not a JSON list");
    const auto numbers = [](const rapidjson::Value& record, const char* name) {
        std::vector<int> list;
        const auto found = record.FindMember(name);
        if (found != record.MemberEnd() && found->value.IsArray())
            for (const rapidjson::Value& n : found->value.GetArray())
                list.push_back(n.GetInt());
        return list;
    };
    std::vector<HistoryDraw> draws;
    for (const rapidjson::Value& record : history.GetArray()) {
        HistoryDraw draw;
        draw.drawNumber = record["draw"].GetInt();
        const std::string date = record["date"].GetString();
        draw.date = Date(std::atoi(date.substr(8, 2).c_str()), std::atoi(date.substr(5, 2).c_str()),
                         std::atoi(date.substr(0, 4).c_str()));
        draw.numbers = numbers(record, "numbers");
        draw.supplementaries = numbers(record, "supps");
        if (record.HasMember("pb") && record["pb"].IsInt())
            draw.powerball = record["pb"].GetInt();
        draws.push_back(std::move(draw));
    }
    return draws;
}

void FakeResultsService::serveHistory(const ResultsGame& game, const std::string& historyFile)
{
    const std::vector<HistoryDraw> draws = readHistory(historyFile);
    for (const HistoryDraw& draw : draws) {
        const DrawEra& era = game.eraOf(draw.drawNumber);
        // A Powerball takes the place of the supplementaries, since the service's JSON has a
        // single list for both.
        const std::vector<int> secondary =
            draw.powerball > 0 ? std::vector<int>{draw.powerball} : draw.supplementaries;
        setDraw(era.product, draw.drawNumber,
                drawAsJson(era.product, draw.drawNumber, draw.date, draw.numbers, secondary,
                           madeUpDividends(era, draw.drawNumber)));
    }
    // The last record is taken as the latest draw, so the file must run from oldest to newest.
    if (!draws.empty())
        setLatest(game, draws.back().drawNumber);
}

std::string FakeResultsService::historyResultsFile(const ResultsGame& game, const std::string& historyFile)
{
    std::string file = "Format: Draw Number, Draw Date (yyyymmdd), Winning Number, Supplementary, Division\n";
    // Puts the comma in front, which is why the draw number, first in its row, is written without
    // it.
    const auto field = [&file](const std::string& text) { file += ",\"" + text + "\""; };
    for (const HistoryDraw& draw : readHistory(historyFile)) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d%02d%02d", draw.date.year(), draw.date.month(), draw.date.day());
        file += "\"" + std::to_string(draw.drawNumber) + "\"";
        field(date);
        for (int n : draw.numbers)
            field(std::to_string(n));
        if (draw.powerball > 0)
            field(std::to_string(draw.powerball));
        for (int n : draw.supplementaries)
            field(std::to_string(n));
        for (Cents cents : madeUpDividends(game.eraOf(draw.drawNumber), draw.drawNumber)) {
            // "$1,014,584.29", as the publisher writes amounts.
            std::string dollars = std::to_string(cents / 100);
            // Works from the right, so an insertion does not shift the places still to come:
            // 1014584 becomes 1014,584 and then 1,014,584. Three digits or fewer get no comma.
            for (int at = static_cast<int>(dollars.size()) - 3; at > 0; at -= 3)
                dollars.insert(static_cast<std::size_t>(at), ",");
            char centsText[8];
            std::snprintf(centsText, sizeof centsText, ".%02d", static_cast<int>(cents % 100));
            field("$" + dollars + centsText);
        }
        file += "\n";
    }
    return file;
}

// Decides whether the service would know this draw under this product. The caller holds m_mutex.
bool FakeResultsService::published(const ResultsGame& game, const std::string& product, int drawNumber) const
{
    const auto latest = m_latest.find(game.resultIndex);
    if (latest == m_latest.end() || drawNumber > latest->second)
        return false;
    const std::pair<int, int> run = productRun(game, product);
    if (run.first == 0 || drawNumber < run.first || (run.second != 0 && drawNumber > run.second))
        return false;
    if (!game.eraOf(drawNumber).inResultsService)
        return false;
    // Steps are counted from the game's first draw: with first draw 101 and a step of 2, 103
    // exists and 104 does not.
    if ((drawNumber - game.eras.front().firstDraw) % game.drawStep != 0)
        return false;
    return !m_dropped.count({product, drawNumber});
}

// A given draw goes out unchanged; otherwise one is made up, dated to fit the given ones.
std::string FakeResultsService::drawJson(const ResultsGame& game, const std::string& product, int drawNumber) const
{
    const auto given = m_given.find({product, drawNumber});
    return given != m_given.end() ? given->second
                                  : madeUpDraw(game, drawNumber, madeUpDay(game, product, drawNumber));
}

bool FakeResultsService::answer(const TestHttpServer::Request& request, TestHttpServer::Reply& reply)
{
    Seen seen;
    seen.path = request.path;
    seen.userAgent = request.header("User-Agent");
    seen.contentType = request.header("Content-Type");
    rapidjson::Document body;
    body.Parse(request.body.c_str());
    // A request that fails this is still recorded, with its path and headers, before it is
    // refused.
    const bool readable = request.method == "POST" && !body.HasParseError() && body.IsObject();
    if (readable) {
        if (body.HasMember("Product") && body["Product"].IsString())
            seen.product = body["Product"].GetString();
        if (body.HasMember("MinDrawNo") && body["MinDrawNo"].IsInt())
            seen.first = body["MinDrawNo"].GetInt();
        if (body.HasMember("MaxDrawNo") && body["MaxDrawNo"].IsInt())
            seen.last = body["MaxDrawNo"].GetInt();
        if (body.HasMember("OptionalProductFilter") && body["OptionalProductFilter"].IsArray())
            for (const rapidjson::Value& product : body["OptionalProductFilter"].GetArray())
                if (product.IsString())
                    seen.filter.push_back(product.GetString());
    }

    // Held until the answer is complete, so the draws in one reply come from one state of the
    // maps.
    std::lock_guard<std::mutex> lock(m_mutex);
    // Recorded ahead of the fault, so seen() also shows requests that were made to fail.
    m_seen.push_back(seen);
    // A fault that returns true has its reply sent as it stands; if it returns false, whatever it
    // wrote is wiped by the reset below.
    if (m_fault && m_fault(seen, reply))
        return true;
    reply = TestHttpServer::Reply();
    reply.extraHeaders = "Content-Type: application/json; charset=utf-8\r\n";

    const bool latestResults = request.path == "/lotto/latestresults";
    const bool drawRange = request.path == "/lotto/results/search/drawrange";
    if (!latestResults && !drawRange)
        return false;
    const bool companyKnown = readable && body.HasMember("CompanyId") && body["CompanyId"].IsString() &&
                              std::string(body["CompanyId"].GetString()) == "Tattersalls";
    // A range holds at most 50 draws: 1 to 50 is answered, 1 to 51 refused. The test for a
    // reversed range comes before the count.
    if (!companyKnown || (drawRange && (seen.product.empty() || seen.last < seen.first ||
                                       seen.last - seen.first + 1 > 50))) {
        reply.body = refused;
        return true;
    }

    std::string draws;
    const auto add = [&draws](const std::string& json) { draws += (draws.empty() ? "" : ",") + json; };
    if (latestResults) {
        add(keno);
        for (const std::string& product : seen.filter) {
            const ResultsGame* game = gameOfProduct(product);
            if (!game || !m_latest.count(game->resultIndex))
                continue;
            // The product's last draw: the game's latest, or the last before
            // the next product took over.
            const int latest = m_latest.at(game->resultIndex);
            // Looks back over at most 100 numbers, from 1000 down to 901 for example, past dropped
            // and skipped draws. A product with nothing published in that span is left out.
            for (int drawNumber = latest; drawNumber > 0 && drawNumber > latest - 100; --drawNumber)
                if (published(*game, product, drawNumber)) {
                    add(drawJson(*game, product, drawNumber));
                    break;
                }
        }
        reply.body = "{\"DrawResults\":[" + draws + "],\"ErrorInfo\":null,\"Success\":true}";
        return true;
    }
    // Unknown products and unpublished numbers are no error: the answer still succeeds and just
    // lacks those draws.
    if (const ResultsGame* game = gameOfProduct(seen.product))
        for (int drawNumber = seen.first; drawNumber <= seen.last; ++drawNumber)
            if (published(*game, seen.product, drawNumber))
                add(drawJson(*game, seen.product, drawNumber));
    add(keno);
    reply.body = "{\"Draws\":[" + draws + "],\"ErrorInfo\":null,\"Success\":true}";
    return true;
}
