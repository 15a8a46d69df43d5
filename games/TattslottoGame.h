#pragma once

#include "games/FormatGame.h"

#include <ostream>

// Tattslotto, the Saturday draw and Monday & Wednesday Lotto (Weekday
// Windfall) alike: the catalogue's Format::Tattslotto, saved with the tag
// "TATTS_GAME".
// Its rules are FormatGame's, by the format's catalogue row.
class tattslottoGame : public FormatGame {
public:
    tattslottoGame();
    explicit tattslottoGame(const char* fileName);
    explicit tattslottoGame(int count);
};

// Writes the games not written before.
std::ostream& operator<<(std::ostream& out, tattslottoGame& games);
