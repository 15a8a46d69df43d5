// The reading of the results service's answers. The first byte of the input
// chooses the game and the page of draws asked for (the pages of the fixture
// answers around each rule change); the rest is the answer.
//
// Besides not crashing: an answer that is read holds exactly the page's
// draws, each within its era's counts; every draw read, written as a line of
// the game's results file, makes a results file of that game, which a table
// reads back to the same numbers and dividends.

#include "fuzz/FuzzSupport.h"
#include "history/DrawTable.h"
#include "history/ResultsFile.h"
#include "history/ResultsService.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct Page {
    const char* game;
    const char* product;
    int first;
    int last;
};

const Page pages[5] = {
    {"tatts", "TattsLotto", 4089, 4095},
    {"ozlotto", "OzLotto", 1470, 1477},
    {"powerball", "Powerball", 1140, 1147},
    {"setforlife", "SetForLife744", 1691, 1698},
    {"monwed", "MondayWednesdayFridayLotto", 4392, 4397},
};

void checkWrittenBack(const ResultsGame& game, const std::vector<DrawRecord>& draws)
{
    ResultsLines lines;
    for (const DrawRecord& draw : draws)
        lines[draw.drawNumber] = resultsLine(draw);
    const std::string file = resultsHeading(game, lines, divisionsOf(game, lines)) + "\n" + [&] {
        std::string body;
        for (const auto& line : lines)
            body += line.second + "\n";
        return body;
    }();
    const Result<int> check = checkResultsFile(game, file);
    FUZZ_EXPECT(check.ok());
    FUZZ_EXPECT(check.ok() && *check == static_cast<int>(draws.size()));

    static const std::string path = scratchPath("Written.csv");
    writeScratch(path, reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    const DrawTable table(game, path);
    FUZZ_EXPECT(table.refusedLineCount() == 0);
    FUZZ_EXPECT(table.drawCount() == static_cast<int>(draws.size()));
    for (const DrawRecord& draw : draws) {
        FUZZ_EXPECT(table.balls(draw.drawNumber) == draw.balls);
        FUZZ_EXPECT(table.supplementaries(draw.drawNumber) == draw.supplementaries);
        FUZZ_EXPECT(table.dividends(draw.drawNumber) == draw.dividends);
        FUZZ_EXPECT(table.drawDate(draw.drawNumber) == draw.date);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Page& chosen = pages[data[0] % 5];
    const ResultsGame& game = *resultsGameNamed(chosen.game);
    const std::string answer(reinterpret_cast<const char*>(data + 1), size - 1);

    DrawPage page;
    page.product = chosen.product;
    page.first = chosen.first;
    page.last = chosen.last;
    page.step = game.drawStep;
    const Result<std::vector<DrawRecord>> read = readDrawRange(game, page, answer);
    if (read.ok()) {
        const std::vector<DrawRecord>& draws = *read;
        FUZZ_EXPECT(static_cast<int>(draws.size()) == page.draws());
        for (const DrawRecord& draw : draws) {
            const DrawEra& era = game.eraOf(draw.drawNumber);
            FUZZ_EXPECT(static_cast<int>(draw.balls.size()) == era.storedBalls());
            FUZZ_EXPECT(static_cast<int>(draw.supplementaries.size()) == era.supplementaries);
            FUZZ_EXPECT(!draw.date.isNull());
        }
        checkWrittenBack(game, draws);
    } else {
        FUZZ_EXPECT(!read.reason().empty());
    }

    const Result<int> latest = readLatestDraw(game, answer);
    if (latest.ok())
        FUZZ_EXPECT(*latest > 0);
    return 0;
}
