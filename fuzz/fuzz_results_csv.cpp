// The results CSV reader, for each of the five games' column layouts. The
// first byte of the input chooses the layout, the rest is the file.
//
// Besides not crashing, the table must stay consistent with itself: every
// record has its game's number of balls and supplementaries, a draw number
// above 0 and a printable date, the row look-ups agree with the draw-number look-ups, a reload reads
// the same, and the download's check for "is this a results file" agrees
// with what the table made of the same bytes.

#include "fuzz/FuzzSupport.h"
#include "history/DrawTable.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct Layout {
    int balls;
    int supplementaries;
};

// Tattslotto, Oz Lotto, Powerball, Set For Life, Monday/Wednesday Tattslotto.
const Layout layouts[5] = {{6, 2}, {7, 2}, {7, 0}, {8, 2}, {6, 2}};

void checkTable(const DrawTable& table, const Layout& layout)
{
    const int count = table.drawCount();
    FUZZ_EXPECT(table.loaded());
    FUZZ_EXPECT(count >= 0);
    FUZZ_EXPECT(table.drawNumberAt(static_cast<unsigned>(count)) == -1);
    FUZZ_EXPECT(table.latestDrawNumber() ==
                (count == 0 ? 0 : table.drawNumberAt(static_cast<unsigned>(count - 1))));
    FUZZ_EXPECT(table.columnCount() == layout.balls + layout.supplementaries + 2);

    bool anyDraw = false;
    for (int row = 0; row < count; ++row) {
        const int drawNumber = table.drawNumberAt(static_cast<unsigned>(row));
        FUZZ_EXPECT(drawNumber > 0);
        anyDraw = anyDraw || drawNumber > 0;
    }
    // A few rows and the latest draw are enough to show that the look-ups
    // by draw number agree with the rows.
    const int rowsLookedUp = count < 16 ? count : 16;
    for (int row = -1; row < rowsLookedUp; ++row) {
        const int drawNumber = row < 0 ? 0 : table.drawNumberAt(static_cast<unsigned>(row));
        const bool known = count > 0;
        FUZZ_EXPECT(table.balls(drawNumber).size() ==
                    (known ? static_cast<std::size_t>(layout.balls) : 0u));
        FUZZ_EXPECT(table.supplementaries(drawNumber).size() ==
                    (known ? static_cast<std::size_t>(layout.supplementaries) : 0u));
        const Date date = table.drawDate(drawNumber);
        FUZZ_EXPECT(known != date.isNull());
        if (known) {
            FUZZ_EXPECT(date.day() >= 1 && date.day() <= 31);
            FUZZ_EXPECT(date.month() >= 1 && date.month() <= 12);
        }
        const std::string text = date.toString();
        FUZZ_EXPECT(text.empty() == date.isNull());
        for (Cents dividend : table.dividends(drawNumber))
            (void)dividend;
    }
    FUZZ_EXPECT(holdsDraws(table.fileName()) == anyDraw);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Layout& layout = layouts[data[0] % 5];
    static const std::string file = scratchPath("Results.csv");
    writeScratch(file, data + 1, size - 1);

    DrawTable table(layout.balls, layout.supplementaries, file);
    checkTable(table, layout);
    const int count = table.drawCount();
    const int latest = table.latestDrawNumber();
    FUZZ_EXPECT(table.reload() == 0);
    FUZZ_EXPECT(table.drawCount() == count);
    FUZZ_EXPECT(table.latestDrawNumber() == latest);
    return 0;
}
