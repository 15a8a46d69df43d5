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
#include <bitset>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cctype>
#include <cstdint>
#include <cstring>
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
    // SQLite calls a write the disk refused for want of room SQLITE_FULL,
    // but a log or its index that could not grow an I/O error: the
    // system's own error tells them apart.
    const int systemError = db ? sqlite3_system_errno(db) : 0;
    if (primary == SQLITE_FULL ||
        (primary == SQLITE_IOERR && (systemError == ENOSPC || systemError == EDQUOT)))
        return PelloraException("The disk is full.",
                                path + "\nThere is no room left on the disk to write the tickets database. "
                                       "Nothing was changed: make room on the disk, then try again.");
    // A log that cannot be made beside the file says only that the file
    // could not be opened; the folder then says why.
    FileInfo folder;
    const bool folderReadOnly = primary == SQLITE_CANTOPEN && inspectFile(folderOf(path), folder).ok() &&
                                folder.exists && !folder.writable;
    if (primary == SQLITE_READONLY || folderReadOnly ||
        (primary == SQLITE_IOERR && (systemError == EROFS || systemError == EACCES)))
        return PelloraException("The tickets database cannot be written.",
                                path + "\nThe file or its folder is read-only. Nothing was changed. Reading "
                                       "the tickets (pellora-cli tickets list, show and export) still works.");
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

// The next day after (or, with `direction` -1, before) `from` that `game`
// draws on in the era of `drawNumber`.
long nextDrawDay(const ResultsGame& game, long long drawNumber, long from, int direction)
{
    const int era = static_cast<int>(std::min<long long>(std::max<long long>(drawNumber, 1), INT_MAX));
    const unsigned days = game.eraOf(era).drawDays;
    long day = from;
    for (int tries = 0; tries < 7; ++tries) {
        day += direction;
        if (days & (1u << weekdayOf(dateFromEpochDays(day))))
            return day;
    }
    return day;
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

// Version 2: whether a result has been announced in a notification, and
// whether it was checked here against its draw (not so for what an import
// brought before the draw was stored). The results kept before were told
// as they were recorded.
void addAnnouncedAndVerified(sqlite3* db, const std::string& path)
{
    execute(db, path,
            "ALTER TABLE results ADD COLUMN announced INTEGER NOT NULL DEFAULT 0;"
            "UPDATE results SET announced = 1;"
            "ALTER TABLE results ADD COLUMN verified INTEGER NOT NULL DEFAULT 1;"
            "CREATE INDEX results_unverified ON results (ticket) WHERE verified = 0;");
}

using Migration = void (*)(sqlite3* db, const std::string& path);
// Migration i takes the database from version i to version i + 1.
const Migration migrations[] = {createVersion1, addAnnouncedAndVerified};
static_assert(sizeof migrations / sizeof migrations[0] == TicketStore::schemaVersion,
              "one migration to every version");

// The rows of a query that takes at most one text, each row its columns as
// text: for the look at a database's schema, in the file or in memory.
std::vector<std::vector<std::string>> rowsOf(sqlite3* db, const std::string& path, const char* sql,
                                             const std::string* value = nullptr)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::vector<std::vector<std::string>> rows;
    if (code == SQLITE_OK && value)
        code = sqlite3_bind_text(statement, 1, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(statement);
        if (code != SQLITE_ROW)
            break;
        std::vector<std::string> row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const unsigned char* text = sqlite3_column_text(statement, column);
            row.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE)
        throw databaseError(path, db, code);
    return rows;
}

// How SQLite describes the columns of a table: each column's name, type,
// whether it may be NULL, its default and its place in the primary key.
// Empty when there is no such table.
std::string shapeOfTable(sqlite3* db, const std::string& path, const std::string& table)
{
    std::string shape;
    for (const std::vector<std::string>& column :
         rowsOf(db, path, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1) ORDER BY cid",
                &table)) {
        for (const std::string& field : column)
            shape += field + " ";
        shape += "\n";
    }
    return shape;
}

using TableShapes = std::vector<std::pair<std::string, std::string>>;  // table, shape

// The tables of each schema version, as its migrations make them in a
// database in memory: the schema is written once, in the migrations, and
// the shape a database must have is read from it.
const std::vector<TableShapes>& shapesOfVersions()
{
    static const std::vector<TableShapes> shapes = [] {
        std::vector<TableShapes> all(TicketStore::schemaVersion + 1);
        sqlite3* memory = nullptr;
        const std::string name = ":memory:";
        if (sqlite3_open(name.c_str(), &memory) != SQLITE_OK)
            throw databaseError(name, memory, SQLITE_NOMEM);
        try {
            for (int version = 1; version <= TicketStore::schemaVersion; ++version) {
                migrations[version - 1](memory, name);
                for (const std::vector<std::string>& table :
                     rowsOf(memory, name, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
                    all[static_cast<std::size_t>(version)].push_back(
                        {table[0], shapeOfTable(memory, name, table[0])});
            }
        } catch (...) {
            sqlite3_close(memory);
            throw;
        }
        sqlite3_close(memory);
        return all;
    }();
    return shapes;
}

PelloraException notPellorasDatabase(const std::string& path, const std::string& why)
{
    return PelloraException("This is not a tickets database of Pellora.",
                            path + "\nIt is an SQLite database, but " + why +
                                ". Pellora has not changed it. Move it away or give it another name, and Pellora "
                                "starts a new tickets database in its place.");
}

// A path as the path of an SQLite file address ("file:..."): every byte
// but the letters, digits, '/' and "-._~" written as %XX.
std::string addressPath(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string address;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::strchr("/-._~", c))
            address += c;
        else
            address += {'%', hex[byte >> 4], hex[byte & 0x0F]};
    }
    return address;
}

}  // namespace

const char* const TicketStore::fileName = "pellora.db";

TicketStore::TicketStore(const std::string& dataFolder, Access access) : m_path(dataFolder + fileName)
{
    try {
        open(access);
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

void TicketStore::open(Access access)
{
    if (access == Access::ReadOnly && !fileThere(m_path)) {
        // Nothing kept yet: a database without tickets, in memory, so that
        // reading makes no file.
        const int code = sqlite3_open(":memory:", &m_db);
        if (code != SQLITE_OK)
            throw databaseError(m_path, m_db, code);
        migrate(0);
        readOnly();
        return;
    }
    openFile(access, false);
    // In a folder Pellora may not write, SQLite cannot make the index of
    // the write-ahead log it reads through. With no log there, the file
    // holds the whole database, and is read as it stands.
    const bool unreadable = sqlite3_exec(m_db, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK;
    if (access == Access::ReadOnly && unreadable && sizeOf(m_path + "-wal") == 0) {
        sqlite3_close(m_db);
        m_db = nullptr;
        openFile(access, true);
    }

    // Read before anything is written: a damaged file, a newer schema or
    // another program's database is refused here, untouched.
    const int version = readSchemaVersion();
    execute(m_db, m_path, "PRAGMA foreign_keys = ON");
    // Read through the memory map: My Tickets reads every result at once.
    execute(m_db, m_path, "PRAGMA mmap_size = 268435456");
    if (access == Access::ReadOnly) {
        if (version < schemaVersion) {
            // An older database is read as this Pellora would bring it up
            // to date, in memory; the file stays as it is.
            readIntoMemory();
            migrate(version);
            readOnly();
        }
        return;
    }
    useWriteAheadLog();
    if (version < schemaVersion)
        migrate(version);
}

void TicketStore::openFile(Access access, bool immutable)
{
    const bool existed = fileThere(m_path);
    // An existing file is opened without leave to create, so a file that
    // goes away meanwhile is not silently replaced by an empty one.
    int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                           : SQLITE_OPEN_READWRITE | (existed ? 0 : SQLITE_OPEN_CREATE);
    std::string name = m_path;
    if (immutable) {
        flags |= SQLITE_OPEN_URI;
        name = "file:" + addressPath(m_path) + "?immutable=1";
    }
    const int code = sqlite3_open_v2(name.c_str(), &m_db, flags, nullptr);
    if (code != SQLITE_OK)
        throw databaseError(m_path, m_db, code);
    if (existed && cutShort(m_db, m_path))
        throw databaseError(m_path, nullptr, SQLITE_CORRUPT);
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, busyTimeoutMilliseconds);
}

// The version and the tables are read in one transaction, so that a
// database another Pellora is making at this moment is seen as it was
// before or after, never half made.
int TicketStore::readSchemaVersion()
{
    execute(m_db, m_path, "BEGIN");
    try {
        int version = 0;
        {
            Statement read(*this, "PRAGMA user_version");
            if (read.step())
                version = static_cast<int>(read.integer(0));
        }
        if (version > schemaVersion)
            throw PelloraException("The tickets database is of a newer Pellora.",
                                   m_path + "\nIt has version " + std::to_string(version) +
                                       "; this Pellora reads up to " + std::to_string(schemaVersion) +
                                       ". Pellora has not changed it. Use the newer Pellora, or move the file away "
                                       "and Pellora starts a new one.");
        requirePelloraShape(version);
        execute(m_db, m_path, "COMMIT");
        return version;
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// A database of version 0 is a new one only while it holds nothing; one of
// a version Pellora wrote holds Pellora's tables, each of the shape that
// version gives it. Tables of the player's own beside them do no harm.
void TicketStore::requirePelloraShape(int version)
{
    if (version < 0)
        throw notPellorasDatabase(m_path, "its schema version is " + std::to_string(version));
    if (version == 0) {
        const auto things = rowsOf(m_db, m_path,
                                   "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                   "ORDER BY name LIMIT 1");
        if (!things.empty())
            throw notPellorasDatabase(m_path, "it holds the " + things[0][0] + " \"" + printable(things[0][1], 60) +
                                                  "\" of another program and no tables of Pellora's");
        return;
    }
    for (const auto& table : shapesOfVersions()[static_cast<std::size_t>(version)]) {
        const std::string shape = shapeOfTable(m_db, m_path, table.first);
        if (shape.empty())
            throw notPellorasDatabase(m_path, "it has no table \"" + table.first + "\"");
        if (shape != table.second)
            throw notPellorasDatabase(m_path, "its table \"" + table.first + "\" has other columns than Pellora's");
    }
}

// A copy in memory takes no change either: what is written to it would be
// lost, so writing fails as it does on the file.
void TicketStore::readOnly()
{
    execute(m_db, m_path, "PRAGMA query_only = ON");
}

void TicketStore::readIntoMemory()
{
    sqlite3* memory = nullptr;
    int code = sqlite3_open(":memory:", &memory);
    if (code == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(memory, "main", m_db, "main");
        code = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(memory);
        const int finished = backup ? sqlite3_backup_finish(backup) : code;
        if (code == SQLITE_DONE)
            code = finished;
    }
    if (code != SQLITE_OK) {
        const PelloraException error = databaseError(m_path, memory, code);
        sqlite3_close(memory);
        throw error;
    }
    m_statements.clear();
    sqlite3_close(m_db);
    m_db = memory;
    sqlite3_extended_result_codes(m_db, 1);
    execute(m_db, m_path, "PRAGMA foreign_keys = ON");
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
    if (ticket.firstDraw < 1 || ticket.lastDraw() > INT_MAX)
        throw PelloraException("Invalid draw.", "A ticket's draws are numbered from 1 to " + std::to_string(INT_MAX) +
                                                    ".");
    if (ticket.price < unknownAmount)
        throw PelloraException("What a ticket cost is not negative.",
                               dollarsText(ticket.price) + " was given as its price.");
    const Result<Tickets> entries = readTicketText(*ticket.format, ticket.entries);
    if (entries->entryCount() == 0)
        throw PelloraException("A ticket needs at least one game.", " ");
    const int step = ticket.results->drawStep;
    for (long long draw = ticket.firstDraw; draw <= ticket.lastDraw(); draw += step)
        requireFits(*ticket.format, *ticket.results, ticket.results->eraOf(static_cast<int>(draw)),
                    static_cast<int>(draw));
}

namespace {

// The most draw days counted from the latest stored draw to work out the
// day of another: more than the draws of any game's history.
constexpr long long mostStepsToADate = 20000;

// A year and a day: a ticket may be bought for any draw of the coming year.
constexpr long daysOfTicketsAhead = 366;

// The latest draw whose day is known: the latest stored draw, when the
// stored file is the game's own; else the first draw of the latest era
// whose day the catalogue knows. False when neither is known.
bool latestKnownDraw(const ResultsGame& game, const DrawHistory& history, int& draw, Date& date)
{
    if (history.storedFileOfGame(game.resultIndex).ok()) {
        draw = history.latestDrawNumber(game.resultIndex);
        date = history.drawDate(game.resultIndex, draw);
        if (draw > 0 && !date.isNull())
            return true;
    }
    for (auto era = game.eras.rbegin(); era != game.eras.rend(); ++era)
        if (era->firstDate != 0) {
            draw = era->firstDraw;
            date = parseDate(std::to_string(era->firstDate));
            return !date.isNull();
        }
    return false;
}

}  // namespace

int highestTicketDraw(const ResultsGame& game, const DrawHistory& history, const Date& today)
{
    int draw = 0;
    Date date;
    if (!latestKnownDraw(game, history, draw, date))
        return INT_MAX;
    long day = daysSinceEpoch(date);
    const long last = std::max(day, daysSinceEpoch(today)) + daysOfTicketsAhead;
    // Counted a week at a time while the draws stay in one era, whose week
    // of draws repeats from a draw on one of its days (not a moved one),
    // then draw day by draw day.
    while (draw <= INT_MAX - game.drawStep) {
        const DrawEra& era = game.eraOf(draw + game.drawStep);
        const unsigned days = era.drawDays & EveryDay;
        const int perWeek = static_cast<int>(std::bitset<7>(days).count()) * game.drawStep;
        int nextEra = INT_MAX;
        for (const DrawEra& later : game.eras)
            if (later.firstDraw > draw)
                nextEra = std::min(nextEra, later.firstDraw);
        const bool onItsDay = (days & (1u << weekdayOf(dateFromEpochDays(day)))) != 0;
        if (perWeek > 0 && onItsDay && last - day >= 7 && draw < nextEra - perWeek) {
            draw += perWeek;
            day += 7;
            continue;
        }
        const long next = nextDrawDay(game, draw + game.drawStep, day, 1);
        if (next > last)
            break;
        draw += game.drawStep;
        day = next;
    }
    return draw;
}

namespace {

// The first draw of a ticket against the game's numbering, and against the
// last draw it may be in (highestTicketDraw).
void requireDrawUpTo(const ResultsGame& game, int drawNumber, int highest)
{
    const std::string draw = std::string(game.title) + " draw " + std::to_string(drawNumber);
    if (drawNumber < game.firstKnownDraw)
        throw PelloraException("There is no " + draw + ".",
                               std::string("The first ") + game.title + " draw was draw " +
                                   std::to_string(game.firstKnownDraw) + ".");
    const int offStep = drawNumber >= game.steppedFrom ? (drawNumber - game.steppedFrom) % game.drawStep : 0;
    if (offStep != 0)
        throw PelloraException("There is no " + draw + ".",
                               std::string("From draw ") + std::to_string(game.steppedFrom) + " the " + game.title +
                                   " draws go up by " + std::to_string(game.drawStep) + ": draws " +
                                   std::to_string(drawNumber - offStep) + " and " +
                                   std::to_string(static_cast<long long>(drawNumber) - offStep + game.drawStep) +
                                   " are two of them.");
    if (drawNumber > highest)
        throw PelloraException(draw + " is too far ahead.",
                               "A ticket is kept for draws up to a year ahead: up to " + std::string(game.title) +
                                   " draw " + std::to_string(highest) + ".");
}

}  // namespace

void requireTicketDraw(const ResultsGame& game, int drawNumber, const DrawHistory& history, const Date& today)
{
    requireDrawUpTo(game, drawNumber, highestTicketDraw(game, history, today));
}

std::vector<KeptTicket> TicketStore::selectTickets(const char* where, long long ticketId) const
{
    std::vector<KeptTicket> found;
    Statement select(*this, (std::string("SELECT id, name, format, results, entries, first_draw, draws, price, "
                                         "next_draw FROM tickets WHERE ") +
                             where + " ORDER BY name")
                                .c_str());
    if (ticketId != 0)
        select.bind(1, ticketId);
    while (select.step()) {
        KeptTicket ticket;
        ticket.id = select.integer(0);
        ticket.name = select.text(1);
        ticket.format = formatNamed(select.text(2));
        ticket.results = resultsGameNamed(select.text(3));
        if (!ticket.format || !ticket.results)
            throw databaseError(m_path, nullptr, SQLITE_CORRUPT);
        ticket.entries = select.text(4);
        // Pellora writes draw numbers of 1 and more that an int holds.
        const long long first = select.integer(5);
        const long long next = select.isNull(8) ? 0 : select.integer(8);
        if (first < 1 || first > INT_MAX || next < 0 || next > INT_MAX)
            throw databaseError(m_path, nullptr, SQLITE_CORRUPT);
        ticket.firstDraw = static_cast<int>(first);
        ticket.draws = static_cast<int>(select.integer(6));
        ticket.price = select.isNull(7) ? unknownAmount : select.integer(7);
        ticket.nextDraw = static_cast<int>(next);
        found.push_back(std::move(ticket));
    }
    return found;
}

std::vector<KeptTicket> TicketStore::tickets() const
{
    return selectTickets("1", 0);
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
    // Prepared once: an import keeps thousands.
    Statement& taken = cached("SELECT 1 FROM tickets WHERE name = ?1");
    const bool isTaken = taken.bind(1, ticket.name).step();
    taken.reset();
    if (isTaken)
        throw nameTaken(ticket.name);
    Statement& insert = cached("INSERT INTO tickets (name, format, results, entries, first_draw, draws, price, "
                               "next_draw) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?5)");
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

void TicketStore::add(KeptTicket& ticket, const DrawHistory& history)
{
    // The draw first: a draw that never comes is the first thing to say.
    if (ticket.results)
        requireTicketDraw(*ticket.results, ticket.firstDraw, history, today());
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
        "SELECT r.ticket, t.name, r.draw, r.date, r.status, r.games, r.won, r.complete, r.seen, r.verified, "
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
            result.verified = select.integer(9) != 0;
            found.push_back(std::move(result));
        }
        if (!select.isNull(10))
            found.back().wins.push_back({static_cast<int>(select.integer(10)), static_cast<int>(select.integer(11)),
                                         select.integer(12), select.integer(13), select.integer(14)});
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
    markResults("UPDATE results SET seen = 1 WHERE ticket = ?1 AND draw = ?2", results);
}

bool TicketStore::anyUnannounced() const
{
    Statement select(*this, "SELECT 1 FROM results WHERE seen = 0 AND announced = 0 LIMIT 1");
    return select.step();
}

void TicketStore::markAnnounced(const std::vector<TicketResult>& results)
{
    markResults("UPDATE results SET announced = 1 WHERE ticket = ?1 AND draw = ?2", results);
}

// Runs `update`, which takes a result's ticket and draw, for each of
// `results`, in one transaction.
void TicketStore::markResults(const char* update, const std::vector<TicketResult>& results)
{
    WriteTransaction transaction(m_db, m_path);
    Statement mark(*this, update);
    for (const TicketResult& result : results)
        mark.bind(1, result.ticketId).bind(2, result.drawNumber).run();
    transaction.commit();
}

void TicketStore::insertResult(const TicketResult& result, bool announced)
{
    Statement& insert =
        cached("INSERT INTO results (ticket, draw, date, status, games, won, complete, seen, announced, verified) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) ON CONFLICT DO NOTHING");
    insert.bind(1, result.ticketId)
        .bind(2, result.drawNumber)
        .bind(3, yyyymmdd(result.date))
        .bind(4, std::string(statusName(result.status)))
        .bind(5, result.games)
        .bind(6, result.won)
        .bind(7, result.complete ? 1 : 0)
        .bind(8, result.seen ? 1 : 0)
        .bind(9, announced ? 1 : 0)
        .bind(10, result.verified ? 1 : 0)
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

// The result recorded of the draw, and its wins, give way to `result`: new,
// not yet seen or announced.
void TicketStore::replaceResult(const TicketResult& result)
{
    Statement& forget = cached("DELETE FROM results WHERE ticket = ?1 AND draw = ?2");
    forget.bind(1, result.ticketId).bind(2, result.drawNumber).run();
    TicketResult fresh = result;
    fresh.seen = false;
    fresh.verified = true;
    insertResult(fresh);
}

void TicketStore::updateNextDraw(long long ticketId)
{
    Statement& select = cached("SELECT first_draw, draws, results FROM tickets WHERE id = ?1");
    if (!select.bind(1, ticketId).step())
        return;
    const long long first = select.integer(0);
    const int draws = static_cast<int>(select.integer(1));
    const ResultsGame* game = resultsGameNamed(select.text(2));
    select.reset();  // a statement left part-read would hold its snapshot
    const int step = game ? game->drawStep : 1;
    std::vector<long long> recorded;
    Statement& drawsDone = cached("SELECT draw FROM results WHERE ticket = ?1 ORDER BY draw");
    drawsDone.bind(1, ticketId);
    while (drawsDone.step())
        recorded.push_back(drawsDone.integer(0));
    long long next = 0;
    for (long long i = 0, draw = first; i < draws; ++i, draw += step)
        if (!std::binary_search(recorded.begin(), recorded.end(), draw)) {
            next = draw;
            break;
        }
    // No results file holds a draw past the largest int: such a draw is
    // never checked, and the ticket is done with the draws there can be.
    if (next > INT_MAX)
        next = 0;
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

// One stored draw checked as the draw of a ticket.
DrawOutcome outcomeOf(const Tickets& entries, const StoredDraw& draw)
{
    DrawOutcome kept;
    checkHistory(entries, {draw}, HistoryOptions(), [&kept](const DrawOutcome& outcome) { kept = outcome; });
    return kept;
}

// Whether two results of one draw say the same of what was played and won:
// the games, and each entry's wins in each division, whatever the prizes.
bool sameWins(const TicketResult& a, const TicketResult& b)
{
    if (a.status != b.status || a.games != b.games || a.wins.size() != b.wins.size())
        return false;
    for (std::size_t i = 0; i < a.wins.size(); ++i)
        if (a.wins[i].entry != b.wins[i].entry || a.wins[i].division != b.wins[i].division ||
            a.wins[i].count != b.wins[i].count)
            return false;
    return true;
}

// The same wins at the same prizes.
bool sameResult(const TicketResult& a, const TicketResult& b)
{
    if (!sameWins(a, b) || a.won != b.won || a.complete != b.complete)
        return false;
    for (std::size_t i = 0; i < a.wins.size(); ++i)
        if (a.wins[i].prize != b.wins[i].prize)
            return false;
    return true;
}

// A draw's result as checked here, where its stored dividends leave a prize
// unknown that the result recorded before knew: a known amount is never
// replaced by an unknown one.
TicketResult withKnownPrizes(TicketResult checked, const TicketResult& recorded)
{
    if (!sameWins(checked, recorded))
        return checked;
    bool pastLimit = false;
    checked.won = 0;
    checked.complete = true;
    for (std::size_t i = 0; i < checked.wins.size(); ++i) {
        TicketWin& win = checked.wins[i];
        if (win.prize < 0)
            win.prize = recorded.wins[i].prize;
        win.amount = win.prize < 0 ? 0 : timesCents(win.count, win.prize, pastLimit);
        checked.won = addCents(checked.won, win.amount, pastLimit);
        checked.complete = checked.complete && win.prize >= 0;
    }
    return checked;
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
            const long long last = std::min<long long>(ticket.lastDraw(), latest);
            for (long long draw = ticket.nextDraw; draw <= last; draw += game.drawStep) {
                StoredDraw stored;
                if (history.storedDraw(game.resultIndex, static_cast<int>(draw), stored))
                    draws.push_back(std::move(stored));
            }
            if (draws.empty())
                continue;
            const Result<Tickets> entries = readTicketText(*ticket.format, ticket.entries);
            run.recorded += recordDraws(ticket, *entries, draws);
            updateNextDraw(ticket.id);
        }
    }
    checkOpenResults(history, run);
    transaction.commit();
    return run;
}

// Results recorded while a prize won was unknown, completed when the results
// now hold it; and results an import brought before their draw was stored,
// checked against the draw now stored.
void TicketStore::checkOpenResults(const DrawHistory& history, CheckRun& run)
{
    // The tickets that have any, found through the partial indexes alone
    // rather than among every result: mostly there are none.
    std::vector<long long> holding;
    {
        Statement& select =
            cached("SELECT ticket FROM results WHERE complete = 0 UNION SELECT ticket FROM results WHERE verified = 0");
        while (select.step())
            holding.push_back(select.integer(0));
        select.reset();
    }
    std::vector<TicketResult> open;
    std::map<long long, KeptTicket> byId;
    for (const long long id : holding) {
        std::vector<KeptTicket> ticket = selectTickets("id = ?1", id);
        if (ticket.empty())
            continue;
        byId[id] = std::move(ticket.front());
        for (TicketResult& result : results(id))
            if (!result.complete || !result.verified)
                open.push_back(std::move(result));
    }
    for (const TicketResult& recorded : open) {
        const auto found = byId.find(recorded.ticketId);
        if (found == byId.end())
            continue;
        const KeptTicket& ticket = found->second;
        const ResultsGame& game = *ticket.results;
        if (!history.storedFileOfGame(game.resultIndex).ok()) {
            if (std::find(run.notOfGame.begin(), run.notOfGame.end(), &game) == run.notOfGame.end())
                run.notOfGame.push_back(&game);
            continue;
        }
        StoredDraw stored;
        if (!history.storedDraw(game.resultIndex, recorded.drawNumber, stored))
            continue;
        const DrawOutcome outcome = outcomeOf(*readTicketText(*ticket.format, ticket.entries), stored);
        if (outcome.status != DrawStatus::Checked)
            continue;
        const TicketResult checked = withKnownPrizes(resultOf(recorded.ticketId, outcome), recorded);
        if (sameResult(checked, recorded)) {
            if (!recorded.verified) {
                Statement& verified = cached("UPDATE results SET verified = 1 WHERE ticket = ?1 AND draw = ?2");
                verified.bind(1, recorded.ticketId).bind(2, recorded.drawNumber).run();
            }
            continue;
        }
        // A prize that came in, or a result the draw does not bear out, is
        // news: the result is new again.
        replaceResult(checked);
        if (!sameWins(checked, recorded))
            ++run.corrected;
        else if (checked.complete)
            ++run.completed;
    }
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

// A line of an export whose values cannot be: the whole export is refused.
PelloraException refusedLine(int lineNumber, const std::string& why)
{
    return PelloraException("This export cannot be imported.",
                            "Line " + std::to_string(lineNumber) + ": " + why + " Nothing was imported.");
}

long long numberField(const std::string& text, int lineNumber, long long lowest, long long highest)
{
    long long value = 0;
    if (!isWholeNumber(text, value) || value < lowest || value > highest)
        throw notAnExport(lineNumber, "\"" + printable(text, 40) + "\" is not a whole number from " +
                                          std::to_string(lowest) + " to " + std::to_string(highest) + ".");
    return value;
}

int intField(const std::string& text, int lineNumber, int lowest)
{
    return static_cast<int>(numberField(text, lineNumber, lowest, INT_MAX));
}

bool flagField(const std::string& text, int lineNumber)
{
    if (text != "0" && text != "1")
        throw notAnExport(lineNumber, "\"" + printable(text, 40) + "\" is neither 0 nor 1.");
    return text == "1";
}

// "no win", or each division won: "Division 6: 1 game of entry 1".
std::string winsText(const TicketResult& result)
{
    if (result.wins.empty())
        return "no win";
    std::string text;
    for (const TicketWin& win : result.wins)
        text += (text.empty() ? "" : "; ") + std::string("Division ") + std::to_string(win.division) + ": " +
                plural(win.count, "game", "games") + " of entry " + std::to_string(win.entry + 1);
    return text;
}

struct ImportedResult {
    TicketResult result;
    int line = 0;
    std::vector<int> winLines;  // the line of each win
    bool changed = false;       // by what its stored draw gives
};

struct ImportedTicket {
    KeptTicket ticket;
    int line = 0;
    std::vector<ImportedResult> results;
};

// A result of an export, against its ticket: one of the ticket's draws, in
// order, dated as a draw that has been drawn can be (by `today`: the later
// of the clock's day and the latest stored draw's, so that a clock set back
// condemns nothing), its games and wins those the ticket's entries can have
// in the draw's era, its amounts their prizes times their counts and its
// total their sum.
void requireSoundResult(const KeptTicket& ticket, const Tickets& entries, const ImportedResult& read,
                        const TicketResult* previous, const Date& today)
{
    const TicketResult& result = read.result;
    const int line = read.line;
    const ResultsGame& game = *ticket.results;
    const long long draw = result.drawNumber;
    const std::string name = "draw " + std::to_string(draw);
    if (draw < ticket.firstDraw || draw > ticket.lastDraw() || (draw - ticket.firstDraw) % game.drawStep != 0)
        throw refusedLine(line, name + " is not one of the draws of \"" + printable(ticket.name) + "\" (" +
                                    std::to_string(ticket.firstDraw) +
                                    (ticket.draws > 1 ? " to " + std::to_string(ticket.lastDraw()) : "") + ").");
    if (previous && draw == previous->drawNumber)
        throw refusedLine(line, name + " has a result already.");
    if (previous && draw < previous->drawNumber)
        throw refusedLine(line, "the result of " + name + " comes after that of the later draw " +
                                    std::to_string(previous->drawNumber) + ".");
    const long day = daysSinceEpoch(result.date);
    if (game.firstKnownDate != 0 && day < daysSinceEpoch(parseDate(std::to_string(game.firstKnownDate))))
        throw refusedLine(line, name + " is dated " + result.date.toString() + ", before the first " + game.title +
                                    " draw.");
    if (day > daysSinceEpoch(today) + 7)
        throw refusedLine(line, name + " is dated " + result.date.toString() + ", more than a week after today (" +
                                    today.toString() + "): it cannot have been drawn.");
    if (previous && day <= daysSinceEpoch(previous->date))
        throw refusedLine(line, name + " is dated " + result.date.toString() + ", no later than draw " +
                                    std::to_string(previous->drawNumber) + " before it.");
    const DrawEra& era = game.eraOf(result.drawNumber);
    if (result.status != DrawStatus::Checked || !era.divisions)
        throw refusedLine(line, name + " is said not to be checked, but the ticket's games were played in it.");
    const long long games = entries.gamesPerDraw(era.highestPowerball);
    if (result.games != games)
        throw refusedLine(line, "the ticket plays " + plural(games, "game", "games") + " in " + name + ", not " +
                                    std::to_string(result.games) + ".");
    bool pastLimit = false;
    Cents won = 0;
    bool complete = true;
    for (std::size_t i = 0; i < result.wins.size(); ++i) {
        const TicketWin& win = result.wins[i];
        const int winLine = read.winLines[i];
        const std::string what = "a win of " + name + " ";
        if (i > 0 && (win.entry < result.wins[i - 1].entry ||
                      (win.entry == result.wins[i - 1].entry && win.division <= result.wins[i - 1].division)))
            throw refusedLine(winLine, what + "comes twice or out of order.");
        if (win.entry >= entries.entryCount())
            throw refusedLine(winLine, what + "is of entry " + std::to_string(win.entry + 1) + "; the ticket has " +
                                           plural(entries.entryCount(), "entry", "entries") + ".");
        if (win.division > era.divisions->divisions())
            throw refusedLine(winLine, what + "is in Division " + std::to_string(win.division) + "; " + era.title +
                                           " has " + std::to_string(era.divisions->divisions()) + ".");
        const long long entryGames = gamesOf(*ticket.format, entries.entry(win.entry), era.highestPowerball);
        if (win.count > entryGames)
            throw refusedLine(winLine, what + "counts " + plural(win.count, "game", "games") + " of entry " +
                                           std::to_string(win.entry + 1) + ", which plays " +
                                           plural(entryGames, "game", "games") + ".");
        const Cents amount = win.prize < 0 ? 0 : timesCents(win.count, win.prize, pastLimit);
        if (win.amount != amount || pastLimit)
            throw refusedLine(winLine, what + "comes to " + dollarsText(win.amount) + ", not " +
                                           plural(win.count, "game", "games") + " at its prize of " +
                                           dollarsText(std::max<Cents>(win.prize, 0)) + ".");
        won = addCents(won, amount, pastLimit);
        complete = complete && win.prize >= 0;
    }
    if (result.won != won || pastLimit)
        throw refusedLine(line, "the result of " + name + " says " + dollarsText(result.won) +
                                    " was won, not the " + dollarsText(won) + " its wins add up to.");
    if (result.complete != complete)
        throw refusedLine(line, "the result of " + name + " is said to be " + (result.complete ? "" : "in") +
                                    "complete, but " + (complete ? "every" : "not every") + " prize is known.");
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

namespace {

// The tickets of an export as its lines give them, each field read within
// the bounds of its kind; nothing is judged against anything else yet.
std::vector<ImportedTicket> readExport(const std::string& text)
{
    std::vector<ImportedTicket> imported;
    std::map<std::string, std::size_t> byName;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 1;
    if (!std::getline(lines, line) || line.substr(0, line.find('\t')) != "Pellora tickets")
        throw notAnExport(1, "it does not start with \"Pellora tickets\".");
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (splitFields(line).size() != 2 || numberField(splitFields(line)[1], 1, 1, LLONG_MAX) > 1)
        throw notAnExport(1, "an export of a newer Pellora.");
    auto ticketNamed = [&](const std::string& name) -> ImportedTicket& {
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
            ImportedTicket entry;
            entry.line = lineNumber;
            entry.ticket.name = f[1];
            entry.ticket.format = formatNamed(f[2]);
            entry.ticket.results = resultsGameNamed(f[3]);
            if (!entry.ticket.format || !entry.ticket.results)
                throw notAnExport(lineNumber, "an unknown game.");
            entry.ticket.firstDraw = intField(f[4], lineNumber, 1);
            entry.ticket.draws = static_cast<int>(numberField(f[5], lineNumber, 1, mostTicketDraws));
            entry.ticket.price = f[6].empty() ? unknownAmount : numberField(f[6], lineNumber, 0, mostCents);
            byName[f[1]] = imported.size();
            imported.push_back(std::move(entry));
        } else if (kind == "entry" && f.size() == 3) {
            ticketNamed(f[1]).ticket.entries += f[2] + "\n";
        } else if (kind == "result" && f.size() == 9) {
            ImportedResult read;
            read.line = lineNumber;
            TicketResult& result = read.result;
            result.ticket = f[1];
            result.drawNumber = intField(f[2], lineNumber, 1);
            result.date = parseDate(f[3]);
            if (result.date.isNull() || f[3].size() != 8)
                throw notAnExport(lineNumber, "\"" + printable(f[3], 40) + "\" is not a day written YYYYMMDD.");
            result.status = statusNamed(f[4]);
            result.games = numberField(f[5], lineNumber, 0, LLONG_MAX);
            result.won = numberField(f[6], lineNumber, 0, mostCents);
            result.complete = flagField(f[7], lineNumber);
            result.seen = flagField(f[8], lineNumber);
            ticketNamed(f[1]).results.push_back(std::move(read));
        } else if (kind == "win" && f.size() == 8) {
            ImportedTicket& owner = ticketNamed(f[1]);
            const int draw = intField(f[2], lineNumber, 1);
            if (owner.results.empty() || owner.results.back().result.drawNumber != draw)
                throw notAnExport(lineNumber, "a win without its draw's result before it.");
            owner.results.back().winLines.push_back(lineNumber);
            owner.results.back().result.wins.push_back(
                {intField(f[3], lineNumber, 0), intField(f[4], lineNumber, 1),
                 numberField(f[5], lineNumber, 1, LLONG_MAX), numberField(f[6], lineNumber, unknownAmount, mostCents),
                 numberField(f[7], lineNumber, 0, mostCents)});
        } else {
            throw notAnExport(lineNumber, "\"" + printable(line, 60) + "\" is not a line of an export.");
        }
    }
    return imported;
}

}  // namespace

void TicketStore::importText(const std::string& text, const DrawHistory& history)
{
    std::vector<ImportedTicket> imported = readExport(text);
    const Date now = today();
    std::map<const ResultsGame*, int> highest;  // worked out once a game
    for (ImportedTicket& entry : imported) {
        KeptTicket& ticket = entry.ticket;
        try {
            auto last = highest.find(ticket.results);
            if (last == highest.end())
                last = highest.emplace(ticket.results, highestTicketDraw(*ticket.results, history, now)).first;
            requireDrawUpTo(*ticket.results, ticket.firstDraw, last->second);
            requireValidTicket(ticket);
        } catch (const PelloraException& error) {
            throw refusedLine(entry.line, std::string(error.what()) + " " + error.detail());
        }
        // Kept in the words a person reads, as add() keeps them.
        const Result<Tickets> entries = readTicketText(*ticket.format, ticket.entries);
        ticket.entries = ticketText(*entries);
        const ResultsGame& game = *ticket.results;
        const bool ofGame = history.storedFileOfGame(game.resultIndex).ok();
        const Date latest = ofGame ? history.drawDate(game.resultIndex, history.latestDrawNumber(game.resultIndex))
                                   : Date();
        const Date drawnBy = !latest.isNull() && daysSinceEpoch(latest) > daysSinceEpoch(now) ? latest : now;
        const TicketResult* previous = nullptr;
        for (ImportedResult& read : entry.results) {
            requireSoundResult(ticket, *entries, read, previous, drawnBy);
            previous = &read.result;
            // What the stored draw gives decides; a draw not stored yet is
            // checked once it is.
            StoredDraw stored;
            read.result.verified = false;
            if (!ofGame || !history.storedDraw(game.resultIndex, read.result.drawNumber, stored))
                continue;
            const DrawOutcome outcome = outcomeOf(*entries, stored);
            if (outcome.status != DrawStatus::Checked)
                continue;
            TicketResult checked = withKnownPrizes(resultOf(0, outcome), read.result);
            if (!sameWins(checked, read.result))
                throw refusedLine(read.line, "the result of draw " + std::to_string(read.result.drawNumber) +
                                                 " is not what the stored draw gives: the export says " +
                                                 winsText(read.result) + ", the stored draw gives " +
                                                 winsText(checked) + ".");
            checked.ticket = read.result.ticket;
            read.changed = !sameResult(checked, read.result);
            checked.seen = read.result.seen && !read.changed;
            read.result = checked;
        }
    }
    WriteTransaction transaction(m_db, m_path);
    for (ImportedTicket& entry : imported) {
        insertTicket(entry.ticket);
        for (ImportedResult& read : entry.results) {
            read.result.ticketId = entry.ticket.id;
            // Told where it was recorded, unless the stored draw changed it.
            insertResult(read.result, !read.changed);
        }
        updateNextDraw(entry.ticket.id);
    }
    transaction.commit();
}

// --- Texts for the player ------------------------------------------------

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

Date drawDateOf(const ResultsGame& game, const DrawHistory& history, long long drawNumber)
{
    if (!history.storedFileOfGame(game.resultIndex).ok() || drawNumber < game.firstKnownDraw ||
        drawNumber > INT_MAX)
        return Date();
    const Date stored = history.drawDate(game.resultIndex, static_cast<int>(drawNumber));
    if (!stored.isNull())
        return stored;
    const int latest = history.latestDrawNumber(game.resultIndex);
    const Date latestDate = history.drawDate(game.resultIndex, latest);
    if (latest == 0 || latestDate.isNull())
        return Date();
    // Worked out draw day by draw day, for the draws of real tickets: a
    // ticket an earlier Pellora kept for a draw far beyond them gets none.
    const long long steps = (drawNumber > latest ? drawNumber - latest : latest - drawNumber) / game.drawStep;
    if (steps > mostStepsToADate)
        return Date();
    const int direction = drawNumber > latest ? 1 : -1;
    long day = daysSinceEpoch(latestDate);
    for (long long step = 0; step < steps; ++step)
        day = nextDrawDay(game, latest + direction * (step + 1) * game.drawStep, day, direction);
    return dateFromEpochDays(day);
}

Cents totalWon(const std::vector<TicketResult>& results)
{
    bool pastLimit = false;
    Cents won = 0;
    for (const TicketResult& result : results)
        won = addCents(won, std::max<Cents>(result.won, 0), pastLimit);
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
