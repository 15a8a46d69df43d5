/*
 * Ties FormatGame to an Oz Lotto format, the catalogue's or one passed in; loading and generating
 * start from the catalogue's, and a count of zero generates nothing.
 */
#include "games/OzlottoGame.h"

ozlottoGame::ozlottoGame() : ozlottoGame(ticketFormat(Format::OzLotto)) {}

ozlottoGame::ozlottoGame(const TicketFormat& format) : FormatGame(format) {}

ozlottoGame::ozlottoGame(const char* fileName) : ozlottoGame()
{
    loadFromFile(fileName);
}

ozlottoGame::ozlottoGame(int count) : ozlottoGame()
{
    if (count != 0)
        FormatGame::generate(count);
}

std::ostream& operator<<(std::ostream& out, ozlottoGame& games)
{
    const std::string text = games.listing();
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
