#pragma once

#include "games/LottoGame.h"

#include <ostream>

// Lotto Strike: four numbers per game in a chosen order, checked against the
// four draw numbers in the order drawn. Games are never sorted. Saved with
// the tag "LOTTOSTRIKE_GAME". No supplementaries and no prizes.
//
// A game wins by the longest run of draw numbers that follow each other in
// the draw and also follow each other, in that order, in the game: 4 is
// division 1, 3 division 2, 2 division 3, 1 (any draw number anywhere)
// division 4.
class lottostrikeGame : public LottoGame {
public:
    lottostrikeGame();
    explicit lottostrikeGame(const char* fileName);
    explicit lottostrikeGame(int count);

    int saveToFile(const std::string& fileName) override;
    int generate(int count) override;
    std::string check() override;
    std::string listing() override;

    // Appends one entered game in the order given.
    void addStrikeGame(int n1, int n2, int n3, int n4);
};

// Writes the games not written before; every numbers line ends with a TAB.
std::ostream& operator<<(std::ostream& out, lottostrikeGame& games);
