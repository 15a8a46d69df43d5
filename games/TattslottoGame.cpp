/*
 * Builds Tattslotto batches, empty, from a file or random, by handing FormatGame the right format.
 */
#include "games/TattslottoGame.h"

tattslottoGame::tattslottoGame() : FormatGame(ticketFormat(Format::Tattslotto)) {}

tattslottoGame::tattslottoGame(const char* fileName) : tattslottoGame()
{
    loadFromFile(fileName);
}

tattslottoGame::tattslottoGame(int count) : tattslottoGame()
{
    // Zero leaves the batch empty; other counts reach generate.
    if (count != 0)
        FormatGame::generate(count);
}

std::ostream& operator<<(std::ostream& out, tattslottoGame& games)
{
    const std::string text = games.listing();
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
