/*
 * Sets up Set For Life batches, empty, loaded from a file or random, by choosing the format and
 * leaving the rest to FormatGame.
 */
#include "games/SetforlifeGame.h"

setforlifeGame::setforlifeGame() : setforlifeGame(ticketFormat(Format::SetForLife)) {}

setforlifeGame::setforlifeGame(const TicketFormat& format) : FormatGame(format) {}

setforlifeGame::setforlifeGame(const char* fileName) : setforlifeGame()
{
    loadFromFile(fileName);
}

setforlifeGame::setforlifeGame(int count) : setforlifeGame()
{
    // Zero leaves the batch empty.
    if (count != 0)
        FormatGame::generate(count);
}

std::ostream& operator<<(std::ostream& out, setforlifeGame& games)
{
    const std::string text = games.listing();
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
