#include "games/OzlottoGame.h"

namespace {

constexpr int gameSize = 7;

int ozlottoDivision(int winning, int supplementaries)
{
    switch (winning) {
    case 7: return 1;
    case 6: return supplementaries >= 1 ? 2 : 3;
    case 5: return supplementaries >= 1 ? 4 : 5;
    case 4: return 6;
    case 3: return supplementaries >= 1 ? 7 : 0;
    default: return 0;
    }
}

}  // namespace

ozlottoGame::ozlottoGame() : LottoGame(gameSize, gameSize) {}

ozlottoGame::ozlottoGame(const char* fileName) : ozlottoGame()
{
    loadFromFile(fileName);
}

ozlottoGame::ozlottoGame(int count) : ozlottoGame()
{
    if (count != 0)
        ozlottoGame::generate(count);  // this class's own: no subclass exists yet
}

int ozlottoGame::saveToFile(const std::string& fileName)
{
    writeGamesFile(fileName, gameTag(OZLOTTO), "Could not open file");
    return 0;
}

int ozlottoGame::generate(int count)
{
    generateGames(count, true);
    return 0;
}

std::string ozlottoGame::listing()
{
    return listGames(false);
}

std::string ozlottoGame::check()
{
    const std::vector<int> draw = drawWithSupplementaries();
    refuseBadDraw(draw.data(), draw.size(), "Can't have zero as a lottery number.",
                  "You have entered a number greater than the maximum possible.", " ");
    const WinsByDivision wins = findWins(7, SupplementaryHits::OncePerNumber, ozlottoDivision);
    return buildReport(wins, ReportLayout());
}

std::ostream& operator<<(std::ostream& out, ozlottoGame& games)
{
    const std::string text = games.listing();
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
