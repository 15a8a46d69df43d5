#include "games/OzlottoGame.h"

ozlottoGame::ozlottoGame() : ozlottoGame(ticketFormat(Format::OzLotto)) {}

ozlottoGame::ozlottoGame(const TicketFormat& format) : LottoGame(format) {}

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
    writeGamesFile(fileName, format().tag, "Could not open file");
    return 0;
}

int ozlottoGame::generate(int count)
{
    generateGames(count);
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
    const WinsByDivision wins = findWins();
    return buildReport(wins, ReportLayout());
}

std::ostream& operator<<(std::ostream& out, ozlottoGame& games)
{
    const std::string text = games.listing();
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
