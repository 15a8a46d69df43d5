#include "history/Date.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(Date, ReadsEightDigitsAndPrintsDayMonthNameYear)
{
    struct Case {
        const char* text;
        int day, month, year;
        const char* shown;
    };
    const Case cases[] = {
        {"20260105", 5, 1, 2026, "5/Jan/2026"},
        {"19990101", 1, 1, 1999, "1/Jan/1999"},
        {"20261231", 31, 12, 2026, "31/Dec/2026"},
        {"20260105XYZ", 5, 1, 2026, "5/Jan/2026"},  // only eight characters count
        {"20240229", 29, 2, 2024, "29/Feb/2024"},   // a leap year
        {"20000229", 29, 2, 2000, "29/Feb/2000"},   // every 400 years
        {"20260430", 30, 4, 2026, "30/Apr/2026"},
        {"00010615", 15, 6, 1, "15/Jun/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Date date(c.text);
        EXPECT_EQ(date.day(), c.day);
        EXPECT_EQ(date.month(), c.month);
        EXPECT_EQ(date.year(), c.year);
        EXPECT_EQ(date.toString(), c.shown);
        std::ostringstream out;
        out << date;
        EXPECT_EQ(out.str(), c.shown);
    }
}

// A text that fails the day or month check becomes the all-zero Date, which
// prints as nothing, rather than a Date whose month would index past the
// month names or a day such as 31 February that no draw was held on.
TEST(Date, TextFailingTheChecksGivesTheEmptyDate)
{
    for (const char* text : {"20260001", "20261300", "20260100", "20260132", "2026-01-05",
                             "2026010", "2026", "", "abcdefgh", "2026-1-5",
                             // days the month does not have
                             "20260231", "20200230", "20230229", "19000229", "20260431", "20261131"}) {
        SCOPED_TRACE(text);
        const Date date(text);
        EXPECT_TRUE(date.isNull());
        EXPECT_EQ(date, Date());
        EXPECT_EQ(date.toString(), "");
    }
    EXPECT_TRUE(Date(nullptr).isNull());
}

TEST(Date, DefaultIsEmptyAndEqualityComparesAllThreeFields)
{
    std::ostringstream out;
    out << Date();
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(Date().isNull());

    EXPECT_EQ(Date("20170718"), Date("20170718"));
    EXPECT_EQ(Date("20170718"), Date(18, 7, 2017));
    EXPECT_NE(Date("20170718"), Date("20160718"));
    EXPECT_NE(Date(1, 2, 3), Date(2, 1, 3));
}

TEST(Date, SettersStoreValuesAndAnOutOfRangeMonthStillPrints)
{
    Date date;
    date.setDay(9);
    date.setMonth(3);
    date.setYear(2024);
    EXPECT_EQ(date.toString(), "9/Mar/2024");
    date.setMonth(13);
    EXPECT_EQ(date.month(), 13);
    EXPECT_EQ(date.toString(), "9/13/2024");
    EXPECT_EQ(Date(0, -4, 0).toString(), "0/-4/0");
}
