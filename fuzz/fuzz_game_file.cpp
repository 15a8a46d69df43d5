// The saved-game readers: readGameType and the file constructor of every game
// class. Each input is offered to all five classes, whatever its tag says,
// since a damaged or foreign file may name any game.
//
// A file a class accepts must list, check against a draw with the largest
// prizes a results file can hand over, and save; the saved file must read
// back as the same games with the class's own tag.

#include "base/PelloraException.h"
#include "fuzz/FuzzSupport.h"
#include "games/LottostrikeGame.h"
#include "games/OzlottoGame.h"
#include "games/PowerballGame.h"
#include "games/SetforlifeGame.h"
#include "games/TattslottoGame.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A results file can give any amount a Cents holds, the extremes included.
std::vector<Cents> extremePrizes()
{
    const Cents most = std::numeric_limits<Cents>::max();
    const Cents least = std::numeric_limits<Cents>::min();
    return {most, most, least, most, 1, most, least, most};
}

void setDraw(LottoGame& games, GameType type)
{
    switch (type) {
    case POWERBALL:
        static_cast<powerballGame&>(games).setPowerballDraw(1, 2, 3, 4, 5, 6, 7);
        break;
    case LOTTOSTRIKE:
        games.setDrawNumbers({1, 2, 3, 4});
        break;
    default:
        games.setDrawNumbers({1, 2, 3, 4, 5, 6, 7, 8});
        games.setSupplementaries(9, 10);
        break;
    }
}

template <class Game>
void exercise(const std::string& file, GameType type)
{
    std::unique_ptr<Game> games;
    try {
        games = std::make_unique<Game>(file.c_str());
    } catch (const PelloraException&) {
        return;  // refused as damaged: nothing else to look at
    }
    FUZZ_EXPECT(games->gameCount() >= 0);
    const std::string listed = games->listing();
    FUZZ_EXPECT(games->listing().empty());  // everything was listed once

    setDraw(*games, type);
    games->setPrizes(extremePrizes());
    try {
        games->check();
    } catch (const PelloraException&) {
        // Numbers outside 1..45 in the file are refused by the check.
    }

    static const std::string saved = scratchPath("saved.tatts");
    games->saveToFile(saved);
    FUZZ_EXPECT(readGameType(saved.c_str()) == type);
    Game reopened(saved.c_str());
    FUZZ_EXPECT(reopened.gameCount() == games->gameCount());
    for (int i = 0; i < games->gameCount(); ++i)
        FUZZ_EXPECT(reopened.game(i) == games->game(i));
    FUZZ_EXPECT(reopened.listing() == listed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string file = scratchPath("input.tatts");
    writeScratch(file, data, size);

    const GameType named = readGameType(file.c_str());
    FUZZ_EXPECT(named == TATTS || named == OZLOTTO || named == POWERBALL || named == LOTTOSTRIKE ||
                named == SETFORLIFE || named == NO_GAME);

    exercise<tattslottoGame>(file, TATTS);
    exercise<ozlottoGame>(file, OZLOTTO);
    exercise<powerballGame>(file, POWERBALL);
    exercise<lottostrikeGame>(file, LOTTOSTRIKE);
    exercise<setforlifeGame>(file, SETFORLIFE);
    return 0;
}
