// The player's kept tickets: a real SQLite database in a temporary folder,
// checked against real results files across the rule changes and against a
// results service on 127.0.0.1 with the real libcurl.

#include "history/TicketStore.h"

#include "base/PelloraException.h"
#include "history/DrawGate.h"
#include "history/DrawHistory.h"
#include "history/Freshness.h"
#include "history/HistoryText.h"
#include "tests/history/FakeResultsService.h"
#include "tests/support/FixedToday.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <sstream>

namespace {

const std::string eraResults = PELLORA_ERA_RESULTS;

const ResultsGame& game(const char* commandName)
{
    return *resultsGameNamed(commandName);
}

KeptTicket ticket(const std::string& name, const char* results, int firstDraw, int draws, const std::string& entries,
                  Cents price = unknownAmount)
{
    KeptTicket kept;
    kept.name = name;
    kept.format = &ticketFormat(Format::Tattslotto);
    kept.results = &game(results);
    kept.firstDraw = firstDraw;
    kept.draws = draws;
    kept.entries = entries;
    kept.price = price;
    return kept;
}

// Runs statements on a database file as another program would.
void runSql(const std::string& path, const std::string& statements)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first column of the first row of a query, as text.
std::string sqlValue(const std::string& path, const std::string& query)
{
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// The lines splitFileLines() takes apart, as one text again.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// A data folder holding the results files of every rule change.
class TicketStoreTest : public ::testing::Test {
protected:
    TicketStoreTest()
    {
        for (const ResultsGame& g : resultsGames())
            std::filesystem::copy_file(eraResults + g.fileName, folder.path() + g.fileName);
        history = DrawHistory::forReading(folder.path());
    }

    // Draw number, won in cents, and the wins as "entry:division:count:prize".
    static std::vector<std::string> shown(const std::vector<TicketResult>& results)
    {
        std::vector<std::string> lines;
        for (const TicketResult& result : results) {
            std::string line = std::to_string(result.drawNumber) + " " + dateWithWeekday(result.date) + " won " +
                               std::to_string(result.won);
            for (const TicketWin& win : result.wins)
                line += " " + std::to_string(win.entry) + ":" + std::to_string(win.division) + ":" +
                        std::to_string(win.count) + ":" + std::to_string(win.prize);
            if (!result.complete)
                line += " incomplete";
            lines.push_back(line);
        }
        return lines;
    }

    std::string dbPath() const { return folder.path() + TicketStore::fileName; }

    TempFolder folder;
    std::unique_ptr<DrawHistory> history;
};

}  // namespace

// Saturday draws go up by two; Division 6 is three winning numbers alone
// from draw 4093, one or two with both supplementaries before it.
TEST_F(TicketStoreTest, AMultiDrawTicketIsCheckedDrawByDrawByTheRulesOfEachEra)
{
    TicketStore store(folder.path());
    KeptTicket kept = ticket("Saturday syndicate", "tatts", 4089, 4,
                             "5 12 24 40 41 43\n"     // three winning numbers in 4093
                             "1 7 22 11 14 45\n"      // three and both supplementaries in 4089
                             "3 11 36 40 44 45\n"     // two and both supplementaries in 4091
                             "1 2 3 4 11 21\n",       // three alone in 4091: nothing before 4093
                             4500);
    store.add(kept, *history);
    EXPECT_EQ(ticketStatus(kept, {}, *history), "waiting for draw 4089 on Sat 26/Sep/2020");

    const CheckRun run = store.checkTickets(*history);
    EXPECT_EQ(run.recorded, 4);
    EXPECT_EQ(shown(store.results(kept.id)),
              (std::vector<std::string>{"4089 Sat 26/Sep/2020 won 5301 1:5:1:5301",
                                        "4091 Sat 3/Oct/2020 won 3886 2:6:1:3886",
                                        "4093 Sat 10/Oct/2020 won 3960 0:6:1:3960",
                                        "4095 Sat 17/Oct/2020 won 0"}));
    ASSERT_TRUE(store.find("Saturday syndicate", kept));
    EXPECT_TRUE(kept.finished());
    EXPECT_EQ(ticketStatus(kept, store.results(kept.id), *history), "finished: won $131.47 of $45.00 paid");
    EXPECT_EQ(ticketDraws(kept, *history), "4089 to 4095, Sat 26/Sep/2020 to Sat 17/Oct/2020");

    // Nothing is checked twice.
    EXPECT_EQ(store.checkTickets(*history).recorded, 0);
    EXPECT_EQ(store.allResults().size(), 4u);
}

// Monday & Wednesday Lotto became Weekday Windfall, with a Friday draw, at
// draw 4392; the numbering goes on.
TEST_F(TicketStoreTest, ATicketAcrossTheWeekdayChangeIsCheckedInBothAndItsDatesFollowTheDrawDays)
{
    TicketStore store(folder.path());
    KeptTicket kept = ticket("Weekday", "monwed", 4390, 4, "3 9 25 30 1 6\n");
    store.add(kept, *history);
    store.checkTickets(*history);
    EXPECT_EQ(shown(store.results(kept.id)),
              (std::vector<std::string>{"4390 Mon 13/May/2024 won 0", "4391 Wed 15/May/2024 won 0",
                                        "4392 Mon 20/May/2024 won 9037 0:4:1:9037", "4393 Wed 22/May/2024 won 0"}));

    // Past the last stored draw (4397, Fri 31/May/2024) on the new days.
    const ResultsGame& weekday = game("monwed");
    EXPECT_EQ(dateWithWeekday(drawDateOf(weekday, *history, 4398)), "Mon 3/Jun/2024");
    EXPECT_EQ(dateWithWeekday(drawDateOf(weekday, *history, 4400)), "Fri 7/Jun/2024");
    const std::pair<Date, int> nextCases[] = {
        {Date(31, 5, 2024), 4398},  // the latest draw's own day: the next is still to come
        {Date(6, 6, 2024), 4400},   // Monday's and Wednesday's draws have passed
        {Date(7, 6, 2024), 4400},   // today's draw is still to come
        {Date(8, 6, 2024), 4401},
    };
    for (const auto& c : nextCases)
        EXPECT_EQ(nextDrawOf(weekday, *history, c.first), c.second) << c.first;
    EXPECT_EQ(nextDrawOf(game("tatts"), *history, Date(24, 10, 2020)), 4097);
    EXPECT_EQ(nextDrawOf(game("tatts"), *history, Date(25, 10, 2020)), 4099);
}

TEST_F(TicketStoreTest, TicketsAreRefusedWhenTheyCannotBeKeptAsGiven)
{
    TicketStore store(folder.path());
    KeptTicket first = ticket("Mine", "tatts", 4095, 1, "1 2 3 4 5 6\n");
    store.add(first, *history);
    const std::pair<KeptTicket, const char*> cases[] = {
        {ticket("Mine", "tatts", 4097, 1, "1 2 3 4 5 6\n"), "A ticket of this name is kept already."},
        {ticket("", "tatts", 4097, 1, "1 2 3 4 5 6\n"), "A ticket needs a name."},
        {ticket("Two\tfields", "tatts", 4097, 1, "1 2 3 4 5 6\n"), "A ticket's name is plain text."},
        {ticket("Long", "tatts", 4097, 101, "1 2 3 4 5 6\n"), "A ticket is in 1 to 100 draws."},
        {ticket("Empty", "tatts", 4097, 1, "\n"), "A ticket needs at least one game."},
        {ticket("Bad", "tatts", 4097, 1, "1 2 3 4 5 77\n"), nullptr},
    };
    for (const auto& c : cases) {
        KeptTicket refused = c.first;
        try {
            store.add(refused, *history);
            ADD_FAILURE() << "kept " << c.first.name;
        } catch (const PelloraException& error) {
            if (c.second) {
                EXPECT_STREQ(error.what(), c.second) << c.first.name;
            }
        }
    }
    // Oz Lotto's tickets of 45 numbers were not played from draw 1474.
    KeptTicket oz = ticket("Oz", "ozlotto", 1472, 3, "1 2 3 4 5 6 7\n");
    oz.format = &ticketFormat(Format::OzLotto);
    EXPECT_THROW(store.add(oz, *history), PelloraException);
    EXPECT_EQ(store.tickets().size(), 1u);

    store.rename("Mine", "Ours");
    EXPECT_THROW(store.rename("Mine", "Again"), PelloraException);
    EXPECT_THROW(store.rename("Ours", "Bad\nname"), PelloraException);
    store.remove("Ours");
    EXPECT_THROW(store.remove("Ours"), PelloraException);
    EXPECT_TRUE(store.tickets().empty());
}

// A result is new until seen; a prize published late makes it new again.
TEST_F(TicketStoreTest, UnknownDividendsAreCompletedByALaterUpdateAndAnnouncedOnce)
{
    const std::string file = folder.path() + game("tatts").fileName;
    const std::string whole = readFile(file);
    std::string unpublished = whole;
    const std::string division6 = "\"$39.60\"";
    unpublished.replace(unpublished.find(division6), division6.size(), "\"TBA\"");
    writeFile(file, unpublished);
    history->reloadAll();

    TicketStore store(folder.path());
    KeptTicket kept = ticket("Late prize", "tatts", 4093, 1, "5 12 24 40 41 43\n");
    store.add(kept, *history);
    store.checkTickets(*history);
    EXPECT_EQ(shown(store.newResults()), (std::vector<std::string>{"4093 Sat 10/Oct/2020 won 0 0:6:1:-1 incomplete"}));
    EXPECT_EQ(newResultsAnnouncement(store.newResults()),
              "Your tickets: 1 new result. Late prize won $0.00 in draw 4093. A prize is not yet published.");
    store.markSeen(store.newResults());
    EXPECT_TRUE(store.newResults().empty());
    EXPECT_EQ(store.checkTickets(*history).completed, 0);
    EXPECT_TRUE(store.newResults().empty());

    writeFile(file, whole);
    history->reloadAll();
    EXPECT_EQ(store.checkTickets(*history).completed, 1);
    EXPECT_EQ(shown(store.newResults()), (std::vector<std::string>{"4093 Sat 10/Oct/2020 won 3960 0:6:1:3960"}));
    EXPECT_EQ(newResultsAnnouncement(store.newResults()),
              "Your tickets: 1 new result. Late prize won $39.60 in draw 4093.");
    store.markSeen(store.newResults());
    store.checkTickets(*history);
    EXPECT_TRUE(store.newResults().empty());
}

// Past the last stored draw the ticket waits; an update from the results
// service brings the draw, and the next check records it.
TEST_F(TicketStoreTest, ATicketPastTheLastStoredDrawWaitsAndIsCheckedAfterAnUpdate)
{
    FakeResultsService service;
    service.addAnswerDraws(std::string(PELLORA_SERVICE_ANSWERS) + "drawrange-TattsLotto-4089-4096.json");
    service.setLatest(game("tatts"), 4095);
    const std::string urls = folder.path() + "lottourls";
    writeFile(urls, "TATTS_GAME " + service.base() + "\n");
    DrawHistory updating(folder.path(), urls);

    TicketStore store(folder.path());
    KeptTicket kept = ticket("Saturday syndicate", "tatts", 4097, 2, "1 2 3 40 41 42\n", 1000);
    store.add(kept, *history);
    EXPECT_EQ(store.checkTickets(updating).recorded, 0);
    EXPECT_EQ(ticketStatus(kept, store.results(kept.id), updating), "waiting for draw 4097 on Sat 24/Oct/2020");

    service.setLatest(game("tatts"), 4097);
    service.setDraw("TattsLotto", 4097,
                    R"({"ProductId":"TattsLotto","DrawNumber":4097,"DrawDate":"2020-10-24T00:00:00",)"
                    R"("PrimaryNumbers":[1,2,3,30,31,32],"SecondaryNumbers":[33,34],"Dividends":[)"
                    R"({"Division":1,"BlocDividend":1000000.00},{"Division":2,"BlocDividend":25000.00},)"
                    R"({"Division":3,"BlocDividend":3000.00},{"Division":4,"BlocDividend":90.00},)"
                    R"({"Division":5,"BlocDividend":45.00},{"Division":6,"BlocDividend":94.29}]})");
    ASSERT_TRUE(updating.update(0).ok());
    updating.reloadAll();
    EXPECT_EQ(store.checkTickets(updating).recorded, 1);
    EXPECT_EQ(shown(store.results(kept.id)), (std::vector<std::string>{"4097 Sat 24/Oct/2020 won 9429 0:6:1:9429"}));
    ASSERT_TRUE(store.find("Saturday syndicate", kept));
    EXPECT_EQ(ticketStatus(kept, store.results(kept.id), updating), "1 of 2 draws checked, won $94.29");
    EXPECT_EQ(newResultsAnnouncement(store.newResults()),
              "Your tickets: 1 new result. Saturday syndicate won $94.29 in draw 4097.");
    store.markSeen(store.newResults());

    // An update that brings nothing new announces nothing.
    ASSERT_TRUE(updating.update(0).ok());
    updating.reloadAll();
    EXPECT_EQ(store.checkTickets(updating).recorded, 0);
    EXPECT_EQ(newResultsAnnouncement(store.newResults()), "");
}

// Another game's draws win nothing: a stored Saturday file holding Monday and
// Wednesday draws checks no Saturday ticket, which waits as it was kept;
// the tickets of other games are checked as ever, and nothing stored changes.
TEST_F(TicketStoreTest, AStoredFileOfAnotherGameChecksNoTicketOfTheGame)
{
    const std::string otherGame = readFile(eraResults + "MondayWednesdayLotto.csv");
    writeFile(folder.path() + "TattsLotto.csv", otherGame);
    history = DrawHistory::forReading(folder.path());
    ASSERT_FALSE(history->storedFileOfGame(game("tatts").resultIndex).ok());

    TicketStore store(folder.path());
    const char* const monday4395 = "4 5 27 36 39 41\n";  // the winning numbers of Monday draw 4395
    KeptTicket saturday = ticket("Saturday", "tatts", 4395, 2, monday4395);
    KeptTicket weekday = ticket("Weekday", "monwed", 4395, 1, monday4395);
    store.add(saturday, *history);
    store.add(weekday, *history);
    const CheckRun run = store.checkTickets(*history);
    EXPECT_EQ(run.recorded, 1);
    EXPECT_EQ(run.notOfGame, (std::vector<const ResultsGame*>{&game("tatts")}));
    EXPECT_TRUE(store.results(saturday.id).empty());
    EXPECT_EQ(shown(store.results(weekday.id)).size(), 1u);
    ASSERT_TRUE(store.find("Saturday", saturday));
    EXPECT_EQ(saturday.nextDraw, 4395);
    // Nor do its draws' days: no date is given rather than a Monday's.
    EXPECT_EQ(ticketStatus(saturday, {}, *history), "waiting for draw 4395");
    EXPECT_EQ(ticketDraws(saturday, *history), "4395 to 4397");
    EXPECT_EQ(readFile(folder.path() + "TattsLotto.csv"), otherGame);

    // The game's own file back, its tickets are checked again.
    std::filesystem::copy_file(eraResults + "TattsLotto.csv", folder.path() + "TattsLotto.csv",
                               std::filesystem::copy_options::overwrite_existing);
    history = DrawHistory::forReading(folder.path());
    KeptTicket own = ticket("Own", "tatts", 4093, 1, "5 12 24 40 41 43\n");
    store.add(own, *history);
    const CheckRun again = store.checkTickets(*history);
    EXPECT_TRUE(again.notOfGame.empty());
    EXPECT_EQ(again.recorded, 1);
}

TEST_F(TicketStoreTest, AnExportImportedIntoAnotherFolderGivesTheSameTicketsAndResults)
{
    std::string exported;
    {
        TicketStore store(folder.path());
        KeptTicket one = ticket("Saturday syndicate", "tatts", 4089, 4, "5 12 24 40 41 43\n1 7 22 11 14 45\n", 4500);
        KeptTicket two = ticket("Späti, \"the weekday one\"", "monwed", 4396, 3, "System 7: 3 9 25 30 1 6 44\n");
        KeptTicket three = ticket("Waiting", "tatts", 4101, 2, "1 2 3 4 5 6\n");
        for (KeptTicket* kept : {&one, &two, &three})
            store.add(*kept, *history);
        store.checkTickets(*history);
        store.markSeen(store.results(one.id));
        exported = store.exportText();
    }
    EXPECT_EQ(exported.substr(0, exported.find('\n')), "Pellora tickets\t1");

    TempFolder other;
    TicketStore copy(other.path());
    copy.importText(exported, *history);
    EXPECT_EQ(copy.exportText(), exported);
    EXPECT_EQ(copy.newResults().size(), 2u);  // Weekday's, not seen
    KeptTicket waiting;
    ASSERT_TRUE(copy.find("Waiting", waiting));
    EXPECT_EQ(waiting.nextDraw, 4101);

    // All or nothing: a name kept already refuses the whole file.
    EXPECT_THROW(copy.importText(exported, *history), PelloraException);
    EXPECT_EQ(copy.exportText(), exported);
    const char* const damaged[] = {
        "",
        "Pellora tickets\t2\n",
        "Pellora tickets\t1\nresult\tNobody\t4089\t20200926\tchecked\t1\t0\t1\t0\n",
        "Pellora tickets\t1\nticket\tX\ttatts\ttatts\tmany\t1\t\n",
    };
    TempFolder third;
    TicketStore empty(third.path());
    for (const char* text : damaged) {
        EXPECT_THROW(empty.importText(text, *history), PelloraException) << text;
        EXPECT_TRUE(empty.tickets().empty());
    }
}

// A database that cannot be read is said to be so, with what to do, and is
// never written.
TEST_F(TicketStoreTest, ADamagedOrNewerDatabaseIsRefusedAndLeftUntouched)
{
    {
        TicketStore store(folder.path());
        KeptTicket kept = ticket("Mine", "tatts", 4089, 4, "5 12 24 40 41 43\n");
        store.add(kept, *history);
        store.checkTickets(*history);
    }
    // Checkpointed and closed: the whole database is in the one file.
    const std::string whole = readFile(dbPath());
    ASSERT_GT(whole.size(), 4096u);

    std::string newer = whole;
    newer[60] = 0x7F;  // user_version, big-endian at offset 60
    const std::pair<std::string, const char*> cases[] = {
        {std::string(8192, '\x5A'), "The tickets database is damaged."},
        {whole.substr(0, whole.size() / 2), "The tickets database is damaged."},
        {newer, "The tickets database is of a newer Pellora."},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dbPath() + "-wal");
        std::filesystem::remove(dbPath() + "-shm");
        writeFile(dbPath(), c.first);
        try {
            TicketStore store(folder.path());
            ADD_FAILURE() << "opened " << c.second;
        } catch (const PelloraException& error) {
            EXPECT_STREQ(error.what(), c.second);
            const std::string detail = error.detail();
            EXPECT_NE(detail.find(dbPath()), std::string::npos) << detail;
            EXPECT_NE(detail.find("Pellora has not changed it."), std::string::npos) << detail;
        }
        EXPECT_EQ(readFile(dbPath()), c.first) << c.second;
    }
}

// A ticket is for a draw that can come: from the game's first draw, on its
// numbering, and at most a year past the latest draw stored, or past today
// when that is later (the catalogue's latest era when nothing is stored). A
// refused ticket is not kept.
TEST_F(TicketStoreTest, AFirstDrawMustBeOneTheGamesNumberingAndCalendarAllow)
{
    const FixedToday day("20201021");  // four days after Saturday draw 4095, the latest stored
    TempFolder empty;
    const std::unique_ptr<DrawHistory> nothingStored = DrawHistory::forReading(empty.path());
    const struct {
        const char* results;
        int draw;
        bool stored;          // against the folder of every era, or one with nothing stored
        const char* refusal;  // null when kept
    } cases[] = {
        {"tatts", 1, true, "There is no Saturday Lotto draw 1."},
        {"tatts", 100, true, "There is no Saturday Lotto draw 100."},
        {"tatts", 101, true, nullptr},  // the first draw known; one by one up to 233
        {"tatts", 102, true, nullptr},
        {"tatts", 4690, true, "There is no Saturday Lotto draw 4690."},
        {"tatts", 2147483600, true, "There is no Saturday Lotto draw 2147483600."},
        {"tatts", 4199, true, nullptr},  // Saturday 16 October 2021
        {"tatts", 4201, true, "Saturday Lotto draw 4201 is too far ahead."},
        {"tatts", 100000001, true, "Saturday Lotto draw 100000001 is too far ahead."},
        {"tatts", 2147483647, true, "Saturday Lotto draw 2147483647 is too far ahead."},
        // Stored up to Friday 31 May 2024, after today: a year past that.
        {"monwed", 4553, true, nullptr},
        {"monwed", 4554, true, "Weekday Windfall draw 4554 is too far ahead."},
        // Nothing stored: a year past today, counted from draw 1144 of 19 April 2018.
        {"powerball", 1327, false, nullptr},
        {"powerball", 1328, false, "Powerball draw 1328 is too far ahead."},
    };
    TicketStore store(folder.path());
    std::size_t kept = 0;
    for (const auto& c : cases) {
        KeptTicket asked = ticket(std::string(c.results) + " " + std::to_string(c.draw), c.results, c.draw, 1,
                                  "1 2 3 4 5 6\n");
        if (std::string(c.results) == "powerball") {
            asked.format = &ticketFormat(Format::Powerball2018);
            asked.entries = "1 2 3 4 5 6 7 8\n";
        }
        try {
            store.add(asked, c.stored ? *history : *nothingStored);
            EXPECT_EQ(c.refusal, nullptr) << "kept " << asked.name;
            ++kept;
        } catch (const PelloraException& error) {
            EXPECT_STREQ(error.what(), c.refusal ? c.refusal : "kept") << asked.name << ": " << error.detail();
        }
    }
    EXPECT_EQ(store.tickets().size(), kept);
}

// Tickets an earlier Pellora kept before the draws were bounded: their draw
// numbers reach past the largest int. Listed, shown and checked, they give
// no date rather than counting draw days for ever, and no sum wraps round.
TEST_F(TicketStoreTest, TicketsAnEarlierPelloraKeptAtTheEndOfTheDrawNumbersNeitherHangNorWrap)
{
    {
        TicketStore store(folder.path());
        KeptTicket kept = ticket("Mine", "tatts", 4093, 1, "5 12 24 40 41 43\n");
        store.add(kept, *history);
    }
    runSql(dbPath(), "INSERT INTO tickets (name, format, results, entries, first_draw, draws, next_draw) VALUES "
                     "('Far', 'tatts', 'tatts', '1 2 3 4 5 6\n', 2147483599, 100, 2147483599),"
                     "('Further', 'tatts', 'tatts', '1 2 3 4 5 6\n', 100000001, 1, 100000001);");
    TicketStore store(folder.path());
    EXPECT_EQ(store.checkTickets(*history).recorded, 1);
    KeptTicket far;
    ASSERT_TRUE(store.find("Far", far));
    EXPECT_EQ(far.lastDraw(), 2147483797LL);
    EXPECT_EQ(ticketDraws(far, *history), "2147483599 to 2147483797");
    EXPECT_EQ(ticketStatus(far, {}, *history), "waiting for draw 2147483599");
    KeptTicket further;
    ASSERT_TRUE(store.find("Further", further));
    EXPECT_EQ(ticketStatus(further, {}, *history), "waiting for draw 100000001");
    EXPECT_NE(store.exportText().find("ticket\tFar\ttatts\ttatts\t2147483599\t100\t\n"), std::string::npos);
    // What the totals add up never wraps round into a loss.
    TicketResult most;
    most.won = mostCents;
    EXPECT_EQ(totalWon({most, most}), mostCents);
}

namespace {

// An export of one ticket in Saturday draws 4093 and 4095, both stored, as
// the store writes it: a Division 6 win in 4093 and no win in 4095.
//   line 1  Pellora tickets  1
//   line 2  ticket  Mine  tatts  tatts  4093  2  (no price)
//   line 3  entry   Mine  5 12 24 40 41 43
//   line 4  entry   Mine  1 7 11 14 22 45
//   line 5  result  Mine  4093  20201010  checked  2  3960  1  0
//   line 6  win     Mine  4093  0  6  1  3960  3960
//   line 7  result  Mine  4095  20201017  checked  2  0  1  0
std::vector<std::string> soundExport(const std::string& folder, const DrawHistory& history)
{
    TicketStore store(folder);
    KeptTicket kept = ticket("Mine", "tatts", 4093, 2, "5 12 24 40 41 43\n1 7 22 11 14 45\n");
    store.add(kept, history);
    store.checkTickets(history);
    return splitFileLines(store.exportText());
}

}  // namespace

// An export is taken only whole: each field within its bounds, each result
// one the ticket can have, its amounts adding up, and what a stored draw
// gives. Any line out of place refuses all of it, naming the line, and
// nothing is kept.
TEST_F(TicketStoreTest, AnImportRefusesTheWholeExportForAnyLineOutOfPlace)
{
    const FixedToday day("20201021");
    TempFolder source;
    const std::vector<std::string> sound = soundExport(source.path(), *history);
    ASSERT_EQ(sound.size(), 7u) << joined(sound);
    ASSERT_EQ(sound[4], "result\tMine\t4093\t20201010\tchecked\t2\t3960\t1\t0");
    ASSERT_EQ(sound[5], "win\tMine\t4093\t0\t6\t1\t3960\t3960");
    const struct {
        int line;  // from 1: the line replaced, and the one the refusal names
        std::string text;
        std::string added = std::string();  // a line added at the end
    } forgeries[] = {
        {2, "ticket\tMine\ttatts\ttatts\t4294971387\t2\t"},  // not an int: it became draw 4091
        {2, "ticket\tMine\ttatts\ttatts\t4690\t2\t"},        // no Saturday draw
        {2, "ticket\tMine\ttatts\ttatts\t100000001\t2\t"},
        {2, "ticket\tMine\ttatts\ttatts\t4093\t2\t-500"},
        {2, "ticket\tMine\ttatts\ttatts\t4093\t0\t"},
        {5, "result\tMine\t4093\tGARBAGE\tchecked\t2\t3960\t1\t0"},
        {5, "result\tMine\t4093\t20201010\tchecked\t2\t9223372036854775807\t1\t0"},
        {5, "result\tMine\t4093\t20201010\tchecked\t2\t-9223372036854775808\t1\t0"},
        {5, "result\tMine\t4093\t20201010\tchecked\t2\t3960\t0\t0"},  // incomplete with every prize known
        {5, "result\tMine\t4093\t20201010\tchecked\t2\t3960\t1\tyes"},
        {6, "win\tMine\t4093\t0\t-7\t1\t3960\t3960"},
        {6, "win\tMine\t4093\t100000\t6\t1\t3960\t3960"},
        {6, "win\tMine\t4093\t0\t7\t1\t3960\t3960"},             // Saturday Lotto has six divisions
        {6, "win\tMine\t4093\t0\t6\t2\t3960\t7920"},             // a plain game wins once
        {6, "win\tMine\t4093\t0\t6\t1\t3960\t39600"},            // not its prize times its count
        {7, "result\tMine\t4097\t20201024\tchecked\t2\t0\t1\t0"},  // not one of its draws
        {7, "result\tMine\t4093\t20201010\tchecked\t2\t0\t1\t0"},  // the same draw twice
        {7, "result\tMine\t4095\t20991231\tchecked\t2\t0\t1\t0"},  // not drawn yet
        {7, "result\tMine\t4095\t20201003\tchecked\t2\t0\t1\t0"},  // before the draw before it
        {7, "result\tMine\t4095\t20201017\tchecked\t3\t0\t1\t0"},
        {7, "result\tMine\t4095\t20201017\tother era\t2\t0\t1\t0"},
        {7, "result\tMine\t4095\t20201017\tchecked\t2\t3000\t1\t0"},  // a sum of no wins
        // Sound in itself, but not what the stored draw 4095 gives.
        {7, "result\tMine\t4095\t20201017\tchecked\t2\t100000000\t1\t0",
         "win\tMine\t4095\t1\t1\t1\t100000000\t100000000"},
    };
    TempFolder target;
    TicketStore store(target.path());
    for (const auto& forged : forgeries) {
        std::vector<std::string> lines = sound;
        lines[static_cast<std::size_t>(forged.line - 1)] = forged.text;
        if (!forged.added.empty())
            lines.push_back(forged.added);
        try {
            store.importText(joined(lines), *history);
            ADD_FAILURE() << "imported " << forged.text;
        } catch (const PelloraException& error) {
            const std::string detail = error.detail();
            EXPECT_EQ(detail.rfind("Line " + std::to_string(forged.line) + ": ", 0), 0u)
                << forged.text << "\n" << error.what() << "\n" << detail;
        }
        EXPECT_TRUE(store.tickets().empty()) << forged.text;
    }
    store.importText(joined(sound), *history);
    EXPECT_EQ(splitFileLines(store.exportText()), sound);
}

// A result an import brings for a draw not stored yet stands until the draw
// is: then it is checked against it, and what the draw gives replaces what
// the export said, as a new result.
TEST_F(TicketStoreTest, AnImportedResultOfADrawNotYetStoredIsCheckedOnceTheDrawIs)
{
    const FixedToday day("20201021");
    const std::string forged = "Pellora tickets\t1\n"
                               "ticket\tAhead\ttatts\ttatts\t4097\t1\t\n"
                               "entry\tAhead\t1 2 3 40 41 42\n"
                               "result\tAhead\t4097\t20201024\tchecked\t1\t100000000\t1\t1\n"
                               "win\tAhead\t4097\t0\t1\t1\t100000000\t100000000\n";
    TicketStore store(folder.path());
    store.importText(forged, *history);
    EXPECT_EQ(shown(store.allResults()),
              (std::vector<std::string>{"4097 Sat 24/Oct/2020 won 100000000 0:1:1:100000000"}));
    EXPECT_TRUE(store.newResults().empty());

    // Draw 4097 comes in: three of the entry's numbers, Division 6.
    const std::string file = folder.path() + game("tatts").fileName;
    writeFile(file, readFile(file) +
                        "\"4097\",\"20201024\",\"1\",\"2\",\"3\",\"30\",\"31\",\"32\",\"33\",\"34\",\"$1,000,000.00\","
                        "\"$25,000.00\",\"$3,000.00\",\"$90.00\",\"$45.00\",\"$94.29\"\n");
    history->reloadAll();
    const CheckRun run = store.checkTickets(*history);
    EXPECT_EQ(run.corrected, 1);
    EXPECT_TRUE(run.changedAny());
    EXPECT_EQ(shown(store.newResults()), (std::vector<std::string>{"4097 Sat 24/Oct/2020 won 9429 0:6:1:9429"}));
    EXPECT_TRUE(store.anyUnannounced());
    // Checked once: nothing more changes.
    EXPECT_FALSE(store.checkTickets(*history).changedAny());
}

// A result is to be announced until a notification of it was shown or the
// player saw it; a prize that comes in later makes it news again.
TEST_F(TicketStoreTest, AResultIsAnnouncedOnlyOnceMarkedSoAndNewsAgainWhenItsPrizeComesIn)
{
    const std::string file = folder.path() + game("tatts").fileName;
    const std::string whole = readFile(file);
    std::string unpublished = whole;
    unpublished.replace(unpublished.find("\"$39.60\""), 8, "\"TBA\"");
    writeFile(file, unpublished);
    history->reloadAll();

    TicketStore store(folder.path());
    KeptTicket kept = ticket("Late prize", "tatts", 4093, 1, "5 12 24 40 41 43\n");
    store.add(kept, *history);
    EXPECT_FALSE(store.anyUnannounced());
    store.checkTickets(*history);
    EXPECT_TRUE(store.anyUnannounced());
    // A run that could not show it leaves it to be announced.
    EXPECT_TRUE(store.anyUnannounced());
    store.markAnnounced(store.newResults());
    EXPECT_FALSE(store.anyUnannounced());
    EXPECT_EQ(store.newResults().size(), 1u);  // still new: announced is not seen

    writeFile(file, whole);
    history->reloadAll();
    EXPECT_EQ(store.checkTickets(*history).completed, 1);
    EXPECT_TRUE(store.anyUnannounced());
    store.markSeen(store.newResults());
    EXPECT_FALSE(store.anyUnannounced());
}

// A database Pellora did not write, or whose tables have another shape, is
// refused by reading and writing alike, before anything is written: no
// table added, its version and journal mode as they were.
TEST_F(TicketStoreTest, ADatabaseOfAnotherProgramOrShapeIsRefusedAndLeftUntouched)
{
    const struct {
        const char* what;
        const char* statements;
    } cases[] = {
        {"another program's",
         "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes VALUES (1, 'x');"},
        {"only an index", "CREATE TABLE t (a); CREATE INDEX t_a ON t (a); DROP TABLE t; CREATE VIEW v AS SELECT 1;"},
        {"Pellora's version, no tables of it", "CREATE TABLE notes (a); PRAGMA user_version = 1;"},
        {"a tickets table of another shape",
         "CREATE TABLE tickets (id INTEGER PRIMARY KEY, name TEXT); CREATE TABLE results (a); "
         "CREATE TABLE wins (a); PRAGMA user_version = 2;"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dbPath());
        runSql(dbPath(), c.statements);
        const std::string before = readFile(dbPath());
        const std::string version = sqlValue(dbPath(), "PRAGMA user_version");
        for (const auto access : {TicketStore::Access::ReadWrite, TicketStore::Access::ReadOnly}) {
            try {
                TicketStore store(folder.path(), access);
                ADD_FAILURE() << "opened " << c.what;
            } catch (const PelloraException& error) {
                EXPECT_STREQ(error.what(), "This is not a tickets database of Pellora.") << c.what;
                EXPECT_NE(std::string(error.detail()).find("Pellora has not changed it."), std::string::npos);
            }
        }
        EXPECT_EQ(readFile(dbPath()), before) << c.what;
        EXPECT_EQ(sqlValue(dbPath(), "PRAGMA user_version"), version) << c.what;
        EXPECT_EQ(sqlValue(dbPath(), "PRAGMA journal_mode"), "delete") << c.what;
        EXPECT_FALSE(std::filesystem::exists(dbPath() + "-wal")) << c.what;
    }
}

// A database of the version before is read as it stands, untouched, and
// brought up to date the first time it is written; what it kept is kept,
// and what it had told is not told again.
TEST_F(TicketStoreTest, AnOlderDatabaseIsReadAsItIsAndBroughtUpToDateWhenWritten)
{
    {
        TicketStore store(folder.path());
        KeptTicket kept = ticket("Mine", "tatts", 4093, 2, "5 12 24 40 41 43\n");
        store.add(kept, *history);
        store.checkTickets(*history);
    }
    // As version 1 kept it.
    runSql(dbPath(), "DROP INDEX results_unverified; ALTER TABLE results DROP COLUMN announced; "
                     "ALTER TABLE results DROP COLUMN verified; PRAGMA user_version = 1; "
                     "PRAGMA journal_mode = DELETE;");
    const std::string before = readFile(dbPath());
    {
        const TicketStore reading(folder.path(), TicketStore::Access::ReadOnly);
        EXPECT_EQ(shown(reading.allResults()),
                  (std::vector<std::string>{"4093 Sat 10/Oct/2020 won 3960 0:6:1:3960", "4095 Sat 17/Oct/2020 won 0"}));
    }
    EXPECT_EQ(readFile(dbPath()), before);

    TicketStore store(folder.path());
    EXPECT_EQ(sqlValue(dbPath(), "PRAGMA user_version"), std::to_string(TicketStore::schemaVersion));
    EXPECT_EQ(store.newResults().size(), 2u);
    EXPECT_FALSE(store.anyUnannounced());
}

// Reading makes nothing: without a database there are no tickets, no file
// appears, and a change asked of a store opened for reading is refused
// rather than kept in memory and lost.
TEST_F(TicketStoreTest, ReadingWithoutADatabaseFindsNoTicketsAndMakesNoFile)
{
    TicketStore reading(folder.path(), TicketStore::Access::ReadOnly);
    EXPECT_TRUE(reading.tickets().empty());
    EXPECT_EQ(reading.exportText(), "Pellora tickets\t1\n");
    KeptTicket kept = ticket("Mine", "tatts", 4093, 1, "5 12 24 40 41 43\n");
    EXPECT_THROW(reading.add(kept, *history), PelloraException);
    EXPECT_TRUE(reading.tickets().empty());
    EXPECT_FALSE(std::filesystem::exists(dbPath()));
}
