#pragma once

#include "games/FormatGame.h"

#include <ostream>

// Oz Lotto: the catalogue's Format::OzLotto, saved with the tag
// "OZLOTTO_GAME", or another format of the game (today's).
// Its rules are FormatGame's, by the format's catalogue row.
class ozlottoGame : public FormatGame {
public:
    ozlottoGame();
    explicit ozlottoGame(const char* fileName);
    explicit ozlottoGame(int count);
    // An empty batch of another format of the same game.
    explicit ozlottoGame(const TicketFormat& format);
};

// Writes the games not written before.
std::ostream& operator<<(std::ostream& out, ozlottoGame& games);
