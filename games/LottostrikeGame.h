#pragma once

#include "games/FormatGame.h"

#include <ostream>

// Lotto Strike: the catalogue's Format::LottoStrike, saved with the tag
// "LOTTOSTRIKE_GAME": four numbers whose order counts.
// Its rules are FormatGame's, by the format's catalogue row.
class lottostrikeGame : public FormatGame {
public:
    lottostrikeGame();
    explicit lottostrikeGame(const char* fileName);
    explicit lottostrikeGame(int count);

    // Appends one entered game in the order given.
    void addStrikeGame(int n1, int n2, int n3, int n4);
};

// Writes the games not written before.
std::ostream& operator<<(std::ostream& out, lottostrikeGame& games);
