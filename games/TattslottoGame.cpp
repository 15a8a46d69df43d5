#include "games/TattslottoGame.h"

namespace {

constexpr int gameSize = 6;

int tattslottoDivision(int winning, int supplementaries)
{
    switch (winning) {
    case 6: return 1;
    case 5: return supplementaries >= 1 ? 2 : 3;
    case 4: return 4;
    case 3: return supplementaries >= 1 ? 5 : 0;
    default: return supplementaries == 2 ? 6 : 0;
    }
}

}  // namespace

tattslottoGame::tattslottoGame() : LottoGame(gameSize, gameSize) {}

tattslottoGame::tattslottoGame(const char* fileName) : tattslottoGame()
{
    loadFromFile(fileName);
}

tattslottoGame::tattslottoGame(int count) : tattslottoGame()
{
    if (count != 0)
        tattslottoGame::generate(count);  // this class's own: no subclass exists yet
}

int tattslottoGame::saveToFile(const std::string& fileName)
{
    writeGamesFile(fileName, gameTag(TATTS), "Could not open file.");
    return 0;
}

int tattslottoGame::generate(int count)
{
    generateGames(count, true);
    return 0;
}

std::string tattslottoGame::listing()
{
    return listGames(true);
}

std::string tattslottoGame::check()
{
    const std::vector<int> draw = drawWithSupplementaries();
    refuseBadDraw(draw.data(), draw.size(), "Can't have zero as a lottery number.",
                  "You have entered a number greater than the maximum possible.",
                  "Results should only go up to 45.");
    const WinsByDivision wins = findWins(6, SupplementaryHits::EachMatch, tattslottoDivision);
    return buildReport(wins, ReportLayout());
}

std::ostream& operator<<(std::ostream& out, tattslottoGame& games)
{
    const std::string text = games.listing();
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
