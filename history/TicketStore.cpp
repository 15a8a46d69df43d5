#include "history/TicketStore.h"

#include "base/FileSystem.h"
#include "base/PelloraException.h"
#include "base/WholeNumber.h"
#include "base/PrintableText.h"
#include "games/TicketText.h"
#include "history/DrawHistory.h"
#include "history/Freshness.h"
#include "history/HistoryText.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <sstream>

namespace {

// How long a statement waits for another process's write to end.
constexpr int busyTimeoutMilliseconds = 10000;

// The text of a failure to read or write the database, for the player.
PelloraException databaseError(const std::string& path, sqlite3* db, int code)
{
    const int primary = code & 0xFF;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        return PelloraException("The tickets database is damaged.",
                                path + "\nPellora has not changed it. Put back a copy you kept, or move the file "
                                       "away and Pellora starts a new one; \"pellora-cli tickets import\" brings "
                                       "back the tickets of an export.");
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return PelloraException("The tickets database is busy.",
                                path + "\nAnother Pellora kept it busy for too long. Try again in a moment.");
    return PelloraException("Could not use the tickets database.",
                            path + "\n" + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
}

std::uint32_t bigEndian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// Whether a file of that name is there, found without opening it.
bool fileThere(const std::string& path)
{
    FileInfo info;
    return inspectFile(path, info).ok() && info.exists;
}

// The size of a file, found without opening it; 0 when there is none.
unsigned long long sizeOf(const std::string& path)
{
    FileInfo info;
    return inspectFile(path, info).ok() && info.exists ? info.size : 0;
}

// Whether the database is shorter than its own header says it is: a file cut
// short (a copy that stopped, a full disk) reads as if whole until the first
// missing page is needed. Not judged while a write-ahead log or a journal is
// there, whose pages the file may not have received yet.
//
// The header is read through the connection's own handle on the file. The
// locks SQLite holds belong to the process, and closing any other
// descriptor of the file drops all of them: another Pellora would then take
// itself for the last one using the write-ahead log, and remove it under
// this one's feet.
bool cutShort(sqlite3* db, const std::string& path)
{
    for (const char* log : {"-wal", "-journal"})
        if (sizeOf(path + log) > 0)
            return false;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return false;
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK || size == 0)
        return false;
    unsigned char header[100] = {};
    if (size < static_cast<sqlite3_int64>(sizeof header) ||
        file->pMethods->xRead(file, header, sizeof header, 0) != SQLITE_OK)
        return true;
    static const char magic[] = "SQLite format 3";
    if (!std::equal(magic, magic + sizeof magic, reinterpret_cast<const char*>(header)))
        return false;  // not a database at all: SQLite itself says so
    std::uint32_t pageSize = bigEndian(header + 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    const std::uint32_t pages = bigEndian(header + 28, 4);
    // The page count is valid only when written by the same change as the
    // change counter.
    if (bigEndian(header + 24, 4) != bigEndian(header + 92, 4) || pages == 0)
        return false;
    return static_cast<std::uint64_t>(pageSize) * pages > static_cast<std::uint64_t>(size);
}

const char* statusName(DrawStatus status)
{
    switch (status) {
    case DrawStatus::Checked:
        return "checked";
    case DrawStatus::OtherEra:
        return "other era";
    case DrawStatus::Incomplete:
        return "incomplete";
    }
    return "checked";
}

DrawStatus statusNamed(const std::string& name)
{
    for (DrawStatus status : {DrawStatus::Checked, DrawStatus::OtherEra, DrawStatus::Incomplete})
        if (name == statusName(status))
            return status;
    throw PelloraException("This is not an export of Pellora's tickets.", "Unknown status \"" + printable(name) + "\".");
}

std::string yyyymmdd(const Date& date)
{
    std::string text = isoDate(date);
    text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
    return text;
}

// The weekday of a date, 0 Sunday .. 6 Saturday; 1 January 1970 was a
// Thursday.
int weekdayOf(const Date& date)
{
    return static_cast<int>(((daysSinceEpoch(date) % 7) + 11) % 7);
}

// "Division 5: 1 game of entry 2 at $53.01 = $53.01"
std::string winText(const TicketWin& win)
{
    std::string text = "Division " + std::to_string(win.division) + ": " + plural(win.count, "game", "games") +
                       " of entry " + std::to_string(win.entry + 1);
    if (win.prize < 0)
        return text + ", prize not yet published";
    return text + " at " + dollarsText(win.prize) + " = " + dollarsText(win.amount);
}

}  // namespace

// A prepared statement; values are only ever bound, never written into the
// SQL text.
class TicketStore::Statement {
public:
    Statement(const TicketStore& store, const char* sql) : m_store(store)
    {
        const int code = sqlite3_prepare_v2(store.m_db, sql, -1, &m_statement, nullptr);
        if (code != SQLITE_OK)
            throw databaseError(store.m_path, store.m_db, code);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, long long value)
    {
        check(sqlite3_bind_int64(m_statement, index, value));
        return *this;
    }
    Statement& bind(int index, const std::string& text)
    {
        check(sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& bindNull(int index)
    {
        check(sqlite3_bind_null(m_statement, index));
        return *this;
    }

    // True while there is a row to read.
    bool step()
    {
        const int code = sqlite3_step(m_statement);
        if (code == SQLITE_ROW)
            return true;
        if (code != SQLITE_DONE)
            throw databaseError(m_store.m_path, m_store.m_db, code);
        return false;
    }
    void run()
    {
        step();
        reset();
    }
    void reset()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }

    long long integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    bool isNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }
    std::string text(int column) const
    {
        const unsigned char* value = sqlite3_column_text(m_statement, column);
        return value ? std::string(reinterpret_cast<const char*>(value),
                                   static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)))
                     : std::string();
    }

private:
    void check(int code) const
    {
        if (code != SQLITE_OK)
            throw databaseError(m_store.m_path, m_store.m_db, code);
    }

    const TicketStore& m_store;
    sqlite3_stmt* m_statement = nullptr;
};

namespace {

// Runs statements that take no values (the schema, transactions).
void execute(sqlite3* db, const std::string& path, const char* sql)
{
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        throw databaseError(path, db, code);
}

// One transaction that takes the write lock at once, so two processes never
// both read and then both write; rolled back unless committed.
class WriteTransaction {
public:
    WriteTransaction(sqlite3* db, const std::string& path) : m_db(db), m_path(path)
    {
        execute(db, path, "BEGIN IMMEDIATE");
    }
    ~WriteTransaction()
    {
        if (!m_done)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    void commit()
    {
        execute(m_db, m_path, "COMMIT");
        m_done = true;
    }

private:
    sqlite3* m_db;
    std::string m_path;
    bool m_done = false;
};

// The schema of version 1. A later version adds one function to the list of
// migrations below, taking the database from the version before it.
void createVersion1(sqlite3* db, const std::string& path)
{
    execute(db, path,
            "CREATE TABLE tickets ("
            " id INTEGER PRIMARY KEY,"
            " name TEXT NOT NULL UNIQUE,"
            " format TEXT NOT NULL,"
            " results TEXT NOT NULL,"
            " entries TEXT NOT NULL,"
            " first_draw INTEGER NOT NULL,"
            " draws INTEGER NOT NULL CHECK (draws BETWEEN 1 AND 100),"
            " price INTEGER,"       // cents; NULL when not said
            " next_draw INTEGER"    // the first draw not yet checked; NULL when finished
            ");"
            "CREATE INDEX tickets_waiting ON tickets (results, next_draw) WHERE next_draw IS NOT NULL;"
            "CREATE TABLE results ("
            " ticket INTEGER NOT NULL REFERENCES tickets (id) ON DELETE CASCADE,"
            " draw INTEGER NOT NULL,"
            " date TEXT NOT NULL,"  // YYYYMMDD
            " status TEXT NOT NULL,"
            " games INTEGER NOT NULL,"
            " won INTEGER NOT NULL,"
            " complete INTEGER NOT NULL,"
            " seen INTEGER NOT NULL DEFAULT 0,"
            " PRIMARY KEY (ticket, draw)"
            ") WITHOUT ROWID;"
            "CREATE INDEX results_incomplete ON results (ticket) WHERE complete = 0;"
            "CREATE INDEX results_new ON results (ticket) WHERE seen = 0;"
            "CREATE TABLE wins ("
            " ticket INTEGER NOT NULL,"
            " draw INTEGER NOT NULL,"
            " entry INTEGER NOT NULL,"
            " division INTEGER NOT NULL,"
            " count INTEGER NOT NULL,"
            " prize INTEGER NOT NULL,"   // cents; -1 while unknown
            " amount INTEGER NOT NULL,"
            " PRIMARY KEY (ticket, draw, entry, division),"
            " FOREIGN KEY (ticket, draw) REFERENCES results (ticket, draw) ON DELETE CASCADE"
            ") WITHOUT ROWID;");
}

using Migration = void (*)(sqlite3* db, const std::string& path);
// Migration i takes the database from version i to version i + 1.
const Migration migrations[] = {createVersion1};
static_assert(sizeof migrations / sizeof migrations[0] == TicketStore::schemaVersion,
              "one migration to every version");

}  // namespace

const char* const TicketStore::fileName = "pellora.db";

TicketStore::TicketStore(const std::string& dataFolder) : m_path(dataFolder + fileName)
{
    try {
        open();
    } catch (...) {
        m_statements.clear();
        sqlite3_close(m_db);
        throw;
    }
}

// Looked for without opening it, which would drop the locks of a store this
// process has open on it (see cutShort).
bool TicketStore::existsIn(const std::string& dataFolder)
{
    return fileThere(dataFolder + fileName);
}

TicketStore::~TicketStore()
{
    m_statements.clear();
    sqlite3_close(m_db);
}

TicketStore::Statement& TicketStore::cached(const char* sql) const
{
    std::unique_ptr<Statement>& statement = m_statements[sql];
    if (!statement)
        statement = std::make_unique<Statement>(*this, sql);
    statement->reset();
    return *statement;
}

void TicketStore::open()
{
    const bool existed = fileThere(m_path);
    // An existing file is opened without leave to create, so a file that
    // goes away meanwhile is not silently replaced by an empty one.
    const int flags = SQLITE_OPEN_READWRITE | (existed ? 0 : SQLITE_OPEN_CREATE);
    int code = sqlite3_open_v2(m_path.c_str(), &m_db, flags, nullptr);
    if (code != SQLITE_OK)
        throw databaseError(m_path, m_db, code);
    if (existed && cutShort(m_db, m_path))
        throw databaseError(m_path, nullptr, SQLITE_CORRUPT);
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, busyTimeoutMilliseconds);

    // Read before anything is written: a damaged file or a newer schema is
    // refused here, untouched.
    int version = 0;
    {
        Statement read(*this, "PRAGMA user_version");
        if (read.step())
            version = static_cast<int>(read.integer(0));
    }
    if (version > schemaVersion)
        throw PelloraException("The tickets database is of a newer Pellora.",
                               m_path + "\nIt has version " + std::to_string(version) + "; this Pellora reads up to " +
                                   std::to_string(schemaVersion) +
                                   ". Pellora has not changed it. Use the newer Pellora, or move the file away and "
                                   "Pellora starts a new one.");
    execute(m_db, m_path, "PRAGMA foreign_keys = ON");
    // Read through the memory map: My Tickets reads every result at once.
    execute(m_db, m_path, "PRAGMA mmap_size = 268435456");
    useWriteAheadLog();
    if (version < schemaVersion)
        migrate(version);
}

// The write-ahead log lets readers go on while one process writes. Turning
// it on (once, when the database is new) needs the database to itself,
// which a process that opened it at the same moment may briefly hold.
void TicketStore::useWriteAheadLog()
{
    for (int waited = 0;; waited += 50) {
        Statement wal(*this, "PRAGMA journal_mode = WAL");
        try {
            if (wal.step() && wal.text(0) == "wal")
                return;
        } catch (const PelloraException&) {
            if (waited >= busyTimeoutMilliseconds)
                throw;
        }
        if (waited >= busyTimeoutMilliseconds)
            throw databaseError(m_path, nullptr, SQLITE_BUSY);
        sqlite3_sleep(50);
    }
}

void TicketStore::migrate(int fromVersion)
{
    WriteTransaction transaction(m_db, m_path);
    // Another process may have brought it up to date while this one waited.
    {
        Statement read(*this, "PRAGMA user_version");
        if (read.step())
            fromVersion = static_cast<int>(read.integer(0));
    }
    if (fromVersion >= schemaVersion)
        return;
    for (int version = fromVersion; version < schemaVersion; ++version)
        migrations[version](m_db, m_path);
    // PRAGMA takes no bound values; the number is the program's own constant.
    execute(m_db, m_path, ("PRAGMA user_version = " + std::to_string(schemaVersion)).c_str());
    transaction.commit();
}

// --- Tickets -------------------------------------------------------------

namespace {

void requireValidName(const std::string& name)
{
    if (name.find_first_not_of(' ') == std::string::npos)
        throw PelloraException("A ticket needs a name.", "Give it a name of your choosing.");
    // TAB and line ends are refused with the other control characters: the
    // export keeps one ticket to a line, its fields separated by TAB.
    if (printable(name, 200) != name)
        throw PelloraException("A ticket's name is plain text.",
                               "\"" + printable(name, 60) +
                                   "\" holds a control character or is longer than 200 characters.");
}

}  // namespace

void requireValidTicket(const KeptTicket& ticket)
{
    requireValidName(ticket.name);
    if (!ticket.format || !ticket.results)
        throw PelloraException("A ticket needs a game and the results it is checked against.", " ");
    if (ticket.draws < 1 || ticket.draws > mostTicketDraws)
        throw PelloraException("A ticket is in 1 to " + std::to_string(mostTicketDraws) + " draws.",
                               std::to_string(ticket.draws) + " draws were asked for.");
    if (ticket.firstDraw < 1)
        throw PelloraException("Invalid draw.", "A draw number is 1 or more.");
    const Result<Tickets> entries = readTicketText(*ticket.format, ticket.entries);
    if (entries->entryCount() == 0)
        throw PelloraException("A ticket needs at least one game.", " ");
    const int step = ticket.results->drawStep;
    for (int draw = ticket.firstDraw; draw <= ticket.lastDraw(); draw += step)
        requireFits(*ticket.format, *ticket.results, ticket.results->eraOf(draw), draw);
}

std::vector<KeptTicket> TicketStore::tickets() const
{
    std::vector<KeptTicket> found;
    Statement select(*this,
                     "SELECT id, name, format, results, entries, first_draw, draws, price, next_draw FROM tickets "
                     "ORDER BY name");
    while (select.step()) {
        KeptTicket ticket;
        ticket.id = select.integer(0);
        ticket.name = select.text(1);
        ticket.format = formatNamed(select.text(2));
        ticket.results = resultsGameNamed(select.text(3));
        if (!ticket.format || !ticket.results)
            throw databaseError(m_path, nullptr, SQLITE_CORRUPT);
        ticket.entries = select.text(4);
        ticket.firstDraw = static_cast<int>(select.integer(5));
        ticket.draws = static_cast<int>(select.integer(6));
        ticket.price = select.isNull(7) ? unknownAmount : select.integer(7);
        ticket.nextDraw = select.isNull(8) ? 0 : static_cast<int>(select.integer(8));
        found.push_back(std::move(ticket));
    }
    return found;
}

bool TicketStore::find(const std::string& name, KeptTicket& ticket) const
{
    for (KeptTicket& kept : tickets())
        if (kept.name == name) {
            ticket = std::move(kept);
            return true;
        }
    return false;
}

namespace {

PelloraException nameTaken(const std::string& name)
{
    return PelloraException("A ticket of this name is kept already.",
                            "\"" + printable(name) + "\": choose another name, or remove that ticket first.");
}

PelloraException noSuchTicket(const std::string& name)
{
    return PelloraException("No ticket of this name is kept.", "\"" + printable(name) + "\"");
}

}  // namespace

void TicketStore::insertTicket(KeptTicket& ticket)
{
    {
        Statement taken(*this, "SELECT 1 FROM tickets WHERE name = ?1");
        if (taken.bind(1, ticket.name).step())
            throw nameTaken(ticket.name);
    }
    Statement insert(*this,
                     "INSERT INTO tickets (name, format, results, entries, first_draw, draws, price, next_draw) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?5)");
    insert.bind(1, ticket.name)
        .bind(2, std::string(ticket.format->commandName))
        .bind(3, std::string(ticket.results->commandName))
        .bind(4, ticket.entries)
        .bind(5, ticket.firstDraw)
        .bind(6, ticket.draws);
    if (ticket.priced())
        insert.bind(7, ticket.price);
    else
        insert.bindNull(7);
    insert.run();
    ticket.id = sqlite3_last_insert_rowid(m_db);
    ticket.nextDraw = ticket.firstDraw;
}

void TicketStore::add(KeptTicket& ticket)
{
    requireValidTicket(ticket);
    // Kept in the words a person reads, whatever form they were given in.
    ticket.entries = ticketText(*readTicketText(*ticket.format, ticket.entries));
    WriteTransaction transaction(m_db, m_path);
    insertTicket(ticket);
    transaction.commit();
}

void TicketStore::rename(const std::string& from, const std::string& to)
{
    requireValidName(to);
    WriteTransaction transaction(m_db, m_path);
    if (from != to) {
        Statement taken(*this, "SELECT 1 FROM tickets WHERE name = ?1");
        if (taken.bind(1, to).step())
            throw nameTaken(to);
    }
    Statement update(*this, "UPDATE tickets SET name = ?2 WHERE name = ?1");
    update.bind(1, from).bind(2, to).run();
    if (sqlite3_changes(m_db) == 0)
        throw noSuchTicket(from);
    transaction.commit();
}

void TicketStore::remove(const std::string& name)
{
    WriteTransaction transaction(m_db, m_path);
    Statement remove(*this, "DELETE FROM tickets WHERE name = ?1");
    remove.bind(1, name).run();
    if (sqlite3_changes(m_db) == 0)
        throw noSuchTicket(name);
    transaction.commit();
}

// --- Results -------------------------------------------------------------

std::vector<TicketResult> TicketStore::selectResults(const char* where, long long ticketId) const
{
    std::string sql =
        "SELECT r.ticket, t.name, r.draw, r.date, r.status, r.games, r.won, r.complete, r.seen, "
        "w.entry, w.division, w.count, w.prize, w.amount "
        "FROM results r JOIN tickets t ON t.id = r.ticket "
        "LEFT JOIN wins w ON w.ticket = r.ticket AND w.draw = r.draw WHERE ";
    sql += where;
    sql += " ORDER BY r.ticket, r.draw, w.entry, w.division";
    Statement select(*this, sql.c_str());
    if (ticketId != 0)
        select.bind(1, ticketId);
    std::vector<TicketResult> found;
    while (select.step()) {
        const long long ticket = select.integer(0);
        const int draw = static_cast<int>(select.integer(2));
        if (found.empty() || found.back().ticketId != ticket || found.back().drawNumber != draw) {
            TicketResult result;
            result.ticketId = ticket;
            result.ticket = select.text(1);
            result.drawNumber = draw;
            result.date = Date(select.text(3).c_str());
            result.status = statusNamed(select.text(4));
            result.games = select.integer(5);
            result.won = select.integer(6);
            result.complete = select.integer(7) != 0;
            result.seen = select.integer(8) != 0;
            found.push_back(std::move(result));
        }
        if (!select.isNull(9))
            found.back().wins.push_back({static_cast<int>(select.integer(9)), static_cast<int>(select.integer(10)),
                                         select.integer(11), select.integer(12), select.integer(13)});
    }
    return found;
}

std::vector<TicketResult> TicketStore::results(long long ticketId) const
{
    return selectResults("r.ticket = ?1", ticketId);
}

std::vector<TicketResult> TicketStore::allResults() const
{
    return selectResults("1", 0);
}

std::vector<TicketResult> TicketStore::newResults() const
{
    return selectResults("r.seen = 0", 0);
}

void TicketStore::markSeen(const std::vector<TicketResult>& results)
{
    WriteTransaction transaction(m_db, m_path);
    Statement update(*this, "UPDATE results SET seen = 1 WHERE ticket = ?1 AND draw = ?2");
    for (const TicketResult& result : results)
        update.bind(1, result.ticketId).bind(2, result.drawNumber).run();
    transaction.commit();
}

void TicketStore::insertResult(const TicketResult& result)
{
    Statement& insert = cached("INSERT INTO results (ticket, draw, date, status, games, won, complete, seen) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT DO NOTHING");
    insert.bind(1, result.ticketId)
        .bind(2, result.drawNumber)
        .bind(3, yyyymmdd(result.date))
        .bind(4, std::string(statusName(result.status)))
        .bind(5, result.games)
        .bind(6, result.won)
        .bind(7, result.complete ? 1 : 0)
        .bind(8, result.seen ? 1 : 0)
        .run();
    if (sqlite3_changes(m_db) == 0)
        return;  // recorded already, by another process
    Statement& win = cached("INSERT INTO wins (ticket, draw, entry, division, count, prize, amount) "
                            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    for (const TicketWin& w : result.wins)
        win.bind(1, result.ticketId)
            .bind(2, result.drawNumber)
            .bind(3, w.entry)
            .bind(4, w.division)
            .bind(5, w.count)
            .bind(6, w.prize)
            .bind(7, w.amount)
            .run();
}

void TicketStore::updateNextDraw(long long ticketId)
{
    Statement& select = cached("SELECT first_draw, draws, results FROM tickets WHERE id = ?1");
    if (!select.bind(1, ticketId).step())
        return;
    const int first = static_cast<int>(select.integer(0));
    const int draws = static_cast<int>(select.integer(1));
    const ResultsGame* game = resultsGameNamed(select.text(2));
    select.reset();  // a statement left part-read would hold its snapshot
    const int step = game ? game->drawStep : 1;
    std::vector<int> recorded;
    Statement& drawsDone = cached("SELECT draw FROM results WHERE ticket = ?1 ORDER BY draw");
    drawsDone.bind(1, ticketId);
    while (drawsDone.step())
        recorded.push_back(static_cast<int>(drawsDone.integer(0)));
    int next = 0;
    for (int i = 0, draw = first; i < draws; ++i, draw += step)
        if (!std::binary_search(recorded.begin(), recorded.end(), draw)) {
            next = draw;
            break;
        }
    Statement& update = cached("UPDATE tickets SET next_draw = ?2 WHERE id = ?1");
    update.bind(1, ticketId);
    if (next == 0)
        update.bindNull(2);
    else
        update.bind(2, next);
    update.run();
}

namespace {

TicketResult resultOf(long long ticketId, const DrawOutcome& outcome)
{
    TicketResult result;
    result.ticketId = ticketId;
    result.drawNumber = outcome.drawNumber;
    result.date = outcome.date;
    result.status = outcome.status;
    result.games = outcome.games;
    result.won = outcome.won;
    for (const EntryWin& win : outcome.wins) {
        const bool known = outcome.prizeKnown(win.division);
        result.wins.push_back(
            {win.entry, win.division, win.count, known ? outcome.prize(win.division) : unknownAmount, outcome.amount(win)});
        if (!known)
            result.complete = false;
    }
    return result;
}

}  // namespace

int TicketStore::recordDraws(const KeptTicket& ticket, const Tickets& entries, const std::vector<StoredDraw>& draws)
{
    int recorded = 0;
    checkHistory(entries, draws, HistoryOptions(), [&](const DrawOutcome& outcome) {
        // A draw whose numbers the results file lacks waits for a download
        // that brings them.
        if (outcome.status == DrawStatus::Incomplete)
            return;
        insertResult(resultOf(ticket.id, outcome));
        ++recorded;
    });
    return recorded;
}

CheckRun TicketStore::checkTickets(const DrawHistory& history)
{
    CheckRun run;
    WriteTransaction transaction(m_db, m_path);
    Statement waiting(*this,
                      "SELECT id, format, entries, first_draw, draws, next_draw FROM tickets "
                      "WHERE results = ?1 AND next_draw IS NOT NULL AND next_draw <= ?2");
    for (const ResultsGame& game : resultsGames()) {
        const int latest = history.latestDrawNumber(game.resultIndex);
        if (latest == 0)
            continue;
        waiting.bind(1, std::string(game.commandName)).bind(2, latest);
        std::vector<KeptTicket> due;
        while (waiting.step()) {
            KeptTicket ticket;
            ticket.id = waiting.integer(0);
            ticket.format = formatNamed(waiting.text(1));
            ticket.results = &game;
            ticket.entries = waiting.text(2);
            ticket.firstDraw = static_cast<int>(waiting.integer(3));
            ticket.draws = static_cast<int>(waiting.integer(4));
            ticket.nextDraw = static_cast<int>(waiting.integer(5));
            if (ticket.format)
                due.push_back(std::move(ticket));
        }
        waiting.reset();
        if (!due.empty() && !history.storedFileOfGame(game.resultIndex).ok()) {
            run.notOfGame.push_back(&game);
            continue;
        }
        for (const KeptTicket& ticket : due) {
            std::vector<StoredDraw> draws;
            for (int draw = ticket.nextDraw; draw <= std::min(ticket.lastDraw(), latest); draw += game.drawStep) {
                StoredDraw stored;
                if (history.storedDraw(game.resultIndex, draw, stored))
                    draws.push_back(std::move(stored));
            }
            if (draws.empty())
                continue;
            const Result<Tickets> entries = readTicketText(*ticket.format, ticket.entries);
            run.recorded += recordDraws(ticket, *entries, draws);
            updateNextDraw(ticket.id);
        }
    }

    // Results recorded while a prize won was unknown, completed when the
    // results now hold it.
    struct Open {
        long long ticket;
        int draw;
        std::string format;
        std::string results;
        std::string entries;
        Cents won;
    };
    std::vector<Open> open;
    {
        Statement select(*this,
                         "SELECT r.ticket, r.draw, t.format, t.results, t.entries, r.won FROM results r "
                         "JOIN tickets t ON t.id = r.ticket WHERE r.complete = 0");
        while (select.step())
            open.push_back({select.integer(0), static_cast<int>(select.integer(1)), select.text(2), select.text(3),
                            select.text(4), select.integer(5)});
    }
    for (const Open& result : open) {
        const ResultsGame* game = resultsGameNamed(result.results);
        const TicketFormat* format = formatNamed(result.format);
        StoredDraw stored;
        if (!game || !format)
            continue;
        if (!history.storedFileOfGame(game->resultIndex).ok()) {
            if (std::find(run.notOfGame.begin(), run.notOfGame.end(), game) == run.notOfGame.end())
                run.notOfGame.push_back(game);
            continue;
        }
        if (!history.storedDraw(game->resultIndex, result.draw, stored))
            continue;
        const Result<Tickets> entries = readTicketText(*format, result.entries);
        DrawOutcome kept;
        checkHistory(*entries, {stored}, HistoryOptions(), [&kept](const DrawOutcome& outcome) { kept = outcome; });
        if (kept.status != DrawStatus::Checked)
            continue;
        const TicketResult fresh = resultOf(result.ticket, kept);
        if (!fresh.complete && fresh.won == result.won)
            continue;
        Statement forget(*this, "DELETE FROM results WHERE ticket = ?1 AND draw = ?2");
        forget.bind(1, result.ticket).bind(2, result.draw).run();
        // A prize that came in is news: the result is new again.
        insertResult(fresh);
        if (fresh.complete)
            ++run.completed;
    }
    transaction.commit();
    return run;
}

// --- Export and import ---------------------------------------------------

namespace {

const char* const exportHeading = "Pellora tickets\t1";

void appendFields(std::string& out, std::initializer_list<std::string> fields)
{
    bool first = true;
    for (const std::string& field : fields) {
        if (!first)
            out += '\t';
        out += field;
        first = false;
    }
    out += '\n';
}

std::vector<std::string> splitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

PelloraException notAnExport(int lineNumber, const std::string& why)
{
    return PelloraException("This is not an export of Pellora's tickets.",
                            "Line " + std::to_string(lineNumber) + ": " + why);
}

long long numberField(const std::string& text, int lineNumber)
{
    long long value = 0;
    if (!isWholeNumber(text, value))
        throw notAnExport(lineNumber, "\"" + printable(text, 40) + "\" is not a whole number.");
    return value;
}

}  // namespace

// Line 1 "Pellora tickets", TAB, the layout's version; then, for every
// ticket, its line, its entries and its results with their wins:
//   ticket  NAME FORMAT RESULTS FIRST-DRAW DRAWS PRICE-IN-CENTS-OR-EMPTY
//   entry   NAME ENTRY-AS-WRITTEN
//   result  NAME DRAW YYYYMMDD STATUS GAMES WON-IN-CENTS COMPLETE SEEN
//   win     NAME DRAW ENTRY DIVISION COUNT PRIZE-IN-CENTS AMOUNT-IN-CENTS
std::string TicketStore::exportText() const
{
    std::string out = std::string(exportHeading) + "\n";
    const std::vector<TicketResult> all = allResults();
    std::map<long long, std::vector<const TicketResult*>> byTicket;
    for (const TicketResult& result : all)
        byTicket[result.ticketId].push_back(&result);
    for (const KeptTicket& ticket : tickets()) {
        appendFields(out, {"ticket", ticket.name, ticket.format->commandName, ticket.results->commandName,
                           std::to_string(ticket.firstDraw), std::to_string(ticket.draws),
                           ticket.priced() ? std::to_string(ticket.price) : std::string()});
        std::istringstream lines(ticket.entries);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                appendFields(out, {"entry", ticket.name, line});
        for (const TicketResult* result : byTicket[ticket.id]) {
            appendFields(out, {"result", ticket.name, std::to_string(result->drawNumber), yyyymmdd(result->date),
                               statusName(result->status), std::to_string(result->games), std::to_string(result->won),
                               result->complete ? "1" : "0", result->seen ? "1" : "0"});
            for (const TicketWin& win : result->wins)
                appendFields(out, {"win", ticket.name, std::to_string(result->drawNumber), std::to_string(win.entry),
                                   std::to_string(win.division), std::to_string(win.count), std::to_string(win.prize),
                                   std::to_string(win.amount)});
        }
    }
    return out;
}

void TicketStore::importText(const std::string& text)
{
    struct Imported {
        KeptTicket ticket;
        std::vector<TicketResult> results;
    };
    std::vector<Imported> imported;
    std::map<std::string, std::size_t> byName;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 1;
    if (!std::getline(lines, line) || line.substr(0, line.find('\t')) != "Pellora tickets")
        throw notAnExport(1, "it does not start with \"Pellora tickets\".");
    if (splitFields(line).size() != 2 || numberField(splitFields(line)[1], 1) > 1)
        throw notAnExport(1, "an export of a newer Pellora.");
    auto ticketNamed = [&](const std::string& name) -> Imported& {
        const auto found = byName.find(name);
        if (found == byName.end())
            throw notAnExport(lineNumber, "no ticket \"" + printable(name) + "\" before it.");
        return imported[found->second];
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::vector<std::string> f = splitFields(line);
        const std::string& kind = f[0];
        if (kind == "ticket" && f.size() == 7) {
            if (byName.count(f[1]))
                throw notAnExport(lineNumber, "ticket \"" + printable(f[1]) + "\" comes twice.");
            Imported entry;
            entry.ticket.name = f[1];
            entry.ticket.format = formatNamed(f[2]);
            entry.ticket.results = resultsGameNamed(f[3]);
            if (!entry.ticket.format || !entry.ticket.results)
                throw notAnExport(lineNumber, "an unknown game.");
            entry.ticket.firstDraw = static_cast<int>(numberField(f[4], lineNumber));
            entry.ticket.draws = static_cast<int>(numberField(f[5], lineNumber));
            entry.ticket.price = f[6].empty() ? unknownAmount : numberField(f[6], lineNumber);
            byName[f[1]] = imported.size();
            imported.push_back(std::move(entry));
        } else if (kind == "entry" && f.size() == 3) {
            ticketNamed(f[1]).ticket.entries += f[2] + "\n";
        } else if (kind == "result" && f.size() == 9) {
            TicketResult result;
            result.drawNumber = static_cast<int>(numberField(f[2], lineNumber));
            result.date = Date(f[3].c_str());
            result.status = statusNamed(f[4]);
            result.games = numberField(f[5], lineNumber);
            result.won = numberField(f[6], lineNumber);
            result.complete = f[7] == "1";
            result.seen = f[8] == "1";
            ticketNamed(f[1]).results.push_back(std::move(result));
        } else if (kind == "win" && f.size() == 8) {
            Imported& owner = ticketNamed(f[1]);
            const int draw = static_cast<int>(numberField(f[2], lineNumber));
            if (owner.results.empty() || owner.results.back().drawNumber != draw)
                throw notAnExport(lineNumber, "a win without its draw's result before it.");
            owner.results.back().wins.push_back({static_cast<int>(numberField(f[3], lineNumber)),
                                                 static_cast<int>(numberField(f[4], lineNumber)),
                                                 numberField(f[5], lineNumber), numberField(f[6], lineNumber),
                                                 numberField(f[7], lineNumber)});
        } else {
            throw notAnExport(lineNumber, "\"" + printable(line, 60) + "\" is not a line of an export.");
        }
    }

    for (Imported& entry : imported) {
        requireValidTicket(entry.ticket);
        const int step = entry.ticket.results->drawStep;
        for (const TicketResult& result : entry.results)
            if (result.drawNumber < entry.ticket.firstDraw || result.drawNumber > entry.ticket.lastDraw() ||
                (result.drawNumber - entry.ticket.firstDraw) % step != 0)
                throw notAnExport(0, "a result of draw " + std::to_string(result.drawNumber) + " lies outside the draws of \"" +
                                         printable(entry.ticket.name) + "\".");
    }
    WriteTransaction transaction(m_db, m_path);
    for (Imported& entry : imported) {
        insertTicket(entry.ticket);
        for (TicketResult& result : entry.results) {
            result.ticketId = entry.ticket.id;
            insertResult(result);
        }
        updateNextDraw(entry.ticket.id);
    }
    transaction.commit();
}

// --- Texts for the player ------------------------------------------------

namespace {

// The next day after (or, with `direction` -1, before) `from` that `game`
// draws on in the era of `drawNumber`.
long nextDrawDay(const ResultsGame& game, int drawNumber, long from, int direction)
{
    const unsigned days = game.eraOf(drawNumber).drawDays;
    long day = from;
    for (int tries = 0; tries < 7; ++tries) {
        day += direction;
        if (days & (1u << weekdayOf(dateFromEpochDays(day))))
            return day;
    }
    return day;
}

}  // namespace

int nextDrawOf(const ResultsGame& game, const DrawHistory& history, const Date& today)
{
    const int latest = history.latestDrawNumber(game.resultIndex);
    const Date latestDate = history.drawDate(game.resultIndex, latest);
    if (latest == 0 || latestDate.isNull())
        throw PelloraException(std::string("No ") + game.title + " results are stored.",
                               std::string("Pellora works out the next draw from the latest one stored. Update the "
                                           "results first, or give the draw's number."));
    int next = latest + game.drawStep;
    const long todayDays = daysSinceEpoch(today);
    for (long day = nextDrawDay(game, next, daysSinceEpoch(latestDate), 1); day < todayDays;
         day = nextDrawDay(game, next, day, 1))
        next += game.drawStep;
    return next;
}

Date drawDateOf(const ResultsGame& game, const DrawHistory& history, int drawNumber)
{
    if (!history.storedFileOfGame(game.resultIndex).ok())
        return Date();
    const Date stored = history.drawDate(game.resultIndex, drawNumber);
    if (!stored.isNull())
        return stored;
    const int latest = history.latestDrawNumber(game.resultIndex);
    const Date latestDate = history.drawDate(game.resultIndex, latest);
    if (latest == 0 || latestDate.isNull())
        return Date();
    const int direction = drawNumber > latest ? 1 : -1;
    long day = daysSinceEpoch(latestDate);
    for (int draw = latest; draw != drawNumber && (draw - drawNumber) * direction < 0; draw += direction * game.drawStep)
        day = nextDrawDay(game, draw + direction * game.drawStep, day, direction);
    return dateFromEpochDays(day);
}

Cents totalWon(const std::vector<TicketResult>& results)
{
    Cents won = 0;
    for (const TicketResult& result : results)
        won += result.won;
    return won;
}

std::string ticketDraws(const KeptTicket& ticket, const DrawHistory& history)
{
    const std::string firstDate = dateWithWeekday(drawDateOf(*ticket.results, history, ticket.firstDraw));
    if (ticket.draws == 1)
        return std::to_string(ticket.firstDraw) + (firstDate.empty() ? "" : ", " + firstDate);
    const std::string lastDate = dateWithWeekday(drawDateOf(*ticket.results, history, ticket.lastDraw()));
    std::string text = std::to_string(ticket.firstDraw) + " to " + std::to_string(ticket.lastDraw());
    if (!firstDate.empty())
        text += ", " + firstDate + " to " + lastDate;
    return text;
}

std::string ticketStatus(const KeptTicket& ticket, const std::vector<TicketResult>& results,
                         const DrawHistory& history)
{
    const Cents won = totalWon(results);
    const bool prizePending =
        std::any_of(results.begin(), results.end(), [](const TicketResult& result) { return !result.complete; });
    const std::string pending = prizePending ? " (a prize not yet published)" : "";
    if (ticket.finished()) {
        std::string text = "finished: won " + dollarsText(won);
        if (ticket.priced())
            text += " of " + dollarsText(ticket.price) + " paid";
        return text + pending;
    }
    if (results.empty()) {
        const std::string date = dateWithWeekday(drawDateOf(*ticket.results, history, ticket.nextDraw));
        return "waiting for draw " + std::to_string(ticket.nextDraw) + (date.empty() ? "" : " on " + date);
    }
    return std::to_string(results.size()) + " of " + plural(ticket.draws, "draw", "draws") + " checked, won " +
           dollarsText(won) + pending;
}

std::string newResultsAnnouncement(const std::vector<TicketResult>& fresh)
{
    if (fresh.empty())
        return std::string();
    std::string text = "Your tickets: " + plural(static_cast<long long>(fresh.size()), "new result", "new results") + ".";
    const TicketResult* best = nullptr;
    for (const TicketResult& result : fresh)
        if (result.hasWins() && (!best || result.won > best->won))
            best = &result;
    if (!best)
        return text + " No wins.";
    text += " " + best->ticket + " won " + dollarsText(best->won) + " in draw " + std::to_string(best->drawNumber) + ".";
    if (!best->complete)
        text += " A prize is not yet published.";
    return text;
}

// One draw's result of a ticket, on lines of its own after the heading.
std::string ticketResultText(const TicketResult& result, bool withName)
{
    std::string text = withName ? result.ticket + ", draw " : "Draw ";
    text += std::to_string(result.drawNumber) + ", " + dateWithWeekday(result.date) + ": ";
    if (result.status == DrawStatus::OtherEra)
        return text + "not played (other rules)\n";
    if (!result.hasWins())
        return text + "no win\n";
    text += "won " + dollarsText(result.won) + (result.complete ? "" : " so far") + "\n";
    for (const TicketWin& win : result.wins)
        text += "  " + winText(win) + "\n";
    return text;
}
