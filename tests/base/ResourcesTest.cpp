// Where the programs find the files that come with them. The installed data
// folder itself is tested on a real installation (tests/install).
#include "base/Resources.h"

#include "tests/support/TempFolder.h"
#include "tests/support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::string>;

class ResourcesTest : public ::testing::Test {
protected:
    TempFolder folder;
    const std::string work = folder.path() + "work/";
    const std::string config = folder.path() + "config/";
    EnvironmentVariable xdgConfigHome{"XDG_CONFIG_HOME", config.c_str()};
    EnvironmentVariable home{"HOME", (folder.path() + "home").c_str()};
};

}  // namespace

TEST_F(ResourcesTest, ThePlayersConfigurationFolderFollowsTheXdgRules)
{
    const std::string root = folder.path();
    const struct {
        const char* xdgConfigHome;
        const char* home;
        std::string expected;
    } cases[] = {
        {"/elsewhere/config", "/home/player", "/elsewhere/config/pellora/"},
        {"/elsewhere/config/", "/home/player", "/elsewhere/config/pellora/"},
        {nullptr, "/home/player", "/home/player/.config/pellora/"},
        {"", "/home/player", "/home/player/.config/pellora/"},
        // A relative XDG_CONFIG_HOME is ignored, as the XDG rules say.
        {"relative/config", "/home/player", "/home/player/.config/pellora/"},
        {nullptr, nullptr, ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdgConfigHome ? c.xdgConfigHome : "(unset)") + " / " +
                     (c.home ? c.home : "(unset)"));
        EnvironmentVariable xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
        EnvironmentVariable homeFolder("HOME", c.home);
        EXPECT_EQ(userConfigFolder(), c.expected);
    }
}

TEST_F(ResourcesTest, TheAddressListMayLiveInTheConfigurationFolderTheOtherFilesMayNot)
{
    const std::string installed = installedDataFolder();
    ASSERT_FALSE(installed.empty());
    EXPECT_EQ(installed.front(), '/');
    EXPECT_EQ(installed.substr(installed.size() - 9), "/pellora/");

    EXPECT_EQ(resourcePaths("lottourls"),
              (Paths{"lottourls", config + "pellora/lottourls", installed + "lottourls"}));
    EXPECT_EQ(resourcePaths("help.html"), (Paths{"help.html", installed + "help.html"}));
    EXPECT_EQ(resourcePaths("LICENSE"), (Paths{"LICENSE", installed + "LICENSE"}));

    // Without a configuration folder the list is one place shorter.
    EnvironmentVariable xdg("XDG_CONFIG_HOME", nullptr);
    EnvironmentVariable noHome("HOME", nullptr);
    EXPECT_EQ(resourcePaths("lottourls"), (Paths{"lottourls", installed + "lottourls"}));
}

TEST_F(ResourcesTest, TheFirstPlaceThatHoldsAnythingByTheNameIsTheOneUsed)
{
    // The test program is not installed, so its installed data folder is
    // empty; a machine where it is not cannot run this test.
    struct stat info;
    if (stat((installedDataFolder() + "lottourls").c_str(), &info) == 0)
        GTEST_SKIP() << "a lottourls lies in " << installedDataFolder();

    ASSERT_EQ(mkdir(work.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(config.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((config + "pellora").c_str(), 0700), 0);
    WorkingFolder here(work);
    ASSERT_TRUE(here.changed());

    EXPECT_EQ(findResource("lottourls"), "");
    writeFile(config + "pellora/lottourls", "TATTS_GAME http://127.0.0.1/t\n");
    EXPECT_EQ(findResource("lottourls"), config + "pellora/lottourls");
    // The configuration folder is for the address list only.
    writeFile(config + "pellora/help.html", "<p>help</p>");
    EXPECT_EQ(findResource("help.html"), "");

    // The working folder comes first, and whatever stands there by the name
    // counts, so that what is wrong with it can be told rather than a file
    // from another place taken silently.
    const struct {
        const char* what;
        bool (*make)(const std::string& path);
    } inTheWay[] = {
        {"a file", [](const std::string& path) { writeFile(path, "x"); return true; }},
        {"a folder", [](const std::string& path) { return mkdir(path.c_str(), 0700) == 0; }},
        {"a link to nothing", [](const std::string& path) { return symlink("absent", path.c_str()) == 0; }},
    };
    for (const auto& thing : inTheWay) {
        SCOPED_TRACE(thing.what);
        ASSERT_TRUE(thing.make(work + "lottourls"));
        EXPECT_EQ(findResource("lottourls"), "lottourls");
        ASSERT_EQ(std::remove((work + "lottourls").c_str()), 0);
    }
}
