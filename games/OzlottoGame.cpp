#include "games/OzlottoGame.h"

#include "app/PelloraException.h"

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
        generate(count);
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
    int draw[gameSize + 2];
    for (int i = 0; i < gameSize; ++i)
        draw[i] = drawNumber(i);
    draw[gameSize] = m_supplementary1;
    draw[gameSize + 1] = m_supplementary2;
    for (int number : draw)
        if (number == 0)
            throw PelloraException("Can't have zero as a lottery number.", " ");
    for (int number : draw)
        if (number > 45)
            throw PelloraException("You have entered a number greater than the maximum possible.", " ");

    const DrawSet winning(draw, gameSize);
    WinsByDivision wins(7);
    const int* game = m_games.data();
    for (int g = 0; g < m_count; ++g, game += gameSize) {
        int m = 0;
        int s = 0;
        for (int i = 0; i < gameSize; ++i) {
            m += winning.contains(game[i]);
            s += game[i] == m_supplementary1 || game[i] == m_supplementary2;
        }
        if (const int division = ozlottoDivision(m, s))
            wins[division - 1].push_back(g);
    }
    return buildReport(wins, ReportLayout());
}

std::ostream& operator<<(std::ostream& out, ozlottoGame& games)
{
    const std::string text = games.listing();
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
