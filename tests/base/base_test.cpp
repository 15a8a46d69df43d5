/*
 * Checks the small value helpers that the rest of the program builds on: the exception type, game
 * tags, money and count formatting, strict whole numbers, plurals and a file probe. Most tests run
 * a table of inputs with their exact results, and the extremes of the integer types are among
 * them. Where a reader can fail, its output variable starts with a marker value, which shows that
 * a refusal leaves it alone. The tests share no state and can run in any order.
 */
#include "base/FileSystem.h"
#include "base/PelloraException.h"
#include "base/PrintableText.h"
#include "base/WholeNumber.h"
#include "games/GameType.h"
#include "games/Money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>

TEST(PelloraException, KeepsCopiesOfMessageAndDetail)
{
    char message[] = "Could not open file";
    char detail[] = "/tmp/x.tatts";
    PelloraException error(message, detail);
    // Both arrays are changed after the exception is built; had it kept pointers, the texts below
    // would begin with "?".
    message[0] = detail[0] = '?';
    EXPECT_STREQ(error.what(), "Could not open file");
    EXPECT_STREQ(error.detail(), "/tmp/x.tatts");
}

TEST(GameType, TagsRoundTripAndUnknownTagsAreNoGame)
{
    // The tag of each game must lead back to the same index, so two games sharing a tag would fail
    // here.
    for (int i = 0; i < gameTypeCount; ++i)
        EXPECT_EQ(gameTypeFromTag(gameTag(static_cast<GameType>(i))), i);
    EXPECT_EQ(gameTag(MONWED_TATTS), "MONWED_TATTS_GAME");
    // Tags are matched by case, and NO_GAME has an empty tag that leads back to NO_GAME.
    EXPECT_EQ(gameTypeFromTag("tatts_game"), NO_GAME);
    EXPECT_EQ(gameTypeFromTag(""), NO_GAME);
    EXPECT_EQ(gameTag(NO_GAME), "");
}

TEST(Money, FormatsExactCentsWithTwoDecimals)
{
    // The smallest amount is here because its positive counterpart does not fit the type, so
    // formatting by plain negation would overflow. -150 cents checks that the sign appears once,
    // before the dollars.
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

// Thousands separators go between groups of whole digits only, never after
// a sign or into the cents.
TEST(Money, GroupsThousandsOfCountsAndDollars)
{
    // One value is read both ways: 99999 needs a separator as a count, but as cents it is 999.99
    // and needs none.
    const struct {
        long long value;
        const char* count;
        const char* dollars;  // the value taken as cents
    } cases[] = {
        {0, "0", "0.00"},
        {99999, "99,999", "999.99"},
        {100000, "100,000", "1,000.00"},
        {-10000, "-10,000", "-100.00"},
        {-150000, "-150,000", "-1,500.00"},
        {101458429, "101,458,429", "1,014,584.29"},
        {std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808", "-92,233,720,368,547,758.08"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(groupedCount(c.value), c.count) << c.value;
        EXPECT_EQ(formatDollarsGrouped(c.value), c.dollars) << c.value;
    }
}

TEST(WholeNumber, TakesTheWholeTextAndNothingElse)
{
    const struct {
        const char* text;
        PlusSign plus;
        WholeNumberRead read;
        int value;  // what `value` holds after: 7 where it was left alone
    } cases[] = {
        {"42", PlusSign::Refused, WholeNumberRead::Read, 42},
        {"-3", PlusSign::Refused, WholeNumberRead::Read, -3},
        {"0", PlusSign::Refused, WholeNumberRead::Read, 0},
        {"2147483647", PlusSign::Refused, WholeNumberRead::Read, 2147483647},
        {"2147483648", PlusSign::Refused, WholeNumberRead::OutOfRange, 7},
        {"", PlusSign::Refused, WholeNumberRead::NotANumber, 7},
        {"-", PlusSign::Refused, WholeNumberRead::NotANumber, 7},
        {" 4", PlusSign::Refused, WholeNumberRead::NotANumber, 7},
        {"4 ", PlusSign::Refused, WholeNumberRead::NotANumber, 7},
        {"4x", PlusSign::Refused, WholeNumberRead::NotANumber, 7},
        {"0x10", PlusSign::Refused, WholeNumberRead::NotANumber, 7},
        {"+5", PlusSign::Refused, WholeNumberRead::NotANumber, 7},
        {"+5", PlusSign::Taken, WholeNumberRead::Read, 5},
        {"+", PlusSign::Taken, WholeNumberRead::NotANumber, 7},
        {"+-5", PlusSign::Taken, WholeNumberRead::NotANumber, 7},
        {"++5", PlusSign::Taken, WholeNumberRead::NotANumber, 7},
    };
    for (const auto& c : cases) {
        // 7 is the marker: it must still be there after NotANumber and OutOfRange, so a caller can
        // keep a default in the variable.
        int value = 7;
        EXPECT_EQ(readWholeNumber(c.text, value, c.plus), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // The largest 64-bit value, 2^64 - 1, must be taken whole, and a minus sign is refused rather
    // than wrapped round to a large number.
    std::uint64_t seed = 0;
    EXPECT_TRUE(isWholeNumber("18446744073709551615", seed));
    EXPECT_EQ(seed, std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(isWholeNumber("-1", seed));
}

TEST(Plural, CountsAndTheirWords)
{
    // Just 1 takes the singular; 0 takes the plural.
    EXPECT_EQ(plural(1, "draw", "draws"), "1 draw");
    EXPECT_EQ(plural(0, "entry", "entries"), "0 entries");
    EXPECT_EQ(plural(1234, "draw", "draws"), "1234 draws");
    EXPECT_EQ(groupedPlural(1234, "draw", "draws"), "1,234 draws");
    EXPECT_EQ(groupedPlural(1, "entry", "entries"), "1 entry");
}

TEST(Money, SumsAndProductsStopAtTheLargestAmount)
{
    // The flag tells a sum that stopped at the limit from one that reached it exactly, since both
    // return mostCents.
    bool past = false;
    EXPECT_EQ(addCents(100, 250, past), 350);
    EXPECT_EQ(timesCents(3, 250, past), 750);
    EXPECT_EQ(timesCents(0, mostCents, past), 0);
    EXPECT_FALSE(past);
    // Landing exactly on the largest amount is still exact, so the flag stays false; one cent more
    // sets it.
    EXPECT_EQ(addCents(mostCents - 1, 1, past), mostCents);
    EXPECT_FALSE(past);
    EXPECT_EQ(addCents(mostCents, 1, past), mostCents);
    EXPECT_TRUE(past);
    // Cleared so that the product below has to set the flag itself.
    past = false;
    // Half the largest amount plus one, doubled, is just past the limit, so the smallest kind of
    // overflow is caught too.
    EXPECT_EQ(timesCents(2, mostCents / 2 + 1, past), mostCents);
    EXPECT_TRUE(past);
}

TEST(FileSystem, CanOpenForReadingOnlyReadableFiles)
{
    const std::string path = ::testing::TempDir() + "pellora_exists.txt";
    // A file left by an earlier run that broke off would make the first check fail.
    std::remove(path.c_str());
    EXPECT_FALSE(canOpenForReading(path));
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the next line.
    std::ofstream(path) << "x";
    EXPECT_TRUE(canOpenForReading(path));
    std::remove(path.c_str());
}

TEST(Money, ParsesDollarAmountsToExactCents)
{
    // The third column is the number of characters used, leading blanks included: "  12.5x" uses 6
    // and stops at the x. A third decimal rounds to the nearest cent, so 0.005 gives 1 and 0.004
    // gives 0.
    const struct {
        const char* text;
        Cents amount;
        std::size_t read;
    } cases[] = {
        {"1434203.41", 143420341, 10}, {"50", 5000, 2}, {"50.\"", 5000, 3},
        {"  12.5x", 1250, 6}, {"-2.50", -250, 5}, {".75", 75, 3},
        {"0.005", 1, 5}, {"0.004", 0, 5}, {"1.999", 200, 5},
        {"92233720368547758.07", std::numeric_limits<Cents>::max(), 20},
    };
    for (const auto& c : cases) {
        Cents amount = -1;
        EXPECT_EQ(parseDollars(c.text, std::strlen(c.text), amount), c.read) << c.text;
        EXPECT_EQ(amount, c.amount) << c.text;
    }
    // Too large for any prize: no amount, rather than a made-up largest one.
    for (const char* text : {"", "abc", ".", "-", " $5", "99999999999999999999", "92233720368547758.08",
                             "99999999999999999999999"}) {
        // A return of 0 means no amount was read, and the 42 must survive it. 92233720368547758.08
        // is one cent beyond what Cents can hold.
        Cents amount = 42;
        EXPECT_EQ(parseDollars(text, std::strlen(text), amount), 0u) << text;
        EXPECT_EQ(amount, 42) << text;
    }
}
