#include "games/SetforlifeGame.h"

setforlifeGame::setforlifeGame() : setforlifeGame(ticketFormat(Format::SetForLife)) {}

setforlifeGame::setforlifeGame(const TicketFormat& format) : LottoGame(format) {}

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
    writeGamesFile(fileName, format().tag, "Could not open file");
    return 0;
}

int setforlifeGame::generate(int count)
{
    generateGames(count);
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
    const WinsByDivision wins = findWins();
    ReportLayout layout;
    layout.singleWinLineEnd = false;
    return buildReport(wins, layout);
}

std::ostream& operator<<(std::ostream& out, setforlifeGame& games)
{
    const std::string text = games.listing();
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
