#include "games/LottostrikeGame.h"

#include "base/PelloraException.h"

namespace {

constexpr int gameSize = 4;

}  // namespace

lottostrikeGame::lottostrikeGame() : LottoGame(ticketFormat(Format::LottoStrike)) {}

lottostrikeGame::lottostrikeGame(const char* fileName) : lottostrikeGame()
{
    loadFromFile(fileName);
}

lottostrikeGame::lottostrikeGame(int count) : lottostrikeGame()
{
    if (count != 0)
        lottostrikeGame::generate(count);  // this class's own: no subclass exists yet
}

int lottostrikeGame::saveToFile(const std::string& fileName)
{
    writeGamesFile(fileName, format().tag, "Could not open file");
    return 0;
}

int lottostrikeGame::generate(int count)
{
    generateGames(count);
    return 0;
}

std::string lottostrikeGame::listing()
{
    return listGames(true);
}

void lottostrikeGame::addStrikeGame(int n1, int n2, int n3, int n4)
{
    const int numbers[gameSize] = {n1, n2, n3, n4};
    for (int number : numbers)
        if (number == 0)
            throw PelloraException("Not enough numbers entered", " ");
    for (int number : numbers)
        if (number > format().highestNumber)
            throw PelloraException("Can not have a number greater than " + highest(), " ");
    for (int number : numbers)
        if (number < 0)
            throw PelloraException("Can not have a negative number", "You chose " + std::to_string(number));
    for (int i = 0; i < gameSize; ++i)
        for (int j = i + 1; j < gameSize; ++j)
            if (numbers[i] == numbers[j])
                throw PelloraException("Can not have duplicate numbers",
                                       "You chose " + std::to_string(numbers[i]));
    appendGame(numbers);
}

std::string lottostrikeGame::check()
{
    int draw[gameSize];
    for (int i = 0; i < gameSize; ++i)
        draw[i] = drawNumber(i);
    refuseBadDraw(draw, gameSize, "Can't have zero as a lottery number.",
                  "You have entered a number greater than the maximum possible.", " ");

    const WinsByDivision wins = findWins(std::vector<int>(draw, draw + gameSize), {});
    ReportLayout layout;
    layout.withPrizes = false;
    return buildReport(wins, layout);
}

std::ostream& operator<<(std::ostream& out, lottostrikeGame& games)
{
    const std::string text = games.listing();
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
