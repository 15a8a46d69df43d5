#pragma once

#include "games/LottoGame.h"

#include <ostream>

// Set For Life: eight numbers per game, a draw of eight winning numbers and
// two bonus numbers (kept as the supplementaries), eight divisions. Saved
// with the tag "SETFORLIFE_GAME".
//
// Divisions by winning numbers held (M) and bonus numbers held (B; a number
// equal to both bonus numbers counts twice): 1 M=8; 2 M=7, B>=1; 3 M=7, B=0;
// 4 M=6, B>=1; 5 M=6, B=0; 6 M=5, B>=1; 7 M=5, B=0; 8 M=4, B>=1.
// check() refuses only numbers above 45; a zero in the draw never matches.
class setforlifeGame : public LottoGame {
public:
    setforlifeGame();
    explicit setforlifeGame(const char* fileName);
    explicit setforlifeGame(int count);
    // An empty batch of another format of the same game (today's, for
    // instance), with this game's rules and report.
    explicit setforlifeGame(const TicketFormat& format);

    int saveToFile(const std::string& fileName) override;
    int generate(int count) override;
    std::string check() override;
    std::string listing() override;
};

// Writes the games not written before; no TAB after a line's last number.
std::ostream& operator<<(std::ostream& out, setforlifeGame& games);
