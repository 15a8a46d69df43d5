#include "games/SetforlifeGame.h"

namespace {

constexpr int gameSize = 8;

int setforlifeDivision(int winning, int bonus)
{
    switch (winning) {
    case 8: return 1;
    case 7: return bonus >= 1 ? 2 : 3;
    case 6: return bonus >= 1 ? 4 : 5;
    case 5: return bonus >= 1 ? 6 : 7;
    case 4: return bonus >= 1 ? 8 : 0;
    default: return 0;
    }
}

}  // namespace

setforlifeGame::setforlifeGame() : LottoGame(gameSize, gameSize) {}

setforlifeGame::setforlifeGame(const char* fileName) : setforlifeGame()
{
    loadFromFile(fileName);
}

setforlifeGame::setforlifeGame(int count) : setforlifeGame()
{
    if (count != 0)
        setforlifeGame::generate(count);  // this class's own: no subclass exists yet
}

int setforlifeGame::saveToFile(const std::string& fileName)
{
    writeGamesFile(fileName, gameTag(SETFORLIFE), "Could not open file");
    return 0;
}

int setforlifeGame::generate(int count)
{
    generateGames(count, true);
    return 0;
}

std::string setforlifeGame::listing()
{
    return listGames(false);
}

std::string setforlifeGame::check()
{
    const std::vector<int> draw = drawWithSupplementaries();
    // A zero left in the draw is accepted here and simply never matches.
    refuseBadDraw(draw.data(), draw.size(), nullptr,
                  "You have entered a number greater than the maximum possible.", " ");
    const WinsByDivision wins = findWins(8, SupplementaryHits::EachMatch, setforlifeDivision);
    ReportLayout layout;
    layout.singleWinLineEnd = false;
    return buildReport(wins, layout);
}

std::ostream& operator<<(std::ostream& out, setforlifeGame& games)
{
    const std::string text = games.listing();
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
