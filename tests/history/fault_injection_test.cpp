// Every path that writes a file the player keeps, run with each of its file
// calls failing in turn (a write, the flush, the rename, the lock): the
// stored file stays byte for byte, no temporary file is left beside it, and
// the failure names the system's reason. The calls fail through the
// fault-injecting file system, so no small disk has to be mounted.

#include "base/PelloraException.h"
#include "games/GameFile.h"
#include "games/LottostrikeGame.h"
#include "games/OzlottoGame.h"
#include "games/PowerballGame.h"
#include "games/SetforlifeGame.h"
#include "games/TattslottoGame.h"
#include "games/TicketFile.h"
#include "history/DataFolder.h"
#include "history/Download.h"
#include "history/DrawHistory.h"
#include "history/ResultsService.h"
#include "tests/history/FakeResultsService.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const ResultsGame& game(const char* commandName)
{
    return *resultsGameNamed(commandName);
}

// The detail of what `write` threw; empty when it threw nothing.
std::string thrown(const std::function<void()>& write)
{
    try {
        write();
    } catch (const PelloraException& error) {
        return std::string(error.what()) + "\n" + error.detail();
    }
    return std::string();
}

class FaultInjection : public ::testing::Test {
protected:
    // Runs `write`, which replaces `path` (holding `old` before each run)
    // and answers its failure for the player (empty on success), once as it
    // is and then once with each of its file calls failing. Each failed run
    // must fail with the system's reason and keep `path` and its folder as
    // they were; the clean run must change the file.
    void failEachCall(const std::string& path, const std::string& old, const std::function<std::string()>& write)
    {
        writeFile(path, old);
        const std::vector<std::string> before = folderEntries(folderOf(path));
        faults.failCall(0);
        ASSERT_EQ(write(), "") << "the clean run failed";
        const std::vector<FaultyFileSystem::Call> calls = faults.calls();
        ASSERT_GE(calls.size(), 3u) << "no write, flush and rename seen";
        EXPECT_NE(readFile(path), old) << "the clean run changed nothing";

        for (std::size_t n = 1; n <= calls.size(); ++n) {
            const FaultyFileSystem::Call call = calls[n - 1];
            SCOPED_TRACE("call " + std::to_string(n) + " of " + std::to_string(calls.size()) + ", a " +
                         FaultyFileSystem::name(call));
            writeFile(path, old);
            faults.failCall(static_cast<int>(n));
            const std::string failure = write();
            EXPECT_TRUE(faults.failed());
            EXPECT_NE(failure.find(FaultyFileSystem::reason(call)), std::string::npos) << failure;
            EXPECT_EQ(readFile(path), old);
            EXPECT_EQ(folderEntries(folderOf(path)), before);
        }
        faults.failCall(0);
    }

    TempFolder folder;
    FaultyFileSystem faults;
};

const std::string oldGames = "TATTS_GAME\n1\n1\t2\t3\t4\t5\t6\n";

}  // namespace

TEST_F(FaultInjection, SavingGamesOfEveryLottery)
{
    const struct {
        const char* name;
        std::function<std::unique_ptr<LottoGame>()> make;
    } lotteries[] = {
        {"Tattslotto", [] { return std::make_unique<tattslottoGame>(3000); }},
        {"Oz Lotto", [] { return std::make_unique<ozlottoGame>(3000); }},
        {"Powerball", [] { return std::make_unique<powerballGame>(3000, true); }},
        {"Lotto Strike", [] { return std::make_unique<lottostrikeGame>(3000); }},
        {"Set For Life", [] { return std::make_unique<setforlifeGame>(3000); }},
    };
    const std::string file = folder.path() + "games.tatts";
    for (const auto& lottery : lotteries) {
        SCOPED_TRACE(lottery.name);
        const std::unique_ptr<LottoGame> games = lottery.make();
        failEachCall(file, oldGames, [&] {
            const std::string failure = thrown([&] { games->saveToFile(file); });
            if (!failure.empty()) {
                EXPECT_EQ(failure.rfind("Could not save file\n" + file + "\n", 0), 0u) << failure;
            }
            return failure;
        });
    }
}

// A ticket file, and a report written a piece at a time as the Tickets
// window writes its check of a million games.
TEST_F(FaultInjection, SavingTicketsAndReportsWrittenInPieces)
{
    Tickets tickets(*formatWithTag("TATTS_GAME"));
    TicketEntry system;
    system.numbers = {1, 2, 3, 4, 5, 6, 7, 8};
    tickets.add(system);
    TicketEntry game;
    game.numbers = {3, 11, 19, 27, 38, 44};
    tickets.add(game);
    const std::string ticketFile = folder.path() + "tickets.tatts";
    failEachCall(ticketFile, oldGames, [&] { return thrown([&] { saveTickets(tickets, ticketFile); }); });

    const std::string report = folder.path() + "report.txt";
    failEachCall(report, "the last report\n", [&] {
        return thrown([&] {
            FileReplacement file(report, "Could not write file");
            for (int piece = 0; piece < 4; ++piece)
                file.write("Draw " + std::to_string(piece) + ": no division won\n");
            file.commit();
        });
    });
}

TEST_F(FaultInjection, UpdatingFromTheResultsService)
{
    FakeResultsService service;
    const ResultsGame& oz = game("ozlotto");
    service.setLatest(oz, 700);
    const std::string stored = folder.path() + oz.fileName;
    const std::string old = "Draw Number, Draw Date\n\"609\",\"20051018\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\","
                            "\"8\",\"9\",\"$1.00\"\n";
    failEachCall(stored, old, [&] {
        return updateFromService(oz, service.base(), stored, nullptr, nullptr).status.reason();
    });
}

// A stored file that is not of its game (Saturday draws in the Oz Lotto
// file) is kept beside it as ".damaged" while the complete history replaces
// it; a failure at any step keeps it as it was and leaves no copy.
TEST_F(FaultInjection, ReplacingAStoredFileOfAnotherGameFromTheResultsService)
{
    FakeResultsService service;
    const ResultsGame& oz = game("ozlotto");
    service.setLatest(oz, 650);
    const std::string stored = folder.path() + oz.fileName;
    const std::string old = "Draw Number, Draw Date\n"
                            "\"3647\",\"20160702\",\"5\",\"20\",\"16\",\"41\",\"12\",\"31\",\"10\",\"29\"\n"
                            "\"4089\",\"20200926\",\"1\",\"7\",\"22\",\"28\",\"36\",\"42\",\"11\",\"14\"\n";
    failEachCall(stored, old, [&] {
        std::remove((stored + ".damaged").c_str());
        const ServiceUpdate update = updateFromService(oz, service.base(), stored, nullptr, nullptr);
        if (update.ok()) {
            EXPECT_EQ(readFile(stored + ".damaged"), old);
            EXPECT_EQ(update.fetched, 650 - 609 + 1);
        }
        return update.status.reason();
    });
}

TEST_F(FaultInjection, DownloadingAResultsFile)
{
    TestHttpServer server;
    const std::string file =
        "Draw Number, Draw Date (yyyymmdd), Winning Number 1, 2, 3, 4, 5, 6, 7, Supplementary 1, 2, Division 1\n"
        "\"1221\",\"20170711\",\"30\",\"40\",\"37\",\"39\",\"36\",\"4\",\"22\",\"35\",\"14\",\"$0.00\"\n"
        "\"1222\",\"20170718\",\"2\",\"45\",\"29\",\"7\",\"23\",\"19\",\"21\",\"37\",\"43\",\"$16,666,666.67\"\n";
    server.setReply({TestHttpServer::Behaviour::Answer, 200, file, ""});
    const std::string stored = folder.path() + "OzLotto.csv";
    failEachCall(stored, file.substr(0, file.rfind("\"1222\"")), [&] {
        return fetchResultsFile(game("ozlotto"), server.url("/OzLotto.csv"), stored, nullptr, nullptr).reason();
    });
}

TEST_F(FaultInjection, ImportingAResultsFile)
{
    const std::string data = folder.path() + "data/";
    ASSERT_TRUE(makeFolder(data).ok());
    const std::unique_ptr<DrawHistory> store = DrawHistory::forReading(data);
    const std::string offered = folder.path() + "offered.csv";
    writeFile(offered, "Draw Number, Draw Date\n\"1222\",\"20170718\",\"2\",\"45\",\"29\",\"7\",\"23\",\"19\","
                       "\"21\",\"37\",\"43\",\"$16,666,666.67\"\n");
    const std::string old = "Draw Number, Draw Date\n\"1221\",\"20170711\",\"30\",\"40\",\"37\",\"39\",\"36\",\"4\","
                            "\"22\",\"35\",\"14\",\"$0.00\"\n";
    failEachCall(data + "OzLotto.csv", old, [&] { return store->importFile(1, offered).status.reason(); });
}

// The lock that keeps two updates of one folder apart: when it cannot be
// taken the update does not start, and says why.
TEST_F(FaultInjection, TheUpdateLockThatCannotBeTakenStopsTheUpdate)
{
    FileLock lock;
    faults.failCall(1);
    const std::string failure = thrown([&] { lockForUpdate(folder.path(), lock); });
    EXPECT_EQ(faults.calls(), std::vector<FaultyFileSystem::Call>{FaultyFileSystem::Call::lock});
    EXPECT_NE(failure.find("Input/output error"), std::string::npos) << failure;
    EXPECT_FALSE(lock.locked());

    faults.failCall(0);
    EXPECT_EQ(thrown([&] { lockForUpdate(folder.path(), lock); }), "");
    EXPECT_TRUE(lock.locked());
}
