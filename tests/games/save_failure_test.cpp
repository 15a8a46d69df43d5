// Saving never costs the player the file that was there: a program killed in
// the middle of it leaves the old file whole, and what is left of a killed
// save does not block the next one. (A disk that fills up, or any other
// failed write, flush or rename, is tried in fault_injection_test.cpp.)

#include "base/PelloraException.h"
#include "games/GameFile.h"
#include "games/OzlottoGame.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string readBytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const std::string& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::string oldFile = "TATTS_GAME\n1\n1\t2\t3\t4\t5\t6\n";

// Far more than the size limit of the killed save: about 20 bytes per game.
constexpr int manyGames = 20000;

}  // namespace

// The child is stopped by the kernel (SIGXFSZ) when its save passes a file
// size limit: a kill at an exact point in the middle of writing.
TEST(SaveFailure, ASaveKilledMidwayKeepsTheOldFileAndTheNextSaveSucceeds)
{
    const fs::path folder = fs::temp_directory_path() / ("pellora-killed-save-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string file = (folder / "games.tatts").string();
    writeBytes(file, oldFile);

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        ozlottoGame games(manyGames);
        try {
            games.saveToFile(file);
        } catch (...) {
        }
        _exit(0);  // not reached when the limit kills the save
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not stopped midway";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    EXPECT_EQ(readBytes(file), oldFile);
    const std::vector<std::string> afterKill = entries(folder.string());
    ASSERT_EQ(afterKill.size(), 2u) << "the killed save left no temporary file";
    const std::string leftover = afterKill[0] == "games.tatts" ? afterKill[1] : afterKill[0];
    EXPECT_EQ(leftover.rfind("games.tatts", 0), 0u) << leftover;

    // Saving again works and replaces the old file whole; the leftover of
    // the ended process is cleared away, never taken for the new file.
    ozlottoGame games(300);
    games.saveToFile(file);
    const ozlottoGame reopened(file.c_str());
    ASSERT_EQ(reopened.gameCount(), 300);
    EXPECT_EQ(reopened.game(299), games.game(299));
    EXPECT_EQ(entries(folder.string()), std::vector<std::string>{"games.tatts"});

    fs::remove_all(folder);
}

// A file written a piece at a time (a report of millions of lines) replaces
// the old one only when it is complete; stopped before that, the old file
// stays and nothing is left beside it.
TEST(SaveFailure, AFileWrittenInPiecesReplacesTheOldOneOnlyOnceCommitted)
{
    const fs::path folder = fs::temp_directory_path() / ("pellora-pieces-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string file = (folder / "report.txt").string();
    writeBytes(file, oldFile);

    {
        FileReplacement stopped(file, "Could not write file");
        stopped.write("half of a ");
        EXPECT_EQ(readBytes(file), oldFile);
    }
    EXPECT_EQ(readBytes(file), oldFile);
    EXPECT_EQ(entries(folder.string()), std::vector<std::string>{"report.txt"});

    FileReplacement whole(file, "Could not write file");
    whole.write("first piece, ");
    whole.write(std::string("second piece"));
    EXPECT_EQ(readBytes(file), oldFile);
    whole.commit();
    EXPECT_EQ(readBytes(file), "first piece, second piece");
    EXPECT_EQ(entries(folder.string()), std::vector<std::string>{"report.txt"});

    fs::remove_all(folder);
}
