// The one reader of results files and the one check of every draw, for each
// of the five games. The first byte of the input chooses the game, the rest
// is the file.
//
// Besides not crashing: every draw the store's table keeps holds numbers
// the check takes, its row look-ups agree with its draw-number look-ups, a reload
// reads the same, and the table agrees with the check a download or an
// import makes of the same bytes: a file that check takes loads whole and is
// its game's when stored. Written again as an update writes it, a file keeps
// every line.

#include "base/Clock.h"
#include "fuzz/FuzzSupport.h"
#include "history/DrawGate.h"
#include "history/Freshness.h"
#include "history/ResultsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void checkTable(const ResultsGame& game, const DrawTable& table)
{
    const int count = table.drawCount();
    FUZZ_EXPECT(table.loaded());
    FUZZ_EXPECT(table.drawNumberAt(static_cast<unsigned>(count)) == -1);
    FUZZ_EXPECT(table.latestDrawNumber() ==
                (count == 0 ? 0 : table.drawNumberAt(static_cast<unsigned>(count - 1))));
    for (const DrawRecord& record : table.records()) {
        FUZZ_EXPECT(record.drawNumber > 0);
        FUZZ_EXPECT(!record.date.isNull());
        const LineLayout layout = layoutOf(game, record.drawNumber);
        FUZZ_EXPECT(record.balls.size() == static_cast<std::size_t>(layout.balls));
        FUZZ_EXPECT(record.supplementaries.size() == static_cast<std::size_t>(layout.supplementaries));
        FUZZ_EXPECT(checkNumbers(game, record).ok());
    }
    // The look-ups by draw number answer from the last line of a draw.
    const int rowsLookedUp = count < 16 ? count : 16;
    for (int row = 0; row < rowsLookedUp; ++row) {
        const int drawNumber = table.drawNumberAt(static_cast<unsigned>(row));
        FUZZ_EXPECT(table.record(drawNumber) != nullptr);
        FUZZ_EXPECT(table.record(drawNumber)->drawNumber == drawNumber);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The table reads today from the clock; both sides see one day.
    static const FixedClock fixedDay(CalendarDay{15, 12, 2026});
    setClock(&fixedDay);
    const Date today(15, 12, 2026);
    const ResultsGame& game = *resultsGame(data[0] % resultsGameCount);
    static const std::string file = scratchPath("Results.csv");
    writeScratch(file, data + 1, size - 1);
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    DrawTable table(game, file);
    checkTable(game, table);
    const Result<int> check = checkResultsFile(game, bytes, today);
    if (check.ok()) {
        FUZZ_EXPECT(table.loadReport().empty());
        FUZZ_EXPECT(table.drawCount() == *check);
        // What the gate lets in is never condemned later.
        FUZZ_EXPECT(checkStoredFile(game, bytes).ok());
    }
    // Written again, as an update writes it, a stored file loses no line.
    const StoredLines stored = readStoredLines(game, bytes);
    const StoredLines again = readStoredLines(game, resultsFileBytes(game, stored, divisionsOf(game, stored.draws)));
    FUZZ_EXPECT(again.draws == stored.draws);
    FUZZ_EXPECT(again.unreadable.size() == stored.unreadable.size());
    const int count = table.drawCount();
    const int latest = table.latestDrawNumber();
    FUZZ_EXPECT(table.reload() == 0);
    FUZZ_EXPECT(table.drawCount() == count);
    FUZZ_EXPECT(table.latestDrawNumber() == latest);
    return 0;
}
