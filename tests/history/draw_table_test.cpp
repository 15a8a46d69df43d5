/*
 * Tests how a results file becomes draws that can be looked up. The field parsers are tried on
 * their own first, then whole tables are loaded, from real results files and from small ones
 * written by the tests, and last comes the check that tells a results file from some other answer.
 * A table looks draws up in two ways: by row, counted from 0 in file order, and by draw number,
 * where 0 means the latest draw. Lines that cannot be a draw are left out, counted and named in a
 * report, and the rest of the file still loads.
 */
#include "history/DrawTable.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <memory>

namespace {

using Numbers = std::vector<int>;
using Amounts = std::vector<Cents>;

// File names are appended directly to this, so the macro must give a folder path with its closing
// slash.
const std::string realResults = PELLORA_REAL_RESULTS;

// A Tattslotto table (six balls, two supplementaries) read from `content`.
class TattsTable : public ::testing::Test {
protected:
    // The fixture owns the table and the next call replaces it, so a reference from an earlier
    // call must not be used after that. The file is written first because the constructor reads
    // it.
    DrawTable& load(const std::string& content)
    {
        writeFile(path, content);
        table.reset(new DrawTable(6, 2, path));
        return *table;
    }

    // The folder must be declared before the path that is built from it. Members are destroyed in
    // reverse order, so the table goes before the folder does.
    TempFolder folder;
    std::string path = folder.path() + "TattsLotto.csv";
    std::unique_ptr<DrawTable> table;
};

const char* const heading =
    "Draw Number, Draw Date (yyyymmdd), Winning Number 1, 2, 3, 4, 5, 6, Supplementary 1, 2, "
    "Division 1, 2, 3, 4, 5, 6\n";

}  // namespace

TEST(ParseNumber, ReadsLeadingDigitsAndTreatsEverythingElseAsZero)
{
    // Leading blanks and an opening quote are passed over, then digits are taken until something
    // else comes: "7x" gives 7, but "x7" gives 0. A minus sign is no digit, so "-3" is 0 too. A
    // number too large for an int stops at INT_MAX instead of wrapping round.
    const std::pair<const char*, int> cases[] = {
        {"12", 12},    {"\"12\"", 12}, {"-3", 0},       {"\"-3\"", 0},   {"7x", 7},
        {"", 0},       {"\"\"", 0},     {"\"", 0},       {"x7", 0},       {"  42", 42},
        {"\" 5\"", 5}, {"0", 0},        {"2147483647", INT_MAX},   {"99999999999999", INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(parseNumber(c.first), c.second);
    }
}

TEST(ParseDate, DropsQuotesAndReadsYyyymmdd)
{
    // Quotes and blanks around the digits do not matter, and 29 February is accepted in 2024
    // because that is a leap year.
    EXPECT_EQ(parseDate("\"20170718\""), Date(18, 7, 2017));
    EXPECT_EQ(parseDate("20170718"), Date(18, 7, 2017));
    EXPECT_EQ(parseDate("\" 20170718 \""), Date(18, 7, 2017));
    EXPECT_EQ(parseDate("20240229"), Date(29, 2, 2024));
    // Eight digits of a real day, nothing more or less.
    for (const char* field : {"\"2017-07-18\"", "", "20200231", "20230229", "2020013199", "\"2020013199\"",
                              "20200131x", "2020013", "-2020131"}) {
        // Several of these come close to passing. "2020013199" begins with a real date but has ten
        // digits, "-2020131" has eight characters but only seven digits, and 29 February does not
        // exist in 2023.
        SCOPED_TRACE(field);
        EXPECT_TRUE(parseDate(field).isNull());
    }
}

// Only the draw number must be a proper whole number above 0: it is what
// every look-up goes by.
TEST(ParseDrawNumber, TakesOnlyWholeNumbersAboveZero)
{
    // The answer 0 means "refused". This is stricter than parseNumber: "7x" gives 7 there but 0
    // here, and 2147483648 is refused instead of being cut to INT_MAX. A draw stored under 0 could
    // not be asked for, since 0 already means the latest draw.
    const std::pair<const char*, int> cases[] = {
        {"3801", 3801}, {"\"3801\"", 3801}, {" 12 ", 12}, {"2147483647", INT_MAX},
        {"-5", 0}, {"\"-5\"", 0}, {"0", 0}, {"", 0}, {"7x", 0}, {"+7", 0}, {"1 2", 0},
        {"2147483648", 0}, {"99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(parseDrawNumber(c.first), c.second);
    }
}

// Dividends are exact to the cent: a single-precision float would turn
// $1,434,203.41 into 1434203.375.
TEST(ParseDividend, ReadsDollarAmountsExactlyToTheCent)
{
    // The input is usually what follows a "$", so a closing quote and a comma may trail the
    // amount. Commas inside it are dropped: "1,234.50" becomes 123450 cents. The largest amount
    // accepted is 9223372036854775807 cents, the top of a signed 64-bit number, and one cent more
    // is unknown. The words "Set for Life" are expected as 0, while other text such as "n/a" is
    // unknown.
    const std::pair<const char*, Cents> cases[] = {
        {"1,234.50", 123450},
        {"1,434,203.41", 143420341},
        {"1,000,000.00\",\"", 100000000},  // the text between two "$" of quoted fields
        {"50.00\"", 5000},
        {"12.95", 1295},
        {"16,666,666.67\",", 1666666667},
        {"0.00\",", 0},
        {"\"Set for Life\"", 0},
        {"$7.05", 705},
        {" 7.05 \",\"Jackpot\"", 705},  // the next field is not looked at
        {"92233720368547758.07", 9223372036854775807},
        // no amount: unknown rather than a made-up one
        {"", unknownAmount},
        {"\"", unknownAmount},
        {"n/a", unknownAmount},
        {"1e9\"", unknownAmount},
        {"99999999999999999999999\"", unknownAmount},
        {"92233720368547758.08", unknownAmount},
        {"-5\"", unknownAmount},
        {"5.00.00", unknownAmount},
        {"5 000", unknownAmount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(parseDividend(c.first), c.second);
    }
}

TEST(RealResults, OzLottoFileLoadsEveryDrawWithNumbersDatesAndDividends)
{
    DrawTable table(7, 2, realResults + "OzLotto.csv");
    ASSERT_TRUE(table.loaded());
    // Draws 609 to 1222 without a gap make 1222 - 609 + 1 = 614 rows. The last row is therefore
    // 613, and row 614 must already answer -1.
    ASSERT_EQ(table.drawCount(), 614);
    EXPECT_EQ(table.latestDrawNumber(), 1222);
    EXPECT_EQ(table.drawNumberAt(0), 609);
    EXPECT_EQ(table.drawNumberAt(613), 1222);
    EXPECT_EQ(table.drawNumberAt(614), -1);
    EXPECT_EQ(table.columnCount(), 11);

    EXPECT_EQ(table.drawDate(609), Date(18, 10, 2005));
    // Balls come back in the order of the file and are not sorted: 39 stands before 9.
    EXPECT_EQ(table.balls(609), (Numbers{39, 9, 12, 30, 33, 45, 5}));
    EXPECT_EQ(table.supplementaries(609), (Numbers{7, 19}));
    // One amount for each of the seven divisions, in cents: 1578185 is $15,781.85. An amount of 0
    // keeps its place, so the positions still match the divisions.
    EXPECT_EQ(table.dividends(609), (Amounts{0, 1578185, 513030, 24220, 4345, 2130, 1185}));

    EXPECT_EQ(table.drawDate(1000), Date(16, 4, 2013));
    EXPECT_EQ(table.balls(1000), (Numbers{40, 24, 4, 7, 16, 22, 37}));
    EXPECT_EQ(table.supplementaries(1000), (Numbers{43, 20}));
    EXPECT_EQ(table.dividends(1000), (Amounts{0, 2132790, 444660, 33705, 4590, 2235, 1485}));

    // Draw number 0 stands for the latest draw, here 1222.
    EXPECT_EQ(table.drawDate(0).toString(), "18/Jul/2017");
    EXPECT_EQ(table.balls(0), (Numbers{2, 45, 29, 7, 23, 19, 21}));
    EXPECT_EQ(table.supplementaries(0), (Numbers{37, 43}));
    EXPECT_EQ(table.dividends(0), (Amounts{1666666667, 4699550, 362185, 32060, 4140, 2230, 1520}));

    // Every line is a whole draw: consecutive numbers, valid balls, seven
    // divisions.
    for (unsigned row = 0; row < 614; ++row) {
        // Look-ups go by draw number, so the row is turned into one first. The ASSERTs stop at the
        // first bad draw and print its number instead of failing for hundreds of rows.
        const int draw = table.drawNumberAt(row);
        ASSERT_EQ(draw, 609 + static_cast<int>(row));
        ASSERT_FALSE(table.drawDate(draw).isNull()) << draw;
        ASSERT_EQ(table.balls(draw).size(), 7u) << draw;
        for (int ball : table.balls(draw))
            ASSERT_TRUE(ball >= 1 && ball <= 45) << draw;
        ASSERT_EQ(table.supplementaries(draw).size(), 2u) << draw;
        ASSERT_EQ(table.dividends(draw).size(), 7u) << draw;
    }
}

TEST(RealResults, PowerballFileLoadsEveryDrawIncludingThePartlyQuotedLine)
{
    // With no supplementaries the dividends begin straight after the seventh ball, and the column
    // count is 2 + 7 + 0 = 9.
    DrawTable table(7, 0, realResults + "Powerball.csv");
    ASSERT_TRUE(table.loaded());
    ASSERT_EQ(table.drawCount(), 168);
    EXPECT_EQ(table.latestDrawNumber(), 1044);
    EXPECT_EQ(table.columnCount(), 9);

    EXPECT_EQ(table.drawDate(877), Date(7, 3, 2013));
    EXPECT_EQ(table.balls(877), (Numbers{8, 16, 26, 29, 19, 25, 5}));
    EXPECT_EQ(table.dividends(877),
              (Amounts{300000000, 10069810, 448280, 19205, 6105, 3750, 2545, 1365}));

    // "1005","20150820",17,20,33,3,19,2,1,$0.00,"$104,655.80","$5,918.15",$204.95,...
    EXPECT_EQ(table.drawDate(1005), Date(20, 8, 2015));
    // Quoted and bare fields are mixed in this line. The comma inside "$104,655.80" must not split
    // the amount, which is expected as 10465580 cents.
    EXPECT_EQ(table.balls(1005), (Numbers{17, 20, 33, 3, 19, 2, 1}));
    EXPECT_TRUE(table.supplementaries(1005).empty());
    EXPECT_EQ(table.dividends(1005), (Amounts{0, 10465580, 591815, 20495, 6880, 4335, 2695, 1490}));

    EXPECT_EQ(table.drawDate(0), Date(19, 5, 2016));
    EXPECT_EQ(table.balls(0), (Numbers{7, 11, 26, 29, 22, 24, 20}));

    for (unsigned row = 0; row < 168; ++row) {
        const int draw = table.drawNumberAt(row);
        // Rows 0 to 167 must hold draws 877 to 1044 without a gap.
        ASSERT_EQ(draw, 877 + static_cast<int>(row));
        ASSERT_EQ(table.balls(draw).size(), 7u) << draw;
        ASSERT_TRUE(table.supplementaries(draw).empty()) << draw;
        ASSERT_EQ(table.dividends(draw).size(), 8u) << draw;
    }
}

TEST_F(TattsTable, CrLfQuotedFieldsAndAMissingFinalLineEndReadLikeLf)
{
    // The second line has no quotes at all, yet "$8,123.45" contains a comma. It must still be one
    // dividend of 812345 cents, so dividends cannot be split at commas alone.
    const std::string lf = std::string(heading) +
                           "\"3801\",\"20180106\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\","
                           "\"$1,434,203.41\",\"$7,000.00\",\"$1,250.35\",\"$40.00\",\"$21.05\",\"$12.10\"\n"
                           "3802,20180113,11,12,13,14,15,16,17,18,$0.00,$8,123.45,$900.00,$33.30,$20.00,$11.00\n";
    std::string crlf;
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Two characters go, the carriage return and the line feed, so the last line ends with the end
    // of the file.
    crlf.resize(crlf.size() - 2);  // no line end after the last line

    for (const std::string& content : {lf, crlf}) {
        DrawTable& t = load(content);
        ASSERT_EQ(t.drawCount(), 2);
        EXPECT_EQ(t.balls(3801), (Numbers{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(t.supplementaries(3801), (Numbers{7, 8}));
        EXPECT_EQ(t.dividends(3801), (Amounts{143420341, 700000, 125035, 4000, 2105, 1210}));
        EXPECT_EQ(t.drawDate(3801), Date(6, 1, 2018));
        // Draw number 0 gives the last line, draw 3802, so both the quoted and the bare line get
        // checked.
        EXPECT_EQ(t.balls(0), (Numbers{11, 12, 13, 14, 15, 16}));
        EXPECT_EQ(t.supplementaries(0), (Numbers{17, 18}));
        EXPECT_EQ(t.dividends(0), (Amounts{0, 812345, 90000, 3330, 2000, 1100}));
    }
}

TEST_F(TattsTable, ShortLinesReadMissingNumbersAsZerosAndTakeDividendsOnlyAfterTheSupplementaries)
{
    DrawTable& t = load(std::string(heading) +
                        "1,20200104,1,2,3,4,5,6\n"              // ends after the sixth ball
                        "2,20200111,1,2,3\n"                    // ends inside the balls
                        "3,20200118,1,2,3,4,5,6,7\n"            // ends inside the supplementaries
                        "4,20200125,1,2,3,4,5,6,7,8\n"          // ends after the supplementaries
                        "5,20200201,1,2,3,4,5,6,7,8,x,250.75\n"  // no "$": one dividend from the rest
                        "6,20200208,1,2,3,4,5,6,-,-,\"$10.00\"\n"  // "-" for a missing supplementary
                        "7,20200215,1,2,3,4,5,6,7,8,4,9,\"$5.00\",\"$1.50\"\n");  // columns before the first "$"
    // A line that is too short is still a draw and is not refused; only its missing parts read as
    // zeros or as no dividends.
    ASSERT_EQ(t.drawCount(), 7);

    EXPECT_EQ(t.balls(1), (Numbers{1, 2, 3, 4, 5, 6}));
    // The list keeps its full length of two and is filled with zeros, so callers must take 0 as
    // "no number" and not as a ball.
    EXPECT_EQ(t.supplementaries(1), (Numbers{0, 0}));
    EXPECT_TRUE(t.dividends(1).empty());

    EXPECT_EQ(t.balls(2), (Numbers{1, 2, 3, 0, 0, 0}));
    EXPECT_EQ(t.supplementaries(2), (Numbers{0, 0}));
    EXPECT_TRUE(t.dividends(2).empty());

    EXPECT_EQ(t.supplementaries(3), (Numbers{7, 0}));
    EXPECT_TRUE(t.dividends(3).empty());

    EXPECT_EQ(t.supplementaries(4), (Numbers{7, 8}));
    EXPECT_TRUE(t.dividends(4).empty());

    EXPECT_EQ(t.dividends(5), (Amounts{unknownAmount}));  // "x,250.75" does not start with a number

    EXPECT_EQ(t.supplementaries(6), (Numbers{0, 0}));
    // The "-" fields still fill the two supplementary places, so the dividend after them is found
    // as usual.
    EXPECT_EQ(t.dividends(6), (Amounts{1000}));

    EXPECT_EQ(t.supplementaries(7), (Numbers{7, 8}));
    // The extra columns 4 and 9 are passed over, because dividends start at the first "$".
    EXPECT_EQ(t.dividends(7), (Amounts{500, 150}));
}

TEST_F(TattsTable, ReadingStopsAtTheFirstEmptyLine)
{
    // The blank line ends in a carriage return and a line feed, so the carriage return must be
    // dropped before the line is tested for being empty. Draw 12 is valid but stands after that
    // line and is not read.
    DrawTable& t = load(std::string(heading) +
                        "10,20200104,1,2,3,4,5,6,7,8,$1.00\n"
                        "11,20200111,1,2,3,4,5,6,7,8,$2.00\r\n"
                        "\r\n"
                        "12,20200118,1,2,3,4,5,6,7,8,$3.00\n");
    EXPECT_EQ(t.drawCount(), 2);
    EXPECT_EQ(t.latestDrawNumber(), 11);
    EXPECT_TRUE(t.balls(12).empty());
}

// A draw listed twice, a short line before the complete one, must answer
// with the complete line: the short one has no supplementaries and no
// prizes, so checking against it would pay nothing.
TEST_F(TattsTable, DuplicateDrawNumbersAnswerFromTheLastLineLikeTheLatestDraw)
{
    DrawTable& t = load(std::string(heading) +
                        "19,20191228,9,10,11,12,13,14,15,16,$1.00\n"
                        "20,20200104,1,2,3,4,5,6\n"
                        "20,20200104,1,2,3,4,5,6,7,8,$9.00,$2.50\n"
                        "21,20200111,21,22,23,24,25,26,27,28,$3.00\n");
    // Both lines of draw 20 are kept as rows, so rows 1 and 2 give the same number. Only the
    // look-up by number chooses between them.
    EXPECT_EQ(t.drawCount(), 4);
    EXPECT_EQ(t.drawNumberAt(1), 20);
    EXPECT_EQ(t.drawNumberAt(2), 20);
    EXPECT_EQ(t.latestDrawNumber(), 21);
    EXPECT_EQ(t.balls(20), (Numbers{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(t.supplementaries(20), (Numbers{7, 8}));
    EXPECT_EQ(t.dividends(20), (Amounts{900, 250}));
    EXPECT_EQ(t.drawDate(20), Date(4, 1, 2020));
    EXPECT_EQ(t.supplementaries(19), (Numbers{15, 16}));
}

// A line whose date fails the check is left out; the lines around it load.
TEST_F(TattsTable, ALineWithAnImpossibleDateIsDroppedAndTheRestLoads)
{
    DrawTable& t = load(std::string(heading) +
                        "30,20200104,1,2,3,4,5,6,7,8,$1.00\n"
                        "31,20201304,1,2,3,4,5,6,7,8,$2.00\n"
                        "32,2020-01-18,1,2,3,4,5,6,7,8,$3.00\n"
                        "33,20200125,9,10,11,12,13,14,15,16,$4.00\n");
    EXPECT_EQ(t.drawCount(), 2);
    // Dropped lines leave no gap in the rows: draw 33 stands on the fourth line of draws but is
    // row 1.
    EXPECT_EQ(t.drawNumberAt(0), 30);
    EXPECT_EQ(t.drawNumberAt(1), 33);
    EXPECT_TRUE(t.balls(31).empty());
    EXPECT_TRUE(t.drawDate(32).isNull());
    // The latest draw is the last line that was kept, here draw 33.
    EXPECT_EQ(t.balls(0), (Numbers{9, 10, 11, 12, 13, 14}));
}

TEST_F(TattsTable, HeadingOnlyOrEmptyFileGivesALoadedTableWithoutDraws)
{
    for (const std::string& content : {std::string(heading), std::string()}) {
        DrawTable& t = load(content);
        // Loaded means that the file could be read, not that it holds draws. Callers have to look
        // at drawCount() as well.
        EXPECT_TRUE(t.loaded());
        EXPECT_EQ(t.drawCount(), 0);
        EXPECT_EQ(t.latestDrawNumber(), 0);
        EXPECT_TRUE(t.balls(0).empty());
        EXPECT_TRUE(t.dividends(0).empty());
        EXPECT_TRUE(t.drawDate(0).isNull());
        EXPECT_EQ(t.drawNumberAt(0), -1);
    }
}

TEST_F(TattsTable, UnknownDrawsAnswerEmpty)
{
    DrawTable& t = load(std::string(heading) + "40,20200104,1,2,3,4,5,6,7,8,$1.00\n");
    // The numbers just below and just above the only draw, and a negative one. 0 is missing on
    // purpose, as it would answer with draw 40.
    for (int draw : {39, 41, -1}) {
        EXPECT_TRUE(t.balls(draw).empty());
        EXPECT_TRUE(t.supplementaries(draw).empty());
        EXPECT_TRUE(t.dividends(draw).empty());
        EXPECT_TRUE(t.drawDate(draw).isNull());
    }
    EXPECT_EQ(t.drawNumberAt(1), -1);
    // The largest unsigned row: a bounds check that first added 1 to it would wrap round to 0 and
    // let it through.
    EXPECT_EQ(t.drawNumberAt(UINT_MAX), -1);
}

TEST_F(TattsTable, AMissingFileLoadsOnceItExistsAndReloadReadsTheNewContent)
{
    // The table is built directly, because the fixture's load() would write the file first.
    DrawTable t(6, 2, path);
    EXPECT_FALSE(t.loaded());
    EXPECT_EQ(t.drawCount(), 0);
    EXPECT_EQ(t.latestDrawNumber(), 0);
    EXPECT_TRUE(t.drawDate(0).isNull());
    // The name is kept even though nothing could be read, and that is what lets reload() find the
    // file later.
    EXPECT_EQ(t.fileName(), path);

    writeFile(path, std::string(heading) + "50,20200104,1,2,3,4,5,6,7,8,$1.00\n");
    EXPECT_EQ(t.reload(), 0);
    EXPECT_TRUE(t.loaded());
    EXPECT_EQ(t.latestDrawNumber(), 50);

    writeFile(path, std::string(heading) + "50,20200104,1,2,3,4,5,6,7,8,$1.00\n"
                                           "51,20200111,2,3,4,5,6,7,8,9,$2.00\n");
    EXPECT_EQ(t.reload(), 0);
    EXPECT_EQ(t.drawCount(), 2);
    EXPECT_EQ(t.latestDrawNumber(), 51);

    // A reload whose file has gone leaves a loaded table with no draws.
    std::remove(path.c_str());
    // The table was loaded before, and loaded() stays true although this reload fails. The return
    // value of -1 is what tells the failure.
    EXPECT_EQ(t.reload(), -1);
    EXPECT_TRUE(t.loaded());
    EXPECT_EQ(t.drawCount(), 0);
    EXPECT_TRUE(t.balls(0).empty());
}

TEST_F(TattsTable, LoadOfAMissingFileKeepsTheDrawsItHad)
{
    DrawTable& t = load(std::string(heading) + "60,20200104,1,2,3,4,5,6,7,8,$1.00\n");
    // Here a failed load() differs from a failed reload(): it also returns -1, but the draws read
    // earlier remain.
    EXPECT_EQ(t.load(folder.path() + "absent.csv"), -1);
    EXPECT_EQ(t.latestDrawNumber(), 60);
    EXPECT_TRUE(t.loaded());
}

// Lines that cannot be a draw are left out and counted, each named by the
// file and its line; the rest of the file loads, and a supplementary written
// "-" (as published files have it) still reads as 0.
TEST_F(TattsTable, LinesNoDrawCouldHaveAreLeftOutCountedAndNamed)
{
    DrawTable& t = load(std::string(heading) +
                        "3801,20171014,1,2,3,4,5,6,7,8,$1.00\n"
                        "3802,20200231,1,2,3,4,5,6,7,8,$1.00\n"
                        "3803,2020013199,1,2,3,4,5,6,7,8,$1.00\n"
                        "-5,20171021,1,2,3,4,5,6,7,8,$1.00\n"
                        "99999999999999999999,20171021,1,2,3,4,5,6,7,8,$1.00\n"
                        "3806,20171104,1,2,3,4,5,6,-,-,\"$1e9\",\"$99999999999999999999999\",\"$2.00\"\n"
                        "\x01\x1b[2J" + std::string(100, 'z') + "\n"
                        "3808,20171118,1,2,3,4,5,6,7,8,$3.00\n");
    EXPECT_EQ(t.drawCount(), 3);
    EXPECT_EQ(t.refusedLineCount(), 5);
    EXPECT_EQ(t.supplementaries(3806), (Numbers{0, 0}));
    EXPECT_EQ(t.dividends(3806), (Amounts{unknownAmount, unknownAmount, 200}));
    EXPECT_TRUE(t.balls(3802).empty());
    EXPECT_EQ(t.latestDrawNumber(), 3808);
    // The report quotes at most 40 characters of a line and marks a cut with dots. The line of
    // draw 3802 has 35 and appears whole. Control characters are written as \x01 and \x1b but
    // count as one each: 2 of them, the 3 of "[2J" and 35 z's make 40.
    EXPECT_EQ(t.loadReport(),
              path + ", line 3: its date is not a real date written YYYYMMDD (3802,20200231,1,2,3,4,5,6,7,8,$1.00); "
                     "the line was left out.\n" +
              path + ", line 4: its date is not a real date written YYYYMMDD (3803,2020013199,1,2,3,4,5,6,7,8,$1.00); "
                     "the line was left out.\n" +
              path + ", line 5: its draw number is not a whole number above 0 (-5,20171021,1,2,3,4,5,6,7,8,$1.00); "
                     "the line was left out.\n" +
              path + ", line 6: its draw number is not a whole number above 0 (99999999999999999999,20171021,1,2,"
                     "3,4,5,...); the line was left out.\n" +
              path + ", line 8: its draw number is not a whole number above 0 (\\x01\\x1b[2J" +
              std::string(35, 'z') + "...); the line was left out.\n");

    // A whole file read again reports afresh.
    writeFile(path, std::string(heading) + "3801,20171014,1,2,3,4,5,6,7,8,$1.00\n");
    // The count and the report start again with each reload, so the five refusals from before must
    // not show up.
    t.reload();
    EXPECT_EQ(t.refusedLineCount(), 0);
    EXPECT_EQ(t.loadReport(), "");
}

// One line of many megabytes, or of thousands of fields, is refused without
// being held; the draws around it load. After the first ten refused lines the
// report only counts the rest.
TEST_F(TattsTable, LinesPastTheLengthOrFieldLimitsAreLeftOutAndTheReportStaysShort)
{
    std::string content = std::string(heading) + "3801,20171014,1,2,3,4,5,6,7,8,$1.00\n";
    content += "3802,20171021,1,2,3,4,5,6,7,8,\"";
    for (int i = 0; i < 2000000; ++i)
        content += "$1,000.00\",\"";  // twenty megabytes of dividends
    content += "\n";
    // 1100 commas make this line too rich in fields (more than 1024), yet it is only about 1100
    // characters long. It therefore meets the field limit and not the length limit.
    content += "3803,20171028" + std::string(1100, ',') + "\n";
    for (int i = 0; i < 20; ++i)
        content += "3804,20171104" + std::string(2000, ',') + "\n";
    content += "3805,20171111,1,2,3,4,5,6,7,8,$2.00\n";
    DrawTable& t = load(content);

    EXPECT_EQ(t.drawCount(), 2);
    EXPECT_EQ(t.latestDrawNumber(), 3805);
    EXPECT_EQ(t.dividends(3805), (Amounts{200}));
    // One line that is too long, one with too many fields and the twenty from the loop make 22.
    // The first ten are named, and the other 12 appear only as a number.
    EXPECT_EQ(t.refusedLineCount(), 22);
    const std::string report = t.loadReport();
    EXPECT_LT(report.size(), 3000u);
    EXPECT_NE(report.find(path + ", line 3: it is longer than 65536 characters"), std::string::npos) << report;
    EXPECT_NE(report.find(path + ", line 4: it has more than 1024 fields"), std::string::npos) << report;
    EXPECT_NE(report.find(path + ": 12 more lines were left out.\n"), std::string::npos) << report;
    EXPECT_FALSE(holdsDraws(folder.path() + "absent"));
}

// Look-ups by draw number stay right on a file of a hundred thousand draws,
// the last line holding a number winning as before. (Their speed is measured
// in bench/history_ui_bench.)
TEST_F(TattsTable, AHundredThousandDrawsAreFoundByNumber)
{
    std::string content = heading;
    // The first ball is the draw number's remainder by 45, plus 1, so it stays between 1 and 45
    // and differs between neighbours. Draw 99999 leaves 9 and gets ball 10, so a look-up that
    // lands one row off is noticed.
    for (int draw = 1; draw <= 100000; ++draw)
        content += std::to_string(draw) + ",20171014," + std::to_string(draw % 45 + 1) + ",2,3,4,5,6,7,8,$1.00\n";
    content += "50000,20171021,9,9,9,9,9,9,9,9,$2.00\n";
    DrawTable& t = load(content);
    ASSERT_EQ(t.drawCount(), 100001);
    EXPECT_EQ(t.balls(1)[0], 2);
    EXPECT_EQ(t.balls(99999)[0], 99999 % 45 + 1);
    EXPECT_EQ(t.balls(50000), (Numbers{9, 9, 9, 9, 9, 9}));
    EXPECT_EQ(t.drawDate(50000), Date(21, 10, 2017));
    // The latest draw is the one on the last line, not the one with the highest number, which
    // would be 100000.
    EXPECT_EQ(t.latestDrawNumber(), 50000);
    EXPECT_TRUE(t.balls(100001).empty());
}

TEST(HoldsDraws, TellsAResultsFileFromOtherAnswers)
{
    TempFolder folder;
    const std::string path = folder.path() + "answer";
    // The wording of the heading does not matter, and neither do missing balls: a number and a
    // date on the second line are enough. An empty second line fails even though a draw follows
    // it, which agrees with a table that stops reading at the first empty line.
    const std::pair<std::string, bool> cases[] = {
        {std::string(heading) + "1,20200104,1,2,3,4,5,6,7,8,$1.00\n", true},
        {"Format: whatever\r\n\"7\",\"20200104\"\r\n", true},
        {"", false},
        {std::string(heading), false},
        {"<html>\n<body>Not found</body>\n</html>\n", false},
        {std::string(heading) + "1,2020-01-04,1,2,3\n", false},
        {std::string(heading) + "0,20200104,1,2,3\n", false},
        {std::string(heading) + "\n1,20200104,1,2,3\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        writeFile(path, c.first);
        EXPECT_EQ(holdsDraws(path), c.second);
    }
    EXPECT_FALSE(holdsDraws(folder.path() + "absent"));
}
