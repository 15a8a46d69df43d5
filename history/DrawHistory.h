#pragma once

#include "base/Outcome.h"
#include "games/Catalogue.h"
#include "games/Money.h"
#include "history/Date.h"
#include "history/Download.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class DrawTable;
struct DrawRecord;
struct StoredDraw;

// How updating or importing one game's results went. What was done is
// kept when it fails: the changes seen, a damaged file kept.
struct UpdateOutcome {
    // A failure says why, for the player; it is unreachable when the server
    // could not be reached at all, cancelled when the progress function
    // stopped it.
    Outcome status;
    bool fromService = false;
    int draws = 0;        // draws the update or import brought
    int added = 0;        // of them, draws the stored file did not hold
    // Stored draws whose numbers or day the update replaced, each in a
    // sentence for the update's report (see ServiceUpdate::changes).
    std::vector<std::string> changes;
    // Stored lines no draw could be read from, and what became of each, in
    // a sentence for the report (see ServiceUpdate::unreadable).
    std::vector<std::string> unreadable;
    // When the stored file was not of its game and was replaced by the
    // game's complete history: what was found and where the old file was
    // kept, in a sentence for the report (damagedFileReplacedText).
    std::string damagedKept;

    bool ok() const { return status.ok(); }
};

// The environment variable that sends every update to the results service
// at its value (a base address, as "https://host/path") for all five games,
// whatever "lottourls" says.
extern const char* const resultsServiceVariable;

// Everything the program knows about published draw results: the data
// folder, each game's download address (from "lottourls") and results file,
// and one DrawTable per game.
//
// Games are named by result index: 0 Tattslotto, 1 Oz Lotto, 2 Powerball,
// 3 Set For Life, 4 Monday/Wednesday Tattslotto. Draw number 0 means the
// latest draw. Look-ups never fail: an unknown draw, a result index outside
// 0..4 or a store without tables answer with an empty sequence, the all-zero
// Date, a count of 0 or a latest draw number of 0.
class DrawHistory {
public:
    static constexpr int resultCount = resultsGameCount;

    // `dataFolder` ends with the path separator. The folder is created when
    // missing. Throws PelloraException when the address list `urlsFile`
    // cannot be found, or is a folder or another thing that cannot be read
    // as a file. Without `urlsFile`, "lottourls" is looked for where the
    // program looks for its files (base/Resources.h).
    explicit DrawHistory(const std::string& dataFolder, const std::string& urlsFile = "");
    // A store that only reads the results files in `dataFolder`: it needs no
    // address list and downloads nothing (download answers -1).
    static std::unique_ptr<DrawHistory> forReading(const std::string& dataFolder);
    ~DrawHistory();
    DrawHistory(const DrawHistory&) = delete;
    DrawHistory& operator=(const DrawHistory&) = delete;

    // Reads five tag/address pairs; 0 when read, -1 on a read error (the
    // addresses read so far stay). Throws PelloraException when the file
    // cannot be found.
    int loadUrls();
    // True when the tables exist.
    bool urlsLoaded() const { return m_urlsLoaded; }

    // The mistakes found in the first five pairs of the address list, one
    // line each naming the file and the line: a tag that is no results
    // game's, an address that is not an http or https address, a tag
    // without an address. They are read as always; the mistakes are told
    // when updating.
    const std::vector<std::string>& urlProblems() const { return m_urlProblems; }
    // Reports the mistakes, when there are any, where failed downloads are
    // reported (setProblemReporter); true when there were some.
    bool reportUrlProblems() const;

    // The function and pointer every later download hands its progress to.
    void setProgressTarget(DownloadProgressFunction callback, void* data);
    // The time-outs of every later download; the program's own setting
    // (DownloadTimeouts::fromEnvironment) until set.
    void setDownloadTimeouts(const DownloadTimeouts& timeouts) { m_downloadTimeouts = timeouts; }
    // Where download() and reportUrlProblems() tell what failed; standard
    // error until set (the windows set the error box).
    void setProblemReporter(ProblemReporter report) { m_reportProblem = std::move(report); }

    // Whether a game is updated from the publisher's results service (its
    // address in "lottourls" names the service, see isResultsServiceAddress,
    // or PELLORA_RESULTS_SERVICE is set) rather than by downloading a whole
    // results file from its address.
    bool usesResultsService(int resultIndex) const;

    // Brings one game's stored results file up to date from its source:
    // the results service (updateFromService) or the address of a results
    // file (fetchResultsFile). A stored file that is not of its game
    // (checkStoredFile) is replaced by the game's complete history and
    // kept beside it (keepDamagedFile). Tells nobody; the outcome says how it went.
    // The caller holds the data folder's update lock; the tables are read
    // again by reloadAll.
    UpdateOutcome update(int resultIndex);
    // update(), reporting a failure with "Failure to download results." and
    // a detail that names the game (setProblemReporter). 0 when updated,
    // -1 when not (reported already); -1 without a report when the store
    // has no tables, cannot download or the index is outside 0..4.
    // `changes`, when given, receives the outcome's changes, then what
    // became of stored lines that could not be read and of a stored file
    // that was not of its game.
    int download(int resultIndex, std::vector<std::string>* changes = nullptr);
    // Merges the draws of `file`, a results file of the game in the
    // publisher's layout, into the game's stored file in one step (enterDraw:
    // a draw stored already takes the imported copy's numbers and day, and
    // keeps every dividend the copy lacks or writes malformed; a stored line
    // that cannot be read stays unless the file brings its draw). Refused,
    // with the stored file untouched, when `file` is not a results file of
    // the game (checkResultsFile) or a draw of it does not fit among the
    // stored draws (checkDrawOrder). The caller holds the update lock.
    UpdateOutcome importFile(int resultIndex, const std::string& file);
    // Every table reads its file again, in result-index order.
    void reloadAll();

    int latestDrawNumber(int resultIndex) const;
    int drawNumberAt(int resultIndex, unsigned row) const;  // -1 for no row
    int drawCount(int resultIndex) const;
    // balls + supplementaries + 2 of the widest line layout stored (see
    // DrawTable::widestLayout).
    int columnCount(int resultIndex) const;
    // The balls (the Powerball included) and supplementaries of that layout.
    int widestBalls(int resultIndex) const;
    std::vector<int> balls(int resultIndex, int drawNumber) const;
    std::vector<int> supplementaries(int resultIndex, int drawNumber) const;
    std::vector<Cents> dividends(int resultIndex, int drawNumber) const;
    Date drawDate(int resultIndex, int drawNumber) const;
    // A stored draw (0 = the latest) split by its era; false when the draw
    // is not stored.
    bool storedDraw(int resultIndex, int drawNumber, StoredDraw& draw) const;
    // Whether the game's stored file is a results file of its game: ok when
    // it is, or when nothing is stored; else failed with why, for the
    // player: "TattsLotto.csv is not a results file of Tattslotto: line 2
    // (...): ..." (checkStoredFile). Judged once per load.
    Outcome storedFileOfGame(int resultIndex) const;
    // What the game's last load left out of its file (DrawTable::loadReport);
    // empty when all was read.
    std::string loadReport(int resultIndex) const;
    // Every line of a game's results file, in file order (see
    // DrawTable::records); empty for an index outside 0..4.
    const std::vector<DrawRecord>& records(int resultIndex) const;

    const std::string& dataFolder() const { return m_dataFolder; }
    // The address read for a game; empty when "lottourls" named none.
    std::string url(int resultIndex) const;
    // The full path of a game's results file; empty without tables.
    std::string resultsFile(int resultIndex) const;

    // The plain file name of a game's results file, e.g. "TattsLotto.csv";
    // empty for an index outside 0..4.
    static std::string resultsFileName(int resultIndex);

private:
    struct ReadingOnly {};
    DrawHistory(const std::string& dataFolder, ReadingOnly);
    void openTables();
    // The address list's path, found or given; throws PelloraException when
    // it cannot be read as a file.
    std::string urlsPathToRead() const;
    const DrawTable* table(int resultIndex) const;

    DownloadProgressFunction m_progressCallback = nullptr;
    void* m_progressData = nullptr;
    DownloadTimeouts m_downloadTimeouts = DownloadTimeouts::fromEnvironment();
    ProblemReporter m_reportProblem = reportToStandardError;
    std::vector<std::string> m_urls;
    std::vector<DrawTable*> m_tables;
    std::vector<std::string> m_files;
    bool m_urlsLoaded = false;
    std::string m_dataFolder;
    std::string m_urlsFile;
    std::vector<std::string> m_urlProblems;
    bool m_canDownload = true;
    // storedFileOfGame's answers since the last load, by result index.
    mutable std::vector<std::optional<Outcome>> m_ofGame;
};
