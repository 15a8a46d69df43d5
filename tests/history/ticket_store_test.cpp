// The player's kept tickets: a real SQLite database in a temporary folder,
// checked against real results files across the rule changes and against a
// results service on 127.0.0.1 with the real libcurl.

#include "history/TicketStore.h"

#include "base/PelloraException.h"
#include "history/DrawHistory.h"
#include "history/Freshness.h"
#include "history/HistoryText.h"
#include "tests/history/FakeResultsService.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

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
        "Pellora tickets\t1\nticket\tX\ttattslotto\ttatts\tmany\t1\t\n",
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
