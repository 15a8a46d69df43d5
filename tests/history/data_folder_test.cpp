/*
 * Checks which folder dataFolderPath() picks from the environment, that it creates it, and that it
 * reports an error when no folder can be had. The environment belongs to the whole process, so the
 * fixture saves the three variables before a test changes them and restores them in its
 * destructor, which also runs after a failed assertion. Paths lie under a temporary folder, away
 * from the user's own data.
 */
#include "history/DataFolder.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

// Sets the three variables the data folder depends on for one test and puts
// the old values back afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    // The flag keeps an unset variable apart from one set to an empty text, so each can be put
    // back as it was. Entries follow the order of names, which the destructor relies on.
    DataFolderTest()
    {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved.push_back(value ? std::make_pair(true, std::string(value))
                                  : std::make_pair(false, std::string()));
        }
    }
    ~DataFolderTest() override
    {
        for (std::size_t i = 0; i < 3; ++i)
            set(names[i], saved[i].first ? saved[i].second.c_str() : nullptr);
    }

    static void set(const char* name, const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    static bool isFolder(const std::string& path)
    {
        struct stat info;
        return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }

    const char* const names[3] = {"APPDATA", "XDG_DATA_HOME", "HOME"};
    std::vector<std::pair<bool, std::string>> saved;
    TempFolder folder;
};

}  // namespace

TEST_F(DataFolderTest, ChoosesTheFolderFromTheEnvironmentAndCreatesItWithItsParents)
{
    const std::string root = folder.path();
    struct Case {
        std::string appData, xdgDataHome, home;
        std::string expected;
    };
    // An empty text here means the variable is unset. APPDATA goes before XDG_DATA_HOME, and that
    // before HOME; a relative XDG_DATA_HOME is passed over for HOME. The fourth case uses home2 so
    // that its folders do not exist yet, and the last shows that a trailing slash is not doubled.
    const Case cases[] = {
        {root + "roaming", root + "xdg", root + "home", root + "roaming/pellora/"},
        {"", root + "xdg", root + "home", root + "xdg/pellora/"},
        {"", "", root + "home", root + "home/.local/share/pellora/"},
        {"", "relative/xdg", root + "home2", root + "home2/.local/share/pellora/"},
        {root + "deep/er/roaming/", "", "", root + "deep/er/roaming/pellora/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        set("APPDATA", c.appData.empty() ? nullptr : c.appData.c_str());
        set("XDG_DATA_HOME", c.xdgDataHome.empty() ? nullptr : c.xdgDataHome.c_str());
        set("HOME", c.home.empty() ? nullptr : c.home.c_str());
        const Result<std::string> found = dataFolderPath();
        // Stops the test on failure, since the path is read from the result next.
        ASSERT_TRUE(found.ok()) << found.reason();
        const std::string& path = *found;
        EXPECT_EQ(path, c.expected);
        EXPECT_EQ(path.back(), pathSeparator());
        EXPECT_TRUE(isFolder(path));
        // Results files are named by appending a plain file name.
        writeFile(path + "TattsLotto.csv", "x");
        EXPECT_EQ(readFile(c.expected + "TattsLotto.csv"), "x");
    }
}

TEST_F(DataFolderTest, NoUsableFolderIsAnErrorNotACrash)
{
    writeFile(folder.path() + "plain-file", "");
    // In the second case APPDATA names an existing plain file, so no folder can be created beneath
    // it. HOME is unset in both, leaving nothing to fall back on.
    const std::pair<std::string, const char*> cases[] = {
        {"", "no variable set"},
        {folder.path() + "plain-file", "a file stands where a folder is needed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        set("APPDATA", c.first.empty() ? nullptr : c.first.c_str());
        set("XDG_DATA_HOME", nullptr);
        set("HOME", nullptr);
        const Result<std::string> found = dataFolderPath();
        EXPECT_FALSE(found.ok());
        EXPECT_FALSE(found.reason().empty());
    }
}
