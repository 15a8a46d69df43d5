#pragma once

#include "games/LottoGame.h"

#include <ostream>

// Tattslotto, the Saturday and the Monday/Wednesday draw alike: six numbers
// per game, a draw of six winning numbers and two supplementaries, six
// divisions. Saved with the tag "TATTS_GAME".
//
// Divisions by winning numbers held (M) and supplementaries held (S; a number
// equal to both supplementaries counts twice): 1 M=6; 2 M=5, S>=1; 3 M=5,
// S=0; 4 M=4; 5 M=3, S>=1; 6 M<=2, S=2.
class tattslottoGame : public LottoGame {
public:
    tattslottoGame();
    explicit tattslottoGame(const char* fileName);
    explicit tattslottoGame(int count);

    int saveToFile(const std::string& fileName) override;
    int generate(int count) override;
    std::string check() override;
    std::string listing() override;
};

// Writes the games not written before; every numbers line ends with a TAB.
std::ostream& operator<<(std::ostream& out, tattslottoGame& games);
