#pragma once

#include "games/FormatGame.h"

#include <ostream>

// Set For Life: the catalogue's Format::SetForLife, saved with the tag
// "SETFORLIFE_GAME", or another format of the game (today's).
// Its rules are FormatGame's, by the format's catalogue row.
class setforlifeGame : public FormatGame {
public:
    setforlifeGame();
    explicit setforlifeGame(const char* fileName);
    explicit setforlifeGame(int count);
    // An empty batch of another format of the same game.
    explicit setforlifeGame(const TicketFormat& format);
};

// Writes the games not written before.
std::ostream& operator<<(std::ostream& out, setforlifeGame& games);
