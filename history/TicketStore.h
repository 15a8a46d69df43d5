#pragma once

// The player's own tickets, kept with the result of every draw they are in,
// in one SQLite database, "pellora.db" in the data folder.
//
// A ticket plays its entries in a run of consecutive draws of one lottery;
// after every update (and at start) each draw of it that is now stored and
// not yet checked is checked by the history engine (TicketHistory) and the
// result recorded. A result is new until the player has seen it.
//
// The windows, pellora-cli and a timer may use the database at the same
// time: it runs in WAL mode with a busy timeout, and every change is one
// transaction. A database that cannot be read (damaged, or written by a
// newer Pellora) is reported and left exactly as it is.

#include "games/Catalogue.h"
#include "games/Money.h"
#include "games/Tickets.h"
#include "history/Date.h"
#include "history/TicketHistory.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class DrawHistory;
struct sqlite3;

// The most consecutive draws one ticket may be in.
constexpr int mostTicketDraws = 100;

// A ticket as the player keeps it.
struct KeptTicket {
    long long id = 0;  // given by the store
    std::string name;
    const TicketFormat* format = nullptr;
    const ResultsGame* results = nullptr;  // the lottery its draws are of
    std::string entries;                   // one entry per line (TicketText)
    int firstDraw = 0;
    int draws = 1;                 // consecutive draws, 1..mostTicketDraws
    Cents price = unknownAmount;   // what was paid for all its draws; unknownAmount when not said
    int nextDraw = 0;              // the first draw not yet checked; 0 when every one is

    int lastDraw() const { return firstDraw + (draws - 1) * (results ? results->drawStep : 1); }
    bool finished() const { return nextDraw == 0; }
    bool priced() const { return price >= 0; }
};

// What one entry of a ticket won in one division of one draw.
struct TicketWin {
    int entry = 0;  // from 0
    int division = 0;
    long long count = 0;  // games of the entry that won it
    Cents prize = 0;      // the dividend of one game; unknownAmount while not published
    Cents amount = 0;     // count × prize; 0 while the prize is unknown
};

// The result of one draw of a ticket.
struct TicketResult {
    long long ticketId = 0;
    std::string ticket;  // its name
    int drawNumber = 0;
    Date date;
    DrawStatus status = DrawStatus::Checked;
    long long games = 0;  // games the ticket played in the draw
    Cents won = 0;        // the prizes known
    bool complete = true; // false while a prize won is unknown
    bool seen = false;
    std::vector<TicketWin> wins;  // by entry, then division

    bool hasWins() const { return !wins.empty(); }
};

// What one run of the checks did.
struct CheckRun {
    int recorded = 0;   // results recorded for the first time
    int completed = 0;  // results whose unknown prizes came in
    // Games whose stored file is not a results file of them
    // (DrawHistory::storedFileOfGame): another game's draws win nothing,
    // so their tickets wait, as they are, for the game's own results.
    std::vector<const ResultsGame*> notOfGame;
};

// The format, lottery, entries, draws and price of a new ticket, checked:
// throws PelloraException when the name is empty or not printable text, the
// entries are not games of the format, the format was not played in one of
// the draws, or the draws are outside 1..mostTicketDraws.
void requireValidTicket(const KeptTicket& ticket);

// The draw a ticket bought today is in: the draw after the latest stored one,
// moved on by every draw day that has passed since (today's draw is still to
// come). Throws PelloraException when no results of the game are stored.
int nextDrawOf(const ResultsGame& game, const DrawHistory& history, const Date& today);

// The day draw `drawNumber` of `game` is (or was) drawn: its stored date, or
// worked out from the draw days of its era and the nearest stored draw; the
// all-zero Date when nothing of the game is stored, or when the stored file
// holds another game's draws, whose numbers and days say nothing of this one.
Date drawDateOf(const ResultsGame& game, const DrawHistory& history, int drawNumber);

class TicketStore {
public:
    // The database's schema version this Pellora writes.
    static constexpr int schemaVersion = 1;
    static const char* const fileName;  // "pellora.db"

    // Opens the database in `dataFolder` (ending with the separator),
    // creating it when there is none and bringing an older one up to date.
    // Throws PelloraException, the file untouched, when it is damaged or of
    // a newer Pellora, or cannot be opened.
    explicit TicketStore(const std::string& dataFolder);
    ~TicketStore();
    TicketStore(const TicketStore&) = delete;
    TicketStore& operator=(const TicketStore&) = delete;

    const std::string& path() const { return m_path; }
    // Whether `dataFolder` holds a tickets database: a player who never kept
    // a ticket gets none from an update.
    static bool existsIn(const std::string& dataFolder);

    // Every ticket, by name; one by name (false when there is none).
    std::vector<KeptTicket> tickets() const;
    bool find(const std::string& name, KeptTicket& ticket) const;

    // Keeps a new ticket (requireValidTicket); throws PelloraException when
    // its name is taken. Sets ticket.id and ticket.nextDraw.
    void add(KeptTicket& ticket);
    // Throws PelloraException when `from` is not kept or `to` is taken.
    void rename(const std::string& from, const std::string& to);
    // Removes a ticket with its results; throws when it is not kept.
    void remove(const std::string& name);

    // The results of one ticket, oldest draw first; of every ticket; or
    // those not yet seen. Ordered by ticket, in the order they were
    // kept, then by draw.
    std::vector<TicketResult> results(long long ticketId) const;
    std::vector<TicketResult> allResults() const;
    std::vector<TicketResult> newResults() const;
    // Marks these results seen.
    void markSeen(const std::vector<TicketResult>& results);

    // Checks every ticket draw that `history` stores and has no result yet,
    // and completes results whose unknown prizes `history` now holds; the
    // tickets of a game whose stored file is not of it are left unchecked
    // and the game named in the run.
    CheckRun checkTickets(const DrawHistory& history);

    // Every ticket and every result as TAB-separated values, and back: an
    // import adds the tickets of an export with their results, all or none
    // (a name kept already refuses the whole file).
    std::string exportText() const;
    void importText(const std::string& text);

private:
    class Statement;
    void open();
    void useWriteAheadLog();
    void migrate(int fromVersion);
    void insertTicket(KeptTicket& ticket);
    void insertResult(const TicketResult& result);
    void updateNextDraw(long long ticketId);
    std::vector<TicketResult> selectResults(const char* where, long long ticketId) const;
    int recordDraws(const KeptTicket& ticket, const Tickets& entries, const std::vector<StoredDraw>& draws);

    // The statements the checks run for every ticket, prepared once.
    Statement& cached(const char* sql) const;

    std::string m_path;
    sqlite3* m_db = nullptr;
    mutable std::map<const char*, std::unique_ptr<Statement>> m_statements;
};

// For the player: "Your tickets: 3 new results. Saturday syndicate won
// $94.29 in draw 4701." (the largest new win, or "No wins." when none won);
// empty when nothing is new.
std::string newResultsAnnouncement(const std::vector<TicketResult>& fresh);

// A ticket's status: "waiting for draw 4703 on Sat 8/Aug/2026",
// "3 of 10 draws checked, won $94.29", "finished: won $128.80 of $45.00 paid".
std::string ticketStatus(const KeptTicket& ticket, const std::vector<TicketResult>& results,
                         const DrawHistory& history);

// The draws a ticket covers: "4701 to 4719, Sat 1/Aug/2026 to Sat 29/Aug/2026".
std::string ticketDraws(const KeptTicket& ticket, const DrawHistory& history);

// The sum of what a ticket's results won.
Cents totalWon(const std::vector<TicketResult>& results);

// One draw's result of a ticket, on lines of its own: "Draw 4701, Sat
// 1/Aug/2026: won $94.29" and a line for each division won ("Division 5: 1
// game of entry 2 at $53.01 = $53.01"), or "no win"; with the ticket's name
// in front when `withName`.
std::string ticketResultText(const TicketResult& result, bool withName);
