#pragma once

#include "games/LottoGame.h"

#include <ostream>

// Oz Lotto: seven numbers per game, a draw of seven winning numbers and two
// supplementaries, seven divisions. Saved with the tag "OZLOTTO_GAME".
//
// Divisions by winning numbers held (M) and supplementaries held (S; each
// number of the game counts once, even when both supplementaries equal it):
// 1 M=7; 2 M=6, S>=1; 3 M=6, S=0; 4 M=5, S>=1; 5 M=5, S=0; 6 M=4; 7 M=3, S>=1.
class ozlottoGame : public LottoGame {
public:
    ozlottoGame();
    explicit ozlottoGame(const char* fileName);
    explicit ozlottoGame(int count);
    // An empty batch of another format of the same game (today's, for
    // instance), with this game's rules and report.
    explicit ozlottoGame(const TicketFormat& format);

    int saveToFile(const std::string& fileName) override;
    int generate(int count) override;
    std::string check() override;
    std::string listing() override;
};

// Writes the games not written before; no TAB after a line's last number.
std::ostream& operator<<(std::ostream& out, ozlottoGame& games);
