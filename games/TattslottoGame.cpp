#include "games/TattslottoGame.h"

#include "app/PelloraException.h"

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
        generate(count);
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
            throw PelloraException("You have entered a number greater than the maximum possible.",
                                   "Results should only go up to 45.");

    const DrawSet winning(draw, gameSize);
    WinsByDivision wins(6);
    const int* game = m_games.data();
    for (int g = 0; g < m_count; ++g, game += gameSize) {
        int m = 0;
        int s = 0;
        for (int i = 0; i < gameSize; ++i) {
            m += winning.contains(game[i]);
            s += (game[i] == m_supplementary1) + (game[i] == m_supplementary2);
        }
        if (const int division = tattslottoDivision(m, s))
            wins[division - 1].push_back(g);
    }
    return buildReport(wins, ReportLayout());
}

std::ostream& operator<<(std::ostream& out, tattslottoGame& games)
{
    const std::string text = games.listing();
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
