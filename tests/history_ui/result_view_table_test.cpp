/*
 * Checks what the results table really puts on screen, by drawing it in a live window and
 * recording the texts passed to its drawing hooks. A typical test writes results files, calls
 * start(), points a table at the history with setSource(), refreshes it and draws the window. The
 * records fill only while drawing, so expectations about headers and cells come after draw().
 */
#include "tests/history_ui/ResultsManagerFixture.h"

#include "ui/ResultViewTable.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

#include <cctype>
#include <map>

namespace {

// The real table, drawn by the toolkit in a real window, with its two
// drawing hooks noting what they were asked to draw.
class RecordingTable : public ResultViewTable {
public:
    using ResultViewTable::ResultViewTable;

    // Drawing appends to both lists and nothing here clears them, so a second drawing pass would
    // list the headers twice. Tests that compare whole lists therefore draw a fresh window once.
    std::vector<std::string> rowHeaders;     // in drawing order
    std::vector<std::string> columnHeaders;  // in drawing order
    std::map<std::pair<int, int>, std::string> cells;

    std::string cell(int row, int column) const
    {
        // The marker tells a cell that was never drawn from one drawn with empty text, which the
        // test of several eras expects in places.
        auto found = cells.find({row, column});
        return found == cells.end() ? "<not drawn>" : found->second;
    }

protected:
    void drawHeader(const char* text, int x, int y, int w, int h) override
    {
        // Row headers are draw numbers; column headings never start with a
        // digit.
        if (std::isdigit(static_cast<unsigned char>(text[0])))
            rowHeaders.push_back(text);
        else
            columnHeaders.push_back(text);
        // Passing the call on keeps the table's own drawing code under test as well.
        ResultViewTable::drawHeader(text, x, y, w, h);
    }
    void drawData(const char* text, int row, int column, int x, int y, int w, int h) override
    {
        cells[{row, column}] = text;
        ResultViewTable::drawData(text, row, column, x, y, w, h);
    }
};

// A window wide and tall enough for every column and a few rows.
class TableWindow {
public:
    TableWindow() : m_window(1100, 400)
    {
        // Created while the window is the current FLTK group, so it becomes the window's child and
        // is deleted with it. The widest game here has 11 columns, 128 + 10 * 70 = 828 pixels,
        // which fits in 1080; a column outside the visible part would not be drawn or recorded.
        table = new RecordingTable(10, 40, 1080, 350);
        table->end();
        m_window.end();
    }
    ~TableWindow() { m_window.hide(); }
    TableWindow(const TableWindow&) = delete;
    TableWindow& operator=(const TableWindow&) = delete;

    void draw()
    {
        m_window.show();
        // Nothing can be drawn until the X server has exposed the window. The redraw is then
        // flushed at once, so the hooks have run by the time this returns.
        m_window.wait_for_expose();
        m_window.redraw();
        Fl::flush();
    }

    RecordingTable* table;

private:
    Fl_Double_Window m_window;
};

using Texts = std::vector<std::string>;

struct GameHeadings {
    int resultIndex;
    Texts headings;
};

// These headings go with the fixture files, not with the game alone: with the era files, game 3
// shows "Supp 1" where this list has "Bonus 1".
const GameHeadings gameHeadings[] = {
    {0, {"Date", "Ball 1", "Ball 2", "Ball 3", "Ball 4", "Ball 5", "Ball 6", "Supp 1", "Supp 2"}},
    {1, {"Date", "Ball 1", "Ball 2", "Ball 3", "Ball 4", "Ball 5", "Ball 6", "Ball 7", "Supp 1",
         "Supp 2"}},
    {2, {"Date", "Ball 1", "Ball 2", "Ball 3", "Ball 4", "Ball 5", "Ball 6", "Powerball"}},
    {3, {"Date", "Ball 1", "Ball 2", "Ball 3", "Ball 4", "Ball 5", "Ball 6", "Ball 7", "Ball 8",
         "Bonus 1", "Bonus 2"}},
    {4, {"Date", "Ball 1", "Ball 2", "Ball 3", "Ball 4", "Ball 5", "Ball 6", "Supp 1", "Supp 2"}},
};

}  // namespace

TEST_F(ResultsManagerTest, EachGameDrawsItsHeadingsRowsOf20AndColumnsOf128Then70)
{
    storeFixtures();
    start();
    for (const GameHeadings& game : gameHeadings) {
        SCOPED_TRACE(game.resultIndex);
        // A new window for each game starts with empty records.
        TableWindow window;
        window.table->setSource(history.get(), game.resultIndex);
        window.table->refresh();
        window.draw();

        const int columns = static_cast<int>(game.headings.size());
        // Stops here on a wrong count, before the loop asks for the widths of columns that may not
        // exist.
        ASSERT_EQ(window.table->cols(), columns);
        EXPECT_EQ(window.table->columnHeaders, game.headings);
        EXPECT_EQ(window.table->col_width(0), 128);
        for (int c = 1; c < columns; ++c)
            EXPECT_EQ(window.table->col_width(c), 70);
        for (int r = 0; r < window.table->rows(); ++r)
            EXPECT_EQ(window.table->row_height(r), 20);
        EXPECT_TRUE(window.table->row_header());
        EXPECT_FALSE(window.table->row_resize());
        EXPECT_TRUE(window.table->col_resize());
    }
}

TEST_F(ResultsManagerTest, RowsShowEachDrawInFileOrderWithZerosWhereALineEndedEarly)
{
    storeFixtures();
    start();
    TableWindow window;
    window.table->setSource(history.get(), 0);
    window.table->refresh();
    window.draw();
    RecordingTable& table = *window.table;

    // The draw numbers skip from 3799 to 3801, so a header counted up from the first row would
    // fail here.
    EXPECT_EQ(table.rowHeaders, (Texts{"3799", "3801", "3803"}));
    const Texts expected[] = {
        {"14/Oct/2017", "7", "14", "21", "28", "35", "42", "1", "2"},
        {"21/Oct/2017", "3", "9", "18", "27", "33", "44", "0", "0"},
        {"28/Oct/2017", "5", "11", "16", "24", "38", "45", "19", "30"},
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 9; ++column)
            EXPECT_EQ(table.cell(row, column), expected[row][column]) << row << "," << column;
}

TEST_F(ResultsManagerTest, APowerballRowShowsItsSeventhNumberUnderPowerball)
{
    storeFixtures();
    start();
    TableWindow window;
    window.table->setSource(history.get(), 2);
    window.table->refresh();
    window.draw();

    EXPECT_EQ(window.table->rowHeaders, (Texts{"1112", "1113"}));
    const Texts drawn = {"14/Sep/2017", "1", "8", "12", "26", "31", "34", "20"};
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(window.table->cell(1, column), drawn[column]);
    // Calling back() on an empty vector is undefined, so the test ends here if no heading was
    // drawn.
    ASSERT_FALSE(window.table->columnHeaders.empty());
    EXPECT_EQ(window.table->columnHeaders.back(), "Powerball");
}

TEST_F(ResultsManagerTest, ATableWithoutASourceDrawsNothing)
{
    // Without start() there is no history at all, and setSource() is never called, so refresh and
    // drawing have to cope with a table in its initial state.
    TableWindow window;
    window.table->refresh();
    window.draw();
    EXPECT_EQ(window.table->rows(), 0);
    EXPECT_TRUE(window.table->cells.empty());
    EXPECT_TRUE(window.table->columnHeaders.empty());
}

// A draw listed twice shows its complete line on both rows; the short line
// has nothing the complete one lacks.
TEST_F(ResultsManagerTest, ADrawListedTwiceShowsItsCompleteLine)
{
    writeFile(storedPath(0),
              "Draw Number, Draw Date (yyyymmdd), Winning Number 1, 2, 3, 4, 5, 6, Supplementary 1, 2\n"
              "\"3810\",\"20171125\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\"\n"
              "\"3810\",\"20171125\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"$1.00\"\n");
    start();
    TableWindow window;
    window.table->setSource(history.get(), 0);
    window.table->refresh();
    window.draw();
    EXPECT_EQ(window.table->rowHeaders, (Texts{"3810", "3810"}));
    // The draw number is the row header, not a cell. Column 0 is the date and 1 to 6 are the
    // balls, so 7 is the first supplementary number, which row 0's own line lacks and takes from
    // the second line.
    EXPECT_EQ(window.table->cell(0, 7), "7");
    EXPECT_EQ(window.table->cell(1, 8), "8");
}

// Files holding draws of several eras: each line fills the columns of its
// own era, and the Powerball always stands under "Powerball".
TEST_F(ResultsManagerTest, LinesOfEveryEraShowUnderTheirOwnColumns)
{
    for (int index : {1, 2, 3})
        writeFile(storedPath(index), readFile(std::string(PELLORA_ERA_RESULTS) + fixtureFiles[index]));
    start();
    // Rows count from 0. The two Powerball cases are neighbouring rows on either side of a change:
    // 12/Apr/2018 has six balls, so "Ball 7" is empty and 17 still lands in column 8, while
    // 19/Apr/2018 fills all seven. Likewise the Set for Life line leaves "Ball 8" empty, and its 9
    // and 16 stay under the supplementary headings.
    const struct {  // NOLINT(clang-analyzer-optin.performance.Padding): a table of test cases, laid out to read
        int resultIndex;
        Texts headings;
        int row;
        Texts cells;
    } cases[] = {
        {1,
         {"Date", "Ball 1", "Ball 2", "Ball 3", "Ball 4", "Ball 5", "Ball 6", "Ball 7", "Supp 1", "Supp 2", "Supp 3"},
         4,
         {"10/May/2022", "1", "3", "6", "7", "19", "42", "43", "26", "28", ""}},
        {2,
         {"Date", "Ball 1", "Ball 2", "Ball 3", "Ball 4", "Ball 5", "Ball 6", "Ball 7", "Powerball"},
         4,
         {"12/Apr/2018", "14", "16", "18", "31", "32", "33", "", "17"}},
        {2,
         {"Date", "Ball 1", "Ball 2", "Ball 3", "Ball 4", "Ball 5", "Ball 6", "Ball 7", "Powerball"},
         5,
         {"19/Apr/2018", "4", "5", "9", "13", "25", "32", "33", "7"}},
        {3,
         {"Date", "Ball 1", "Ball 2", "Ball 3", "Ball 4", "Ball 5", "Ball 6", "Ball 7", "Ball 8", "Supp 1",
          "Supp 2"},
         1,
         {"23/Mar/2020", "4", "8", "10", "17", "19", "38", "44", "", "9", "16"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.resultIndex) + " row " + std::to_string(c.row));
        TableWindow window;
        window.table->setSource(history.get(), c.resultIndex);
        window.table->refresh();
        window.draw();
        EXPECT_EQ(window.table->columnHeaders, c.headings);
        // Empty strings are compared too, so a column outside the line's era must be drawn blank,
        // not skipped or filled with "0".
        for (int column = 0; column < static_cast<int>(c.cells.size()); ++column)
            EXPECT_EQ(window.table->cell(c.row, column), c.cells[static_cast<std::size_t>(column)]) << column;
    }
}
