// pellora-cli's tickets commands end to end: the real binary, a data folder
// named through APPDATA holding the results files of the era fixtures and
// the real SQLite database, ticket files in a temporary working folder, and
// real processes at work on the database at the same moment.

#include "history/DrawHistory.h"
#include "history/TicketStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

class CliMyTickets : public ::testing::Test {
protected:
    CliMyTickets()
    {
        freshDataFolder();
        // Three winning numbers alone: Division 6 from draw 4093 only.
        writeFile(work.path() + "mine.tatts", "TATTS_GAME\n2\n5 12 24 40 41 43\n1 7 22 11 14 45\n");
    }

    // A new data folder holding the Saturday and weekday results of the era
    // fixtures and no tickets.
    void freshDataFolder()
    {
        appData = std::make_unique<TempFolder>();
        mkdir(dataFolder().c_str(), 0700);
        for (const char* name : {"TattsLotto.csv", "MondayWednesdayLotto.csv"})
            writeFile(dataFolder() + name, readFile(std::string(PELLORA_ERA_RESULTS) + name));
    }

    std::string dataFolder() const { return appData->path() + "pellora/"; }

    // The shell words that run pellora-cli in the working folder with
    // APPDATA set to ours, a fixed day, and `args` quoted.
    std::string commandLine(const std::vector<std::string>& args) const
    {
        std::string command = "cd '" + work.path() + "' && APPDATA='" + appData->path() +
                              "' PELLORA_TODAY=" + todaySetting + " '" + PELLORA_CLI + "'";
        for (const std::string& arg : args)
            command += " '" + arg + "'";
        return command;
    }

    CommandRun run(const std::vector<std::string>& args) const
    {
        const std::string command =
            commandLine(args) + " >'" + output.path() + "out' 2>'" + output.path() + "err'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(output.path() + "out"),
                readFile(output.path() + "err")};
    }

    std::unique_ptr<TempFolder> appData;
    TempFolder work;
    TempFolder output;
    // The day the commands run on: a Wednesday of the Saturday fixtures.
    std::string todaySetting = "20201021";
};

}  // namespace

TEST_F(CliMyTickets, AKeptTicketIsCheckedListedShownAndItsNewResultsToldOnce)
{
    CommandRun added = run({"tickets", "add", "Saturday syndicate", "mine.tatts", "--results", "tatts", "--draw",
                            "4089", "--draws", "4", "--price", "$45"});
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.out,
              "Kept \"Saturday syndicate\": Saturday Lotto draws 4089 to 4095, Sat 26/Sep/2020 to Sat 17/Oct/2020\n"
              "Your tickets: 4 new results. Saturday syndicate won $53.01 in draw 4089. "
              "See them with: pellora-cli tickets check\n");
    // Bought on Wednesday 21 October 2020: the next draw is Saturday's.
    added = run({"tickets", "add", "Next", "mine.tatts", "--results", "tatts", "--next"});
    ASSERT_EQ(added.status, 0) << added.err;

    EXPECT_EQ(run({"tickets", "list"}).out,
              "Next\tSaturday Lotto\t4097, Sat 24/Oct/2020\twaiting for draw 4097 on Sat 24/Oct/2020\n"
              "Saturday syndicate\tSaturday Lotto\t4089 to 4095, Sat 26/Sep/2020 to Sat 17/Oct/2020\t"
              "finished: won $92.61 of $45.00 paid\t4 new results\n");
    EXPECT_EQ(run({"tickets", "show", "Saturday syndicate"}).out,
              "Saturday syndicate\n"
              "Saturday Lotto against Saturday Lotto results\n"
              "Draws: 4089 to 4095, Sat 26/Sep/2020 to Sat 17/Oct/2020\n"
              "Paid: $45.00\n"
              "Status: finished: won $92.61 of $45.00 paid\n"
              "\n"
              "Entries:\n"
              "  1. 5 12 24 40 41 43\n"
              "  2. 1 7 11 14 22 45\n"
              "\n"
              "Results:\n"
              "Draw 4089, Sat 26/Sep/2020: won $53.01\n"
              "  Division 5: 1 game of entry 2 at $53.01 = $53.01\n"
              "Draw 4091, Sat 3/Oct/2020: no win\n"
              "Draw 4093, Sat 10/Oct/2020: won $39.60\n"
              "  Division 6: 1 game of entry 1 at $39.60 = $39.60\n"
              "Draw 4095, Sat 17/Oct/2020: no win\n");

    const CommandRun fresh = run({"tickets", "check"});
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(fresh.out, "Saturday syndicate, draw 4089, Sat 26/Sep/2020: won $53.01\n"
                         "  Division 5: 1 game of entry 2 at $53.01 = $53.01\n"
                         "Saturday syndicate, draw 4091, Sat 3/Oct/2020: no win\n"
                         "Saturday syndicate, draw 4093, Sat 10/Oct/2020: won $39.60\n"
                         "  Division 6: 1 game of entry 1 at $39.60 = $39.60\n"
                         "Saturday syndicate, draw 4095, Sat 17/Oct/2020: no win\n");
    EXPECT_EQ(run({"tickets", "check"}).out, "No new results.\n");
    EXPECT_EQ(run({"tickets", "check", "--all"}).out, fresh.out);

    EXPECT_EQ(run({"tickets", "rename", "Next", "Next, Saturday"}).status, 0);
    EXPECT_EQ(run({"tickets", "remove", "Saturday syndicate"}).status, 0);
    EXPECT_EQ(run({"tickets", "list"}).out,
              "Next, Saturday\tSaturday Lotto\t4097, Sat 24/Oct/2020\twaiting for draw 4097 on Sat 24/Oct/2020\n");
}

TEST_F(CliMyTickets, WhatCannotBeDoneIsRefusedWithTheReason)
{
    ASSERT_EQ(run({"tickets", "add", "Mine", "mine.tatts", "--results", "tatts", "--draw", "4089"}).status, 0);
    const struct {
        std::vector<std::string> args;
        int status;
        std::string firstLine;  // of standard error
    } cases[] = {
        {{"tickets"}, 2,
         "pellora-cli: tickets needs what to do: add, list, show, rename, remove, check, export or import"},
        {{"tickets", "add", "X", "mine.tatts", "--results", "tatts"}, 2,
         "pellora-cli: tickets add needs one of --draw N and --next"},
        {{"tickets", "add", "X", "mine.tatts", "--results", "tatts", "--draw", "4089", "--next"}, 2,
         "pellora-cli: tickets add needs one of --draw N and --next"},
        {{"tickets", "add", "X", "mine.tatts", "--results", "tatts", "--draw", "4089", "--draws", "101"}, 2,
         "pellora-cli: --draws takes 1 to 100 draws"},
        {{"tickets", "add", "X", "mine.tatts", "--results", "ozlotto", "--draw", "1"}, 2,
         "pellora-cli: the games in mine.tatts cannot be checked against Oz Lotto results"},
        {{"tickets", "add", "X", "mine.tatts", "--results", "tatts", "--draw", "4089", "--price", "lots"}, 2,
         "pellora-cli: --price takes what the ticket cost in dollars, not \"lots\""},
        {{"tickets", "add", "Mine", "mine.tatts", "--results", "tatts", "--draw", "4091"}, 1,
         "Error : A ticket of this name is kept already."},
        {{"tickets", "show", "Nobody"}, 1, "Error : No ticket of this name is kept."},
        {{"tickets", "rename", "Mine", "Line\tbreak"}, 1, "Error : A ticket's name is plain text."},
        {{"tickets", "import", "missing.tsv"}, 1, "Error : Could not open file"},
        // Draws that never come: too far ahead (once kept, dated in the year
        // 960249 and slow to list), off the Saturday numbering, before the first.
        {{"tickets", "add", "X", "mine.tatts", "--results", "tatts", "--draw", "100000001"}, 1,
         "Error : Saturday Lotto draw 100000001 is too far ahead."},
        {{"tickets", "add", "X", "mine.tatts", "--results", "tatts", "--draw", "2147483600", "--draws", "100"}, 1,
         "Error : There is no Saturday Lotto draw 2147483600."},
        {{"tickets", "add", "X", "mine.tatts", "--results", "tatts", "--draw", "4690"}, 1,
         "Error : There is no Saturday Lotto draw 4690."},
        {{"tickets", "add", "X", "mine.tatts", "--results", "tatts", "--draw", "100"}, 1,
         "Error : There is no Saturday Lotto draw 100."},
        {{"tickets", "import", "forged.tsv"}, 1, "Error : This export cannot be imported."},
    };
    writeFile(work.path() + "forged.tsv", "Pellora tickets\t1\nticket\tX\ttatts\ttatts\t4690\t1\t\n"
                                          "entry\tX\t1 2 3 4 5 6\n");
    for (const auto& c : cases) {
        const CommandRun outcome = run(c.args);
        EXPECT_EQ(outcome.status, c.status) << c.firstLine;
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), c.firstLine);
    }
    // Nothing refused was kept.
    EXPECT_EQ(run({"tickets", "list"}).out.find("\nX\t"), std::string::npos);
    EXPECT_EQ(run({"tickets", "list"}).out.rfind("Mine\t", 0), 0u);
}

// Another game's draws win nothing: with a stored Saturday file of Monday
// and Wednesday draws, a Saturday ticket is kept but not checked, and the
// tool says why on standard error.
TEST_F(CliMyTickets, AStoredFileOfAnotherGameChecksNoTicketAndSaysWhy)
{
    // The day after the file's weekday draws: by then their numbers are
    // Saturday draws there can be.
    todaySetting = "20240601";
    writeFile(dataFolder() + "TattsLotto.csv",
              readFile(std::string(PELLORA_ERA_RESULTS) + "MondayWednesdayLotto.csv"));
    writeFile(work.path() + "monday.tatts", "TATTS_GAME\n1\n4 5 27 36 39 41\n");  // Monday draw 4395's numbers
    const char* const warning = "Warning : The stored results are not of this game, so its tickets are not "
                                "checked. TattsLotto.csv is not a results file of Saturday Lotto: line 2 (";
    const CommandRun added =
        run({"tickets", "add", "Saturday", "monday.tatts", "--results", "tatts", "--draw", "4395", "--draws", "2"});
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_NE(added.err.find(warning), std::string::npos) << added.err;
    EXPECT_NE(added.err.find(".\nFetch its complete history anew with: pellora-cli update tatts\n"),
              std::string::npos)
        << added.err;

    const CommandRun checked = run({"tickets", "check", "--all"});
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(checked.out, "No ticket has a checked draw yet.\n");
    EXPECT_NE(checked.err.find(warning), std::string::npos) << checked.err;

    // Another game's latest draw names no next draw of this one.
    const CommandRun next = run({"tickets", "add", "Next", "monday.tatts", "--results", "tatts", "--next"});
    EXPECT_NE(next.status, 0);
    EXPECT_EQ(next.err.rfind("Error : The stored results are not of this game.", 0), 0u) << next.err;
    EXPECT_EQ(run({"tickets", "list"}).out.find("Next"), std::string::npos);
}

TEST_F(CliMyTickets, AnExportImportsIntoAnotherDataFolderAsTheSameTicketsAndResults)
{
    ASSERT_EQ(run({"tickets", "add", "One", "mine.tatts", "--results", "tatts", "--draw", "4093", "--draws", "3",
                   "--price", "12.50"})
                  .status,
              0);
    ASSERT_EQ(run({"tickets", "add", "Two", "mine.tatts", "--results", "monwed", "--draw", "4391"}).status, 0);
    run({"tickets", "check"});
    ASSERT_EQ(run({"tickets", "export", "backup.tsv"}).status, 0);
    const std::string exported = readFile(work.path() + "backup.tsv");
    EXPECT_EQ(run({"tickets", "export"}).out, exported);

    const std::string listed = run({"tickets", "list"}).out;
    const std::string shown = run({"tickets", "show", "One"}).out;
    freshDataFolder();
    const CommandRun imported = run({"tickets", "import", "backup.tsv"});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "Imported 2 tickets\n");
    EXPECT_EQ(run({"tickets", "export"}).out, exported);
    EXPECT_EQ(run({"tickets", "list"}).out, listed);
    EXPECT_EQ(run({"tickets", "show", "One"}).out, shown);
    EXPECT_EQ(run({"tickets", "check"}).out, "No new results.\n");
}

// Two processes add and remove tickets at the same moment; every change of
// each is kept.
TEST_F(CliMyTickets, TwoProcessesAddingAndRemovingAtOnceLoseNothing)
{
    const int each = 12;
    std::string script;
    for (const char* who : {"A", "B"}) {
        script += "(";
        for (int i = 0; i < each; ++i) {
            const std::string name = std::string(who) + std::to_string(i);
            script += commandLine({"tickets", "add", name, "mine.tatts", "--results", "tatts", "--draw", "4089",
                                   "--draws", "2"}) +
                      " >/dev/null || echo failed " + name + "; ";
            if (i % 2 == 0)
                script += commandLine({"tickets", "remove", name}) + " >/dev/null || echo failed " + name + "; ";
        }
        script += ") & ";
    }
    script += "wait";
    writeFile(work.path() + "race.sh", script);
    const std::string command = "sh '" + work.path() + "race.sh' >'" + output.path() + "out' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readFile(output.path() + "out"), "");

    std::vector<std::string> expected;
    for (const char* who : {"A", "B"})
        for (int i = 1; i < each; i += 2)
            expected.push_back(std::string(who) + std::to_string(i));
    std::sort(expected.begin(), expected.end());
    std::istringstream listed(run({"tickets", "list"}).out);
    std::vector<std::string> names;
    for (std::string line; std::getline(listed, line);)
        names.push_back(line.substr(0, line.find('\t')));
    EXPECT_EQ(names, expected);
    // Each kept ticket was checked once: two results each.
    std::istringstream results(run({"tickets", "check", "--all"}).out);
    int draws = 0;
    for (std::string line; std::getline(results, line);)
        draws += line.find(", draw ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(draws, 2 * each);
}

// A process keeps the database open while it looks for it and opens it once
// more (pellora-cli checks the tickets after an add, the window reloads
// while a check runs); the changes another process makes meanwhile and the
// ones it makes itself afterwards are all kept.
TEST_F(CliMyTickets, AStoreHeldOpenWhileTheDatabaseIsOpenedAgainLosesNoChangeOfAnotherProcess)
{
    const auto add = [this](const char* name) {
        return run({"tickets", "add", name, "mine.tatts", "--results", "tatts", "--draw", "4089"});
    };
    ASSERT_EQ(add("One").status, 0);
    {
        TicketStore held(dataFolder());
        ASSERT_EQ(held.tickets().size(), 1u);
        ASSERT_TRUE(TicketStore::existsIn(dataFolder()));
        EXPECT_EQ(TicketStore(dataFolder()).tickets().size(), 1u);
        // Another process comes and goes, then this one writes.
        const CommandRun added = add("Two");
        ASSERT_EQ(added.status, 0) << added.err;
        KeptTicket three;
        three.name = "Three";
        three.format = &ticketFormat(Format::Tattslotto);
        three.results = resultsGameNamed("tatts");
        three.firstDraw = 4091;
        three.entries = "5 12 24 40 41 43\n";
        held.add(three, *DrawHistory::forReading(dataFolder()));
        // And another, while this one still has it open.
        const CommandRun another = add("Four");
        ASSERT_EQ(another.status, 0) << another.err;
        EXPECT_EQ(held.tickets().size(), 4u);
    }
    const CommandRun listed = run({"tickets", "list"});
    EXPECT_EQ(listed.err, "");
    std::istringstream lines(listed.out);
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);)
        names.push_back(line.substr(0, line.find('\t')));
    EXPECT_EQ(names, (std::vector<std::string>{"Four", "One", "Three", "Two"}));
}

// A ticket is kept even when the check that follows fails, but the command
// says so and does not exit as a success.
TEST_F(CliMyTickets, AFailedCheckAfterAddingIsAnErrorAndTheTicketIsStillKept)
{
    ASSERT_EQ(run({"tickets", "add", "Old", "mine.tatts", "--results", "tatts", "--draw", "4093"}).status, 0);
    // Its entries damaged in the database, and its draw due again.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataFolder() + "pellora.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE tickets SET entries = '5 12 x', next_draw = 4093 WHERE name = 'Old'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    const CommandRun added = run({"tickets", "add", "New", "mine.tatts", "--results", "tatts", "--draw", "4095"});
    EXPECT_EQ(added.status, 1);
    EXPECT_EQ(added.out.rfind("Kept \"New\"", 0), 0u) << added.out;
    EXPECT_EQ(added.err.rfind("Error : ", 0), 0u) << added.err;
    EXPECT_NE(run({"tickets", "list"}).out.find("New\t"), std::string::npos);
}

// A database that is damaged, or another program's (once even tickets list
// added Pellora's tables to it, set its version and switched it to a
// write-ahead log), is reported by reading and writing commands alike and
// left byte for byte as it was.
TEST_F(CliMyTickets, ADamagedDatabaseOrAnotherProgramsIsReportedAndLeftAsItIs)
{
    const std::string database = dataFolder() + "pellora.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((work.path() + "notes.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('milk');", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const struct {
        std::string bytes;
        const char* error;
    } cases[] = {
        {std::string(4096, '\x5A'), "Error : The tickets database is damaged."},
        {readFile(work.path() + "notes.db"), "Error : This is not a tickets database of Pellora."},
    };
    for (const auto& c : cases) {
        writeFile(database, c.bytes);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"tickets", "list"}, {"tickets", "show", "Mine"}, {"tickets", "export"},
              {"tickets", "check"}, {"tickets", "add", "Mine", "mine.tatts", "--results", "tatts", "--draw", "4089"}}) {
            const CommandRun outcome = run(args);
            EXPECT_EQ(outcome.status, 1) << c.error << " " << args[1];
            EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), c.error) << args[1];
        }
        EXPECT_EQ(readFile(database), c.bytes) << c.error;
        EXPECT_FALSE(exists(database + "-wal")) << c.error;
    }
}

namespace {

// Whether this machine lets a process mount in a namespace of its own: a
// read-only view of a folder, or a small file system to fill, seen by that
// process alone and gone with it.
bool privateMountsWork()
{
    return std::system("unshare -rm true >/dev/null 2>&1") == 0;
}

}  // namespace

// In a data folder Pellora may not write, the commands that only read work
// as ever; those that write say so plainly, and nothing changes.
TEST_F(CliMyTickets, ReadingCommandsWorkInAReadOnlyDataFolder)
{
    if (!privateMountsWork())
        GTEST_SKIP() << "no private mounts (unshare -rm) on this machine";
    ASSERT_EQ(run({"tickets", "add", "Mine", "mine.tatts", "--results", "tatts", "--draw", "4089", "--draws", "2"})
                  .status,
              0);
    const std::vector<std::vector<std::string>> reading = {
        {"tickets", "list"}, {"tickets", "show", "Mine"}, {"tickets", "export"}};
    std::vector<std::string> writable;
    for (const auto& args : reading)
        writable.push_back(run(args).out);
    const std::string database = readFile(dataFolder() + "pellora.db");

    const std::vector<std::vector<std::string>> commands = {
        reading[0], reading[1], reading[2], {"tickets", "check"},
        {"tickets", "add", "More", "mine.tatts", "--results", "tatts", "--draw", "4093"}};
    std::string script = "mount --bind '" + dataFolder() + "' '" + dataFolder() + "' && mount -o remount,ro,bind '" +
                         dataFolder() + "' '" + dataFolder() + "' || exit 99\n";
    for (std::size_t i = 0; i < commands.size(); ++i)
        script += commandLine(commands[i]) + " >'" + output.path() + std::to_string(i) + ".out' 2>'" +
                  output.path() + std::to_string(i) + ".err'; echo $? >'" + output.path() + std::to_string(i) +
                  ".status'\n";
    writeFile(work.path() + "read-only.sh", script);
    ASSERT_EQ(std::system(("unshare -rm sh '" + work.path() + "read-only.sh'").c_str()), 0);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const std::string at = output.path() + std::to_string(i);
        const std::string err = readFile(at + ".err");
        if (i < reading.size()) {
            EXPECT_EQ(readFile(at + ".status"), "0\n") << commands[i][1] << ": " << err;
            EXPECT_EQ(readFile(at + ".out"), writable[i]) << commands[i][1];
        } else {
            EXPECT_EQ(readFile(at + ".status"), "1\n") << commands[i][1];
            EXPECT_EQ(err.substr(0, err.find('\n')), "Error : The tickets database cannot be written.") << err;
        }
    }
    EXPECT_EQ(readFile(dataFolder() + "pellora.db"), database);
}

// A full disk is said in plain words, and what was kept stays kept: the
// data folder on a small file system of the test's own, filled up.
TEST_F(CliMyTickets, AFullDiskIsSaidInPlainWordsAndLosesNothing)
{
    if (!privateMountsWork())
        GTEST_SKIP() << "no private mounts (unshare -rm) on this machine";
    const std::vector<std::vector<std::string>> commands = {
        {"tickets", "add", "Mine", "mine.tatts", "--results", "tatts", "--draw", "4089"},
        {"tickets", "add", "More", "mine.tatts", "--results", "tatts", "--draw", "4091"},  // on the full disk
        {"tickets", "list"},
        {"tickets", "add", "More", "mine.tatts", "--results", "tatts", "--draw", "4091"},  // with room again
        {"tickets", "list"}};
    const std::string disk = dataFolder();
    std::string script = "mount -t tmpfs -o size=1m pellora-test '" + disk + "' || exit 99\n"
                         "cp '" + std::string(PELLORA_ERA_RESULTS) + "TattsLotto.csv' '" + disk + "'\n";
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (i == 1)
            script += "dd if=/dev/zero of='" + disk + "filler' bs=4k count=1000 2>/dev/null\n";
        if (i == 3)
            script += "rm '" + disk + "filler'\n";
        script += commandLine(commands[i]) + " >'" + output.path() + std::to_string(i) + ".out' 2>'" +
                  output.path() + std::to_string(i) + ".err'; echo $? >'" + output.path() + std::to_string(i) +
                  ".status'\n";
    }
    writeFile(work.path() + "full-disk.sh", script);
    ASSERT_EQ(std::system(("unshare -rm sh '" + work.path() + "full-disk.sh'").c_str()), 0);
    const auto outcome = [this](int i) {
        const std::string at = output.path() + std::to_string(i);
        return CommandRun{std::stoi(readFile(at + ".status")), readFile(at + ".out"), readFile(at + ".err")};
    };
    EXPECT_EQ(outcome(0).status, 0) << outcome(0).err;
    const CommandRun full = outcome(1);
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err.substr(0, full.err.find('\n')), "Error : The disk is full.") << full.err;
    EXPECT_NE(full.err.find("Nothing was changed: make room on the disk, then try again."), std::string::npos);
    EXPECT_EQ(outcome(2).out.rfind("Mine\t", 0), 0u) << outcome(2).out << outcome(2).err;
    EXPECT_EQ(outcome(2).out.find("More"), std::string::npos);
    EXPECT_EQ(outcome(3).status, 0) << outcome(3).err;
    EXPECT_NE(outcome(4).out.find("\nMore\t"), std::string::npos) << outcome(4).out;
}
