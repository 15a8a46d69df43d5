// pellora-cli's -o never costs the player the file that was there: a run
// killed in the middle of writing leaves the old file whole, and the next
// run saves as usual. (A failed write, flush or rename of the same saving
// routine is tried in tests/history/fault_injection_test.cpp.)

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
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

// -o never turns a device, a pipe or a read-only file into a new plain file;
// a link is followed and the file it names replaced, keeping its permissions.
// The device is made here (as the superuser), never the system's own.
TEST_F(CliSave, OnlyWritablePlainFilesAreReplacedAndLinksAreFollowed)
{
    const std::string device = (m_logs / "null").string();
    const bool haveDevice = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const std::string pipe = (m_logs / "pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string readOnly = (m_logs / "kept.tatts").string();
    std::ofstream(readOnly, std::ios::binary) << oldFile;
    chmod(readOnly.c_str(), 0444);

    std::vector<std::pair<std::string, std::string>> refused = {
        {pipe, "It is not a regular file."},
        {readOnly, "Permission denied: the file is read-only."},
        {m_logs.string(), "It is a folder, not a file."},
    };
    if (haveDevice)
        refused.push_back({device, "It is not a regular file."});
    for (const auto& c : refused) {
        const int status = generate("3", c.first, "ulimit -t 20");
        ASSERT_TRUE(WIFEXITED(status)) << c.first;
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.first;
        EXPECT_EQ(m_err, "Error : Could not save file\n\n" + c.first + "\n" + c.second + "\n");
    }
    struct stat info;
    ASSERT_EQ(stat(readOnly.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    EXPECT_EQ(readBytes(readOnly), oldFile);
    ASSERT_EQ(lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    if (haveDevice) {
        ASSERT_EQ(lstat(device.c_str(), &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode));
    }

    // Through a link to a file of mode 640: the file changes, the link and
    // the mode stay.
    const std::string target = (m_logs / "target.tatts").string();
    const std::string link = (m_logs / "link.tatts").string();
    std::ofstream(target, std::ios::binary) << oldFile;
    chmod(target.c_str(), 0640);
    ASSERT_EQ(symlink("target.tatts", link.c_str()), 0);
    const int saved = generate("4", link);
    ASSERT_TRUE(WIFEXITED(saved));
    EXPECT_EQ(WEXITSTATUS(saved), 0) << m_err;
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(readBytes(target).rfind("TATTS_GAME\n4\n", 0), 0u);
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // A link to a file not yet there makes that file.
    const std::string dangling = (m_logs / "dangling.tatts").string();
    ASSERT_EQ(symlink("made.tatts", dangling.c_str()), 0);
    ASSERT_EQ(WEXITSTATUS(generate("2", dangling)), 0) << m_err;
    EXPECT_EQ(readBytes((m_logs / "made.tatts").string()).rfind("TATTS_GAME\n2\n", 0), 0u);
    if (!haveDevice)
        GTEST_SKIP() << "no device node could be made here, so that case was left out";
}
