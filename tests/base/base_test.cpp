#include "app/FileUtil.h"
#include "app/PelloraException.h"
#include "games/GameType.h"
#include "games/Money.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>

TEST(PelloraException, KeepsCopiesOfMessageAndDetail)
{
    char message[] = "Could not open file";
    char detail[] = "/tmp/x.tatts";
    PelloraException error(message, detail);
    message[0] = detail[0] = '?';
    EXPECT_STREQ(error.what(), "Could not open file");
    EXPECT_STREQ(error.detail(), "/tmp/x.tatts");
}

TEST(GameType, TagsRoundTripAndUnknownTagsAreNoGame)
{
    for (int i = 0; i < gameTypeCount; ++i)
        EXPECT_EQ(gameTypeFromTag(gameTag(static_cast<GameType>(i))), i);
    EXPECT_EQ(gameTag(MONWED_TATTS), "MONWED_TATTS_GAME");
    EXPECT_EQ(gameTypeFromTag("tatts_game"), NO_GAME);
    EXPECT_EQ(gameTypeFromTag(""), NO_GAME);
    EXPECT_EQ(gameTag(NO_GAME), "");
}

TEST(Money, FormatsExactCentsWithTwoDecimals)
{
    const struct {
        Cents amount;
        const char* text;
    } cases[] = {
        {143420341, "1434203.41"}, {0, "0.00"}, {5, "0.05"}, {1250, "12.50"},
        {-150, "-1.50"}, {std::numeric_limits<Cents>::min(), "-92233720368547758.08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDollars(c.amount), c.text) << c.amount;
}

TEST(FileUtil, FileExistsOnlyForReadableFiles)
{
    const std::string path = ::testing::TempDir() + "pellora_exists.txt";
    std::remove(path.c_str());
    EXPECT_FALSE(fileExists(path));
    std::ofstream(path) << "x";
    EXPECT_TRUE(fileExists(path));
    std::remove(path.c_str());
}
