#include "games/PowerballGame.h"

#include "app/PelloraException.h"
#include "games/LargeMemory.h"
#include "games/TextBuilder.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int mainNumbers = 6;
constexpr int storedPerGame = mainNumbers + 1;  // the six, then the Powerball

int powerballDivision(int winning, bool powerball)
{
    switch (winning) {
    case 6: return powerball ? 1 : 2;
    case 5: return powerball ? 3 : 4;
    case 4: return powerball ? 5 : 7;
    case 3: return powerball ? 6 : 0;
    case 2: return powerball ? 8 : 0;
    default: return 0;
    }
}

std::string chose(int number)
{
    return "You chose " + std::to_string(number);
}

}  // namespace

powerballGame::powerballGame() : LottoGame(storedPerGame, mainNumbers) {}

powerballGame::powerballGame(const char* fileName) : powerballGame()
{
    loadFromFile(fileName);
}

powerballGame::powerballGame(int count, bool ensurePowerball) : powerballGame()
{
    if (count != 0)
        generatePowerballGames(count, ensurePowerball);
}

int powerballGame::saveToFile(const std::string& fileName)
{
    writeGamesFile(fileName, gameTag(POWERBALL), "Could not open file");
    return 0;
}

void powerballGame::refillBarrel()
{
    for (int k = 0; k < 45; ++k)
        m_barrel[k] = k + 1;
    for (int i = 1; i < 45; ++i)
        std::swap(m_barrel[i], m_barrel[std::rand() % (i + 1)]);
    m_barrelLeft = 45;
}

int powerballGame::generatePowerballGames(int count, bool ensurePowerball)
{
    if (count < 0)
        throw PelloraException("Can't do more than a million or so games", " ");
    refillBarrel();
    std::vector<int> games;
    resizeFresh(games, static_cast<std::size_t>(count) * storedPerGame);
    m_games.swap(games);
    m_count = count;
    m_populated = true;
    int* game = m_games.data();
    for (int g = 0; g < count; ++g, game += storedPerGame) {
        drawGame(game, mainNumbers, true);
        if (ensurePowerball) {
            if (m_barrelLeft == 0)
                refillBarrel();
            game[mainNumbers] = m_barrel[--m_barrelLeft];
        } else {
            game[mainNumbers] = drawLottoNumber();
        }
    }
    return 0;
}

int powerballGame::setPowerballDraw(int n1, int n2, int n3, int n4, int n5, int n6, int powerball)
{
    m_drawNumbers = {n1, n2, n3, n4, n5, n6};
    for (int number : m_drawNumbers) {
        if (number > 45)
            throw PelloraException("Can not have a lotto number greater than 45", chose(number));
        if (number == 0)
            throw PelloraException("Can not have a lottery number of zero", " ");
    }
    m_drawPowerball = powerball;
    if (powerball > 45)
        throw PelloraException("Powerball cannot be greater than 45", chose(powerball));
    if (powerball == 0)
        throw PelloraException("Cannot have a powerball number of zero", " ");
    for (int i = 0; i < mainNumbers; ++i)
        for (int j = i + 1; j < mainNumbers; ++j)
            if (m_drawNumbers[i] == m_drawNumbers[j])
                throw PelloraException("Can not have duplicate draw numbers", chose(m_drawNumbers[i]));
    return 0;
}

void powerballGame::addPowerballGame(int n1, int n2, int n3, int n4, int n5, int n6, int powerball)
{
    int numbers[storedPerGame] = {n1, n2, n3, n4, n5, n6, powerball};
    for (int number : numbers)
        if (number == 0)
            throw PelloraException("Not enough numbers entered", " ");
    for (int number : numbers)
        if (number > 45)
            throw PelloraException("Can not have a number greater than 45", " ");
    std::sort(numbers, numbers + mainNumbers);
    const int* duplicate = std::adjacent_find(numbers, numbers + mainNumbers);
    if (duplicate != numbers + mainNumbers)
        throw PelloraException("Can not have duplicate numbers", chose(*duplicate));
    appendGame(numbers);
}

std::string powerballGame::check()
{
    int draw[storedPerGame];
    for (int i = 0; i < mainNumbers; ++i)
        draw[i] = drawNumber(i);
    draw[mainNumbers] = m_drawPowerball;
    refuseBadDraw(draw, storedPerGame, "Can't have zero as a number.",
                  "Cannot have a ball higher than the maximum allowed", " ");

    const DrawSet winning(draw, mainNumbers);
    WinsByDivision wins(8);
    const int* game = m_games.data();
    for (int g = 0; g < m_count; ++g, game += storedPerGame) {
        int m = 0;
        for (int i = 0; i < mainNumbers; ++i)
            m += winning.contains(game[i]);
        if (const int division = powerballDivision(m, game[mainNumbers] == m_drawPowerball))
            wins[division - 1].push_back(g);
    }
    ReportLayout layout;
    layout.powerballForm = true;
    layout.countLine = false;
    return buildReport(wins, layout);
}

std::string powerballGame::listing()
{
    if (m_printed > m_count)
        m_printed = m_count;
    const std::size_t games = static_cast<std::size_t>(m_count - m_printed);
    const std::size_t countDigits = countChars(static_cast<unsigned long long>(m_count));
    const std::size_t mostPerGame = 6 + 20 + 1 + storedPerGame * (maxIntChars + 1) + 12 + 2;
    TextBuilder text(games * (6 + countDigits + 1 + std::size_t{mainNumbers} * 3 + 12 + 2 + 2) + mostPerGame);
    const int* numbers = gameAt(m_printed);
    for (int g = m_printed; g < m_count; ++g) {
        char* out = text.room(mostPerGame);
        out = writeText(out, "Game  ");
        out = writeCount(out, static_cast<unsigned long long>(g) + 1);
        *out++ = '\n';
        for (int i = 0; i < mainNumbers; ++i) {
            out = writeInt(out, *numbers++);
            *out++ = i + 1 < mainNumbers ? '\t' : '\n';
        }
        out = writeText(out, "Powerball : ");
        out = writeInt(out, *numbers++);
        out = writeText(out, "\n\n");
        text.commit(out);
    }
    m_printed = m_count;
    return text.take();
}

std::ostream& operator<<(std::ostream& out, powerballGame& games)
{
    const std::string text = games.listing();
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
