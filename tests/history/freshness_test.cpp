#include "history/Freshness.h"

#include "base/PelloraException.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const ResultsGame& game(const char* commandName)
{
    return *resultsGameNamed(commandName);
}

}  // namespace

TEST(Freshness, DaysCountAcrossMonthsLeapYearsAndCenturies)
{
    EXPECT_EQ(daysSinceEpoch(Date(1, 1, 1970)), 0);
    EXPECT_EQ(daysSinceEpoch(Date(31, 12, 1969)), -1);
    EXPECT_EQ(daysSinceEpoch(Date(1, 3, 2000)) - daysSinceEpoch(Date(28, 2, 2000)), 2);
    EXPECT_EQ(daysSinceEpoch(Date(1, 3, 2100)) - daysSinceEpoch(Date(28, 2, 2100)), 1);
    for (long day = -800; day < 30000; day += 13)
        EXPECT_EQ(daysSinceEpoch(dateFromEpochDays(day)), day);
    EXPECT_EQ(dateFromEpochDays(daysSinceEpoch(Date(29, 2, 2024))), Date(29, 2, 2024));
}

// A draw is due on each of the latest era's draw days before today; the
// latest stored draw older than the last of them is out of date.
TEST(Freshness, TheLatestDrawIsJudgedByTheDrawDays)
{
    const struct {
        const char* game;
        Date latest;
        Date today;
        const char* label;
        Date due;  // all zero when not out of date
    } cases[] = {
        // Saturday Lotto, drawn Saturday 17 October 2020.
        {"tatts", Date(17, 10, 2020), Date(17, 10, 2020), "Drawn today", Date()},
        {"tatts", Date(17, 10, 2020), Date(18, 10, 2020), "1 day old", Date()},
        {"tatts", Date(17, 10, 2020), Date(24, 10, 2020), "7 days old", Date()},  // tonight's not out yet
        {"tatts", Date(17, 10, 2020), Date(25, 10, 2020), "Outdated: 8 days", Date(24, 10, 2020)},
        // Weekday Windfall, Monday, Wednesday and Friday.
        {"monwed", Date(31, 5, 2024), Date(3, 6, 2024), "3 days old", Date()},
        {"monwed", Date(31, 5, 2024), Date(4, 6, 2024), "Outdated: 4 days", Date(3, 6, 2024)},
        // Oz Lotto on Tuesdays, Powerball on Thursdays, Set for Life daily.
        {"ozlotto", Date(7, 6, 2022), Date(14, 6, 2022), "7 days old", Date()},
        {"ozlotto", Date(7, 6, 2022), Date(15, 6, 2022), "Outdated: 8 days", Date(14, 6, 2022)},
        {"powerball", Date(10, 5, 2018), Date(17, 5, 2018), "7 days old", Date()},
        {"setforlife", Date(30, 3, 2020), Date(31, 3, 2020), "1 day old", Date()},
        {"setforlife", Date(30, 3, 2020), Date(1, 4, 2020), "Outdated: 2 days", Date(31, 3, 2020)},
        {"tatts", Date(2, 7, 2016), Date(15, 12, 2026), "Outdated: 10 years", Date(12, 12, 2026)},
        {"tatts", Date(2, 7, 2016), Date(15, 10, 2016), "Outdated: 15 weeks", Date(8, 10, 2016)},
        // A draw dated after today (a clock set wrong) is no older than today.
        {"tatts", Date(24, 10, 2020), Date(20, 10, 2020), "Drawn today", Date()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + c.latest.toString() + " on " + c.today.toString());
        const Freshness freshness = freshnessOf(game(c.game), c.latest, c.today);
        EXPECT_TRUE(freshness.known);
        EXPECT_EQ(freshnessLabel(freshness), c.label);
        EXPECT_EQ(freshness.stale, !c.due.isNull());
        EXPECT_EQ(freshness.due, c.due);
    }
    const Freshness nothing = freshnessOf(game("tatts"), Date(), Date(1, 1, 2026));
    EXPECT_FALSE(nothing.known);
    EXPECT_EQ(freshnessLabel(nothing), "");
}

TEST(Freshness, TheSentenceNamesTheGameTheDrawAndTheDrawDue)
{
    const Freshness stale = freshnessOf(game("tatts"), Date(17, 10, 2020), Date(25, 10, 2020));
    EXPECT_EQ(freshnessSentence(game("tatts"), 4095, Date(17, 10, 2020), stale),
              "Saturday Lotto results: the latest stored draw, 4095 on 17/Oct/2020, is 8 days old, and a draw was "
              "due on 24/Oct/2020: they are out of date.");
    const Freshness fresh = freshnessOf(game("ozlotto"), Date(7, 6, 2022), Date(7, 6, 2022));
    EXPECT_EQ(freshnessSentence(game("ozlotto"), 1477, Date(7, 6, 2022), fresh),
              "Oz Lotto results: the latest stored draw, 1477 on 7/Jun/2022, is from today.");
}

TEST(Freshness, TodayCanBeFixedForScripts)
{
    setenv(todayVariable, "20201025", 1);
    useTodaySetting();
    EXPECT_EQ(today(), Date(25, 10, 2020));
    // Anything but a real day is an error that says what it must be, never
    // a silent fall-back to the clock.
    for (const char* notADay : {"20201325", "20260230", "tomorrow", "2020-10-25", ""}) {
        setenv(todayVariable, notADay, 1);
        try {
            useTodaySetting();
            ADD_FAILURE() << notADay << " was taken";
        } catch (const PelloraException& error) {
            EXPECT_STREQ(error.what(), "PELLORA_TODAY is not a date.");
            EXPECT_EQ(std::string(error.detail()), "PELLORA_TODAY is set to \"" + std::string(notADay) +
                                                       "\". It must be a real day written YYYYMMDD, as "
                                                       "20261215, or be unset for the clock's day.");
        }
    }
    unsetenv(todayVariable);
    useTodaySetting();
    EXPECT_GE(today().year(), 2024);
}
