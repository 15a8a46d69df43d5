#include "games/TattslottoGame.h"

tattslottoGame::tattslottoGame() : LottoGame(ticketFormat(Format::Tattslotto)) {}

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
    writeGamesFile(fileName, format().tag, "Could not open file.");
    return 0;
}

int tattslottoGame::generate(int count)
{
    generateGames(count);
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
                  "Results should only go up to " + highest() + ".");
    const WinsByDivision wins = findWins();
    return buildReport(wins, ReportLayout());
}

std::ostream& operator<<(std::ostream& out, tattslottoGame& games)
{
    const std::string text = games.listing();
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
