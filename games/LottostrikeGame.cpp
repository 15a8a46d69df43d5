/*
 * Ties FormatGame to the Lotto Strike format; the file and count constructors delegate to the
 * default one, so the format is set before games are loaded or generated.
 */
#include "games/LottostrikeGame.h"

lottostrikeGame::lottostrikeGame() : FormatGame(ticketFormat(Format::LottoStrike)) {}

lottostrikeGame::lottostrikeGame(const char* fileName) : lottostrikeGame()
{
    loadFromFile(fileName);
}

lottostrikeGame::lottostrikeGame(int count) : lottostrikeGame()
{
    if (count != 0)
        FormatGame::generate(count);
}

void lottostrikeGame::addStrikeGame(int n1, int n2, int n3, int n4)
{
    addOrderedGame({n1, n2, n3, n4});
}

std::ostream& operator<<(std::ostream& out, lottostrikeGame& games)
{
    const std::string text = games.listing();
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
