/*
 * Keeps the stored draws of every game in the catalogue and brings new ones into their files.
 * Construction reads the address list, then opens one table per results file; a history made by
 * forReading skips the addresses and cannot download. The query methods go through table(), which
 * turns a bad index or an unopened history into an empty answer. Updates go to the results service
 * or fetch a whole file, while importFile merges a player's file line by line. Neither touches the
 * tables in memory, so reloadAll has to follow before queries show the new draws.
 */
#include "history/DrawHistory.h"

#include "history/Freshness.h"

#include "base/FileSystem.h"
#include "base/PelloraException.h"
#include "games/Catalogue.h"
#include "base/Resources.h"
#include "games/GameType.h"
#include "base/PrintableText.h"
#include "history/DataFolder.h"
#include "history/DrawGate.h"
#include "history/DrawTable.h"
#include "history/ResultsFile.h"
#include "history/ResultsService.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <istream>
#include <map>

namespace {

// Guards the plain indexing of m_urls, m_files and m_tables, which does no range check of its own.
bool validIndex(int resultIndex)
{
    return resultIndex >= 0 && resultIndex < DrawHistory::resultCount;
}

// The result index whose game has the tag, or -1 (Lotto Strike and any
// unknown word).
int resultIndexOfTag(const std::string& tag)
{
    const GameType type = gameTypeFromTag(tag);
    for (const ResultsGame& game : resultsGames())
        if (game.urlTag == type)
            return game.resultIndex;
    return -1;
}

const char* const kUrlsName = "lottourls";

PelloraException urlsNotFound()
{
    return PelloraException("Could not load lotto URLs",
                            "The file 'lottourls' could not be found.\n"
                            "Check the software is properly installed.\n\nExiting...");
}

// `problem` follows the path: "is a folder, not a file".
PelloraException urlsUnreadable(const std::string& path, const std::string& problem)
{
    return PelloraException("Could not load lotto URLs",
                            "The file 'lottourls' could not be read: '" + path + "' " + problem +
                                ".\n\nExiting...");
}

// One white-space separated word of the address list and the line it
// starts on, counted from 1.
struct Word {
    std::string text;
    // Stays 0 for the empty word that marks the end of the file.
    int line = 0;
};

// Reads words exactly as `stream >> word` does (blanks, tabs, line ends and
// the other white space of the C locale separate them) and counts lines, so
// a mistake can be named by its line.
class WordReader {
public:
    // Holds the stream by reference, so the stream must outlive the reader.
    explicit WordReader(std::istream& in) : m_in(in) {}

    // An empty word once the file has ended.
    Word next()
    {
        Word word;
        int c = m_in.get();
        for (; c != EOF && isBlank(c); c = m_in.get())
            countLine(c);
        if (c == EOF)
            return word;
        // Taken after the blanks are skipped, so a word that follows empty lines gets its own line
        // and not the line of the word before.
        word.line = m_line;
        for (; c != EOF && !isBlank(c); c = m_in.get())
            word.text += static_cast<char>(c);
        countLine(c);
        return word;
    }

private:
    static bool isBlank(int c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }
    void countLine(int c)
    {
        if (c == '\n')
            ++m_line;
    }

    std::istream& m_in;
    int m_line = 1;
};

// A word of the file as a message may show it: quoted, control characters
// written as \xNN, and a long word cut short.
std::string shownWord(const std::string& word)
{
    // Counted in bytes of the word before escaping: a word of 61 bytes shows its first 60 and then
    // "...", while one of exactly 60 is shown whole.
    constexpr std::size_t kLongest = 60;
    std::string text = "\"";
    for (std::size_t i = 0; i < word.size() && i < kLongest; ++i) {
        // Goes through unsigned char so that bytes from 0x80 up are not negative, which would pass
        // the test below 0x20 and be escaped as control characters.
        const unsigned char c = static_cast<unsigned char>(word[i]);
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(c));
            text += escaped;
        } else {
            text += static_cast<char>(c);
        }
    }
    if (word.size() > kLongest)
        text += "...";
    return text + "\"";
}

// Only `text` is lowered, so `prefix` must be given in lower case. The cast to unsigned char is
// needed because std::tolower is undefined for negative values other than EOF.
bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

bool isWebAddress(const std::string& address)
{
    for (const std::string scheme : {"http://", "https://"})
        if (startsWithNoCase(address, scheme) && address.size() > scheme.size())
            return true;
    return false;
}

// "TATTS_GAME, ... or MONWED_TATTS_GAME": the tags a pair may have.
std::string resultTags()
{
    std::string tags;
    for (int i = 0; i < DrawHistory::resultCount; ++i) {
        // The last tag is joined with " or " and those between with ", ", so the list reads as a
        // sentence however many games there are.
        if (i > 0)
            tags += i + 1 < DrawHistory::resultCount ? ", " : " or ";
        tags += gameTag(resultsGame(i)->urlTag);
    }
    return tags;
}

// The results service every update goes to when the environment names
// one; empty when it does not.
std::string serviceFromEnvironment()
{
    // Read from the environment at each call and not kept. A variable set to nothing counts the
    // same as one not set.
    const char* base = std::getenv(resultsServiceVariable);
    return base ? std::string(base) : std::string();
}

}  // namespace

const char* const resultsServiceVariable = "PELLORA_RESULTS_SERVICE";

// m_urls starts with one empty string per game, so a game the address list leaves out can still be
// indexed and reads as having no address. A missing or unreadable address list throws from here.
DrawHistory::DrawHistory(const std::string& dataFolder, const std::string& urlsFile)
    : m_urls(resultCount), m_dataFolder(dataFolder), m_urlsFile(urlsFile)
{
    // The folder usually exists already; when it cannot be made the tables
    // are empty and downloads report the failure to create their file.
    (void)makeFolders(m_dataFolder);

    // A read error in the middle of the list leaves the history unopened: no paths and no tables,
    // and the queries give their empty answers.
    if (loadUrls() != 0)
        return;
    openTables();
}

// Neither creates the data folder nor looks for the address list, so a missing 'lottourls' cannot
// stop a reader. With m_canDownload false, update and download refuse at once.
DrawHistory::DrawHistory(const std::string& dataFolder, ReadingOnly)
    : m_urls(resultCount), m_dataFolder(dataFolder), m_canDownload(false)
{
    openTables();
}

std::unique_ptr<DrawHistory> DrawHistory::forReading(const std::string& dataFolder)
{
    return std::unique_ptr<DrawHistory>(new DrawHistory(dataFolder, ReadingOnly()));
}

void DrawHistory::openTables()
{
    // table, update and importFile test this flag before they index m_files or m_tables, which
    // have no entries until this method runs.
    m_urlsLoaded = true;
    // Paths and tables are added in catalogue order but looked up by result index, so the
    // catalogue must list its games in that order. The file name is appended as it stands; no
    // separator is put between folder and name.
    for (const ResultsGame& game : resultsGames())
        m_files.push_back(m_dataFolder + game.fileName);
    for (const ResultsGame& game : resultsGames())
        m_tables.push_back(new DrawTable(game, m_files[static_cast<std::size_t>(game.resultIndex)]));
}

DrawHistory::~DrawHistory()
{
    // The tables are held by plain pointers made in openTables, and this class is their owner.
    for (DrawTable* table : m_tables)
        delete table;
}

std::string DrawHistory::urlsPathToRead() const
{
    // A path given to the constructor wins; the search among the resources happens only without
    // one.
    const std::string path = m_urlsFile.empty() ? findResource(kUrlsName) : m_urlsFile;
    if (path.empty())
        throw urlsNotFound();
    FileInfo info;
    const Outcome inspected = inspectFile(path, info);
    if (!inspected.ok())
        throw urlsUnreadable(path, "could not be read: " + inspected.reason());
    if (!info.exists)
        throw urlsNotFound();
    if (info.folder)
        throw urlsUnreadable(path, "is a folder, not a file");
    // A pipe or a device could block the program or never end.
    if (!info.regular)
        throw urlsUnreadable(path, "is not a regular file");
    return path;
}

// Returns 0 when the list was read, even with mistakes noted in m_urlProblems, and -1 when reading
// broke off. A list that cannot be found or opened throws instead.
int DrawHistory::loadUrls()
{
    const std::string path = urlsPathToRead();
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        throw urlsUnreadable(path, std::string("could not be read: ") + std::strerror(errno));

    // Exactly the first five pairs count, whatever their tags, as they
    // always did; what cannot be right is noted for the player, by line. A
    // pair whose address is missing stores nothing: handing it the previous
    // pair's address would download one game's results over another's file.
    m_urlProblems.clear();
    const auto problem = [&](int line, const std::string& text) {
        m_urlProblems.push_back(path + ", line " + std::to_string(line) + ": " + text);
    };
    WordReader words(file);
    for (int pair = 0; pair < 5; ++pair) {
        const Word tag = words.next();
        const Word address = words.next();
        // Tested before the empty tag below, because a failed read also yields an empty word and
        // would otherwise pass for the normal end of the list.
        if (file.bad())
            return -1;
        if (tag.text.empty())
            break;
        // Words are taken two at a time, so only the last tag of the file can lack its address: in
        // "A u1 B" the second pair is B alone.
        if (address.text.empty()) {
            problem(tag.line, shownWord(tag.text) + " has no address.");
            continue;
        }
        const int index = resultIndexOfTag(tag.text);
        // An unknown tag still uses up one of the five pairs; the loop does not read a further
        // pair to replace it.
        if (index < 0) {
            problem(tag.line, shownWord(tag.text) + " is not the tag of a game with results (" + resultTags() + ").");
            continue;
        }
        // The address may stand on another line than its tag, since any white space separates
        // them, so the note names the address's own line. The address is stored after the note all
        // the same.
        if (!isWebAddress(address.text))
            problem(address.line, "the address of " + tag.text + ", " + shownWord(address.text) +
                                      ", is not an http or https address.");
        // When a tag appears twice, the later address replaces the earlier one.
        m_urls[index] = address.text;
    }
    return 0;
}

// Gathers all noted mistakes into one message and returns whether there was anything to report.
// The list is kept, so a second call reports the same mistakes again.
bool DrawHistory::reportUrlProblems() const
{
    if (m_urlProblems.empty())
        return false;
    std::string detail;
    for (const std::string& line : m_urlProblems)
        detail += line + "\n";
    detail += "\nEach pair is a game's tag and the http or https address of its results file.";
    m_reportProblem(PelloraException("The download addresses have mistakes.", detail));
    return true;
}

// The data pointer is kept as given and handed to each later update along with the callback, so it
// must stay valid for as long as updates may run.
void DrawHistory::setProgressTarget(DownloadProgressFunction callback, void* data)
{
    m_progressCallback = callback;
    m_progressData = data;
}

// A service named by the environment takes over for every game, whatever its own address. The
// value is not judged here; update does that and refuses one that is no service address.
bool DrawHistory::usesResultsService(int resultIndex) const
{
    if (!validIndex(resultIndex))
        return false;
    return !serviceFromEnvironment().empty() || isResultsServiceAddress(m_urls[resultIndex]);
}

// Chooses between two ways: the results service, which reports what it fetched and changed, or the
// download of a whole results file. Failures come back in the outcome's status, and nothing is
// shown to the player from here.
UpdateOutcome DrawHistory::update(int resultIndex)
{
    UpdateOutcome outcome;
    if (!m_urlsLoaded || !m_canDownload || !validIndex(resultIndex)) {
        outcome.status = Outcome::failure("These results cannot be updated.");
        return outcome;
    }
    const ResultsGame& game = *resultsGame(resultIndex);
    const std::string& path = m_files[resultIndex];
    if (usesResultsService(resultIndex)) {
        outcome.fromService = true;
        std::string base = serviceFromEnvironment();
        if (base.empty())
            base = m_urls[resultIndex];
        else if (!isResultsServiceAddress(base)) {
            // Only a base from the environment needs this test. A base taken from m_urls got here
            // because usesResultsService had already recognised it as a service address.
            outcome.status = Outcome::failure(std::string(resultsServiceVariable) + ", \"" + printable(base, 100) +
                                             "\", is not an http or https address of the results service.");
            return outcome;
        }
        const ServiceUpdate update =
            updateFromService(game, base, path, m_progressCallback, m_progressData, m_downloadTimeouts);
        outcome.status = update.status;
        outcome.draws = update.fetched;
        outcome.added = update.added;
        outcome.changes = update.changes;
        outcome.unreadable = update.unreadable;
        outcome.damagedKept = update.damagedKept;
        return outcome;
    }
    // Empty when the address list has no usable pair for the game.
    if (m_urls[resultIndex].empty()) {
        outcome.status = Outcome::failure("\"lottourls\" names no address for " + gameTag(game.urlTag) + ".");
        return outcome;
    }
    // This way fills only the status and damagedKept; the counts and the list of changes keep
    // their initial values.
    outcome.status = fetchResultsFile(game, m_urls[resultIndex], path, m_progressCallback, m_progressData,
                                      m_downloadTimeouts, &outcome.damagedKept);
    return outcome;
}

// Wraps update for callers that want 0 or -1. A refused index or a history that cannot download
// returns -1 silently, while a failed update is also reported to the player.
int DrawHistory::download(int resultIndex, std::vector<std::string>* changes)
{
    if (!m_urlsLoaded || !m_canDownload || !validIndex(resultIndex))
        return -1;
    const UpdateOutcome outcome = update(resultIndex);
    // Filled before the result is looked at, so the caller gets these lines after a failure too.
    // Earlier contents are replaced; unreadable lines follow the changes and the note on kept
    // damage comes last.
    if (changes) {
        *changes = outcome.changes;
        changes->insert(changes->end(), outcome.unreadable.begin(), outcome.unreadable.end());
        if (!outcome.damagedKept.empty())
            changes->push_back(outcome.damagedKept);
    }
    if (outcome.ok())
        return 0;
    m_reportProblem(PelloraException(downloadFailureMessage,
                                     std::string(resultsGame(resultIndex)->title) + ": " + outcome.status.reason()));
    return -1;
}

// Works in memory up to the last step: the player's file is read and checked, its draws are merged
// into the stored lines, the order of the days is checked, and only then is the stored file
// written. A refusal at an earlier step leaves the stored file as it was.
UpdateOutcome DrawHistory::importFile(int resultIndex, const std::string& file)
{
    UpdateOutcome outcome;
    if (!m_urlsLoaded || !validIndex(resultIndex)) {
        outcome.status = Outcome::failure("There is no results file to import into.");
        return outcome;
    }
    const ResultsGame& game = *resultsGame(resultIndex);
    std::string bytes;
    Outcome opened = checkRegularFile(file);
    FileInfo info;
    // Far past any results file; reading it whole would only take the memory.
    if (opened.ok() && inspectFile(file, info).ok() &&
        info.size > static_cast<unsigned long long>(maxDownloadBytes))
        opened = Outcome::failure("it is larger than " + std::to_string(maxDownloadBytes / (1024LL * 1024)) +
                                  " MB, far more than any results file");
    if (opened.ok())
        opened = readRegularFile(file, bytes);
    if (!opened.ok()) {
        outcome.status = Outcome::failure("The file '" + printable(file) + "' could not be read: " + opened.reason());
        return outcome;
    }
    // A file a player brings is held to every fact of its game's calendar.
    const ResultsRead read = readResults(game, bytes, today());
    const Outcome check = read.check();
    if (!check.ok()) {
        outcome.status = Outcome::failure("'" + printable(file) + "' is not a results file of " + game.title + ": " +
                                         check.reason() + ".");
        return outcome;
    }

    const std::string& path = m_files[resultIndex];
    std::string storedBytes;
    FileInfo stored;
    // A stored file that cannot even be looked at must not be taken for a
    // missing one: the import would then replace it with the new draws alone.
    Outcome storedRead = inspectFile(path, stored);
    // A stored file that does not exist yet is no failure: its bytes stay empty and the import
    // starts from nothing.
    if (storedRead.ok() && stored.exists)
        storedRead = readRegularFile(path, storedBytes);
    if (!storedRead.ok()) {
        outcome.status =
            Outcome::failure("The stored file '" + printable(path) + "' could not be read: " + storedRead.reason());
        return outcome;
    }
    // The line believed for each draw of the file (a full line, not a short one).
    std::map<int, std::size_t> believed;
    // Maps each draw number to its index in read.draws. If draw 1500 has a short line at index 0
    // and its full line at index 1, the entry moves to 1; with the two swapped, it stays at the
    // full line at index 0.
    for (std::size_t i = 0; i < read.draws.size(); ++i) {
        const auto earlier = believed.find(read.draws[i].drawNumber);
        if (earlier == believed.end() || believedOver(game, read.draws[i], read.draws[earlier->second]))
            believed[read.draws[i].drawNumber] = i;
    }
    // Split from the same bytes readResults was given, so its line numbers fit. They count from 1
    // and the vector from 0, hence the subtraction in lineOf.
    const std::vector<std::string> importedLines = splitFileLines(bytes);
    const auto lineOf = [&](std::size_t draw) -> const std::string& {
        return importedLines[static_cast<std::size_t>(read.lineNumbers[draw] - 1)];
    };
    StoredLines lines = readStoredLines(game, storedBytes);
    // Collects only the draws that are new or whose day changes, so the order check below knows
    // which days this import brings in.
    EnteringDays entering;
    // The map is sorted, so draws enter by rising number whatever their order in the player's
    // file.
    for (const auto& imported : believed) {
        ++outcome.draws;
        const DrawEntered entered =
            enterDraw(game, lines, read.draws[imported.second], lineOf(imported.second), "the imported file gives it");
        outcome.added += entered.added ? 1 : 0;
        if (!entered.change.empty())
            outcome.changes.push_back(entered.change);
        if (entered.added || entered.dayChanged)
            entering.emplace(imported.first, read.draws[imported.second].date);
    }
    // checkDrawOrder gives back the number of the draw that does not fit; through `believed` and
    // lineNumbers it leads back to the line of the player's file that the message quotes.
    int misfit = 0;
    const Outcome fits = checkDrawOrder(game, lines.draws, entering, &misfit);
    if (!fits.ok()) {
        const std::size_t at = believed[misfit];
        outcome.status = Outcome::failure("'" + printable(file) + "' does not fit the stored " + game.title +
                                         " results: line " + std::to_string(read.lineNumbers[at]) + " (" +
                                         printable(lineOf(at), 40) + "): " + fits.reason() + ".");
        // Nothing is written in this case, so the changes noted during the merge did not happen
        // and must not be shown.
        outcome.changes.clear();
        return outcome;
    }
    outcome.status = writeResultsFile(game, path, lines, divisionsOf(game, lines.draws));
    return outcome;
}

// Call it after an update or import, which write files without touching the tables.
void DrawHistory::reloadAll()
{
    for (DrawTable* table : m_tables)
        table->reload();
    // A verdict belongs to the file contents it was made from, so each one is dropped and found
    // anew when next asked for.
    m_ofGame.assign(m_tables.size(), std::nullopt);
}

namespace {

// Whether every line of the table is a draw the check of one draw lets in
// (checkDraw, on the game's days or next to them): such a stored file is
// the game's (checkStoredFile), found without reading the file again.
bool tableLooksSound(const ResultsGame& game, const DrawTable& table)
{
    if (table.refusedLineCount() > 0)
        return false;
    // Stands in for today's date so that the limit of 7 days after today cannot refuse a stored
    // draw, even when the computer's clock is set too early.
    const Date lastDay(31, 12, 9999);
    for (const DrawRecord& draw : table.records())
        if (!checkDraw(game, draw, lastDay).ok())
            return false;
    return true;
}

}  // namespace

// The verdict is worked out on the first request and kept until reloadAll. Without a loaded table
// there is nothing to judge and the answer is ok.
Outcome DrawHistory::storedFileOfGame(int resultIndex) const
{
    const DrawTable* t = table(resultIndex);
    if (!t || !t->loaded())
        return Outcome();
    // Makes room on first use; verdicts already found for other games are kept.
    m_ofGame.resize(m_tables.size());
    const std::size_t at = static_cast<std::size_t>(resultIndex);
    std::optional<Outcome>& verdict = m_ofGame[at];
    if (!verdict) {
        // Starts as ok and is replaced only when checkStoredFile refuses the file. A doubtful
        // table alone does not condemn it, nor does a file that cannot be read at this moment.
        verdict = Outcome();
        const ResultsGame& game = *resultsGame(resultIndex);
        std::string bytes;
        // Only a file whose draws do not all look sound is read again and
        // judged line by line.
        if (!tableLooksSound(game, *t) && readRegularFile(m_files[at], bytes).ok()) {
            const Outcome ofGame = checkStoredFile(game, bytes);
            if (!ofGame.ok())
                verdict = Outcome::failure(game.fileName + std::string(" is not a results file of ") + game.title +
                                           ": " + ofGame.reason());
        }
    }
    return *verdict;
}

// The queries below rely on this null for a bad index or an unopened history, and each turns it
// into its own empty answer.
const DrawTable* DrawHistory::table(int resultIndex) const
{
    if (!m_urlsLoaded || !validIndex(resultIndex))
        return nullptr;
    return m_tables[resultIndex];
}

int DrawHistory::latestDrawNumber(int resultIndex) const
{
    const DrawTable* t = table(resultIndex);
    return t ? t->latestDrawNumber() : 0;
}

int DrawHistory::drawNumberAt(int resultIndex, unsigned row) const
{
    const DrawTable* t = table(resultIndex);
    // Without a table this gives -1, unlike latestDrawNumber and drawCount, which give 0.
    return t ? t->drawNumberAt(row) : -1;
}

int DrawHistory::drawCount(int resultIndex) const
{
    const DrawTable* t = table(resultIndex);
    return t ? t->drawCount() : 0;
}

int DrawHistory::columnCount(int resultIndex) const
{
    const ResultsGame* game = resultsGame(resultIndex);
    if (!game)
        return 0;
    const DrawTable* t = table(resultIndex);
    // Without a table the width is worked out from the game's classic era, so a known game still
    // gets a usable count; only an unknown index gives 0.
    return t ? t->columnCount() : game->classicEra().storedBalls() + game->classicEra().supplementaries + 2;
}

int DrawHistory::widestBalls(int resultIndex) const
{
    const ResultsGame* game = resultsGame(resultIndex);
    if (!game)
        return 0;
    const DrawTable* t = table(resultIndex);
    return t ? t->widestLayout().balls : game->classicEra().storedBalls();
}

std::vector<int> DrawHistory::balls(int resultIndex, int drawNumber) const
{
    const DrawTable* t = table(resultIndex);
    return t ? t->balls(drawNumber) : std::vector<int>();
}

std::vector<int> DrawHistory::supplementaries(int resultIndex, int drawNumber) const
{
    const DrawTable* t = table(resultIndex);
    return t ? t->supplementaries(drawNumber) : std::vector<int>();
}

std::vector<Cents> DrawHistory::dividends(int resultIndex, int drawNumber) const
{
    const DrawTable* t = table(resultIndex);
    return t ? t->dividends(drawNumber) : std::vector<Cents>();
}

Date DrawHistory::drawDate(int resultIndex, int drawNumber) const
{
    const DrawTable* t = table(resultIndex);
    return t ? t->drawDate(drawNumber) : Date();
}

// Leaves `draw` untouched when it returns false, so callers must test the result before using it.
bool DrawHistory::storedDraw(int resultIndex, int drawNumber, StoredDraw& draw) const
{
    const DrawTable* t = table(resultIndex);
    const DrawRecord* record = t ? t->record(drawNumber) : nullptr;
    if (!record)
        return false;
    // The leading :: is required: inside this member the plain name would find the member itself
    // and not the free function.
    draw = ::storedDraw(*resultsGame(resultIndex), *record);
    return true;
}

std::string DrawHistory::loadReport(int resultIndex) const
{
    const DrawTable* t = table(resultIndex);
    return t ? t->loadReport() : std::string();
}

const std::vector<DrawRecord>& DrawHistory::records(int resultIndex) const
{
    // Static because the method returns a reference, which has to stay valid after the call. It
    // also answers for a table that exists but is not loaded.
    static const std::vector<DrawRecord> none;
    const DrawTable* t = table(resultIndex);
    return t && t->loaded() ? t->records() : none;
}

std::string DrawHistory::url(int resultIndex) const
{
    // Needs no test of m_urlsLoaded, since m_urls has its full size from construction on. The
    // answer is empty for a game without an address.
    return validIndex(resultIndex) ? m_urls[resultIndex] : std::string();
}

std::string DrawHistory::resultsFile(int resultIndex) const
{
    // m_files is filled only by openTables, so a valid index alone is not enough here.
    return (m_urlsLoaded && validIndex(resultIndex)) ? m_files[resultIndex] : std::string();
}

// Answers from the catalogue alone, without folder, so it does not depend on whether the tables
// were opened.
std::string DrawHistory::resultsFileName(int resultIndex)
{
    const ResultsGame* game = resultsGame(resultIndex);
    return game ? game->fileName : std::string();
}
