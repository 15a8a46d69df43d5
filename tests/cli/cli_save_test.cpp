// pellora-cli's -o never costs the player the file that was there: a full
// disk is reported naming the file, a run killed in the middle of writing
// leaves the old file whole, and the next run saves as usual.

#include "tests/support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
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

std::vector<std::string> entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::string oldFile = "TATTS_GAME\n1\n1\t2\t3\t4\t5\t6\n";

class CliSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_logs = fs::temp_directory_path() / ("pellora-cli-save-" + std::to_string(getpid()));
        fs::create_directories(m_logs);
    }
    void TearDown() override { fs::remove_all(m_logs); }

    // Runs `pellora-cli generate tatts COUNT -o FILE` through the shell, with
    // `limits` (shell commands such as "ulimit -f 8") applied first. Returns
    // the raw wait status; the error output is kept in m_err.
    int generate(const std::string& count, const std::string& file, const std::string& limits = "")
    {
        const std::string err = (m_logs / "stderr").string();
        std::string command = limits.empty() ? std::string() : limits + "; ";
        command += std::string("exec '") + PELLORA_CLI + "' generate tatts " + count + " -o '" + file +
                   "' 2>'" + err + "'";
        const int status = std::system(command.c_str());
        m_err = readBytes(err);
        return status;
    }

    fs::path m_logs;
    std::string m_err;
};

}  // namespace

TEST_F(CliSave, AFullDiskIsReportedNamingTheFileAndKeepsTheOldFile)
{
    SmallFileSystem disk(std::size_t{64} * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    const std::string file = disk.path() + "games.tatts";
    std::ofstream(file, std::ios::binary) << oldFile;

    const int status = generate("20000", file);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(m_err.rfind("Error : Could not save file\n\n" + file + "\n", 0), 0u) << m_err;
    EXPECT_EQ(readBytes(file), oldFile);
    EXPECT_EQ(entries(disk.path()), std::vector<std::string>{"games.tatts"});
}

TEST_F(CliSave, ARunKilledWhileWritingKeepsTheOldFileAndTheNextRunSaves)
{
    const std::string file = (m_logs / "games.tatts").string();
    std::ofstream(file, std::ios::binary) << oldFile;

    // The kernel stops the program with SIGXFSZ when a file passes the limit
    // (in blocks of at least 512 bytes), in the middle of writing it.
    const int killed = generate("20000", file, "ulimit -f 8");
    ASSERT_TRUE(WIFSIGNALED(killed)) << "the run was not stopped while writing: " << m_err;
    EXPECT_EQ(WTERMSIG(killed), SIGXFSZ);
    EXPECT_EQ(readBytes(file), oldFile);

    const int saved = generate("300", file);
    ASSERT_TRUE(WIFEXITED(saved));
    EXPECT_EQ(WEXITSTATUS(saved), 0) << m_err;
    EXPECT_EQ(readBytes(file).rfind("TATTS_GAME\n300\n", 0), 0u);
}
