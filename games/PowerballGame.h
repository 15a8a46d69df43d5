#pragma once

#include "games/LottoGame.h"

#include <ostream>

// Powerball: six different numbers and a Powerball per game (the Powerball
// may equal one of the six), a draw of six winning numbers and the draw's
// Powerball, eight divisions. Saved with the tag "POWERBALL_GAME", each game
// line holding the six numbers and then the Powerball.
//
// Each game is kept as seven ints, the six numbers then its Powerball, so
// game(i) gives them in file order.
//
// Divisions by winning numbers held (M) and Powerball matched (P):
// 1 M=6, P; 2 M=6; 3 M=5, P; 4 M=5; 5 M=4, P; 6 M=3, P; 7 M=4; 8 M=2, P.
class powerballGame : public LottoGame {
public:
    powerballGame();
    explicit powerballGame(const char* fileName);
    powerballGame(int count, bool ensurePowerball);

    int saveToFile(const std::string& fileName) override;
    std::string check() override;
    std::string listing() override;

    // Replaces the games by `count` random ones. With `ensurePowerball` each
    // run of 45 games gets the 45 possible Powerballs once each, in an order
    // shuffled with the C library's rand(), which the program never seeds.
    int generatePowerballGames(int count, bool ensurePowerball);

    int setPowerballDraw(int n1, int n2, int n3, int n4, int n5, int n6, int powerball);
    void addPowerballGame(int n1, int n2, int n3, int n4, int n5, int n6, int powerball);

private:
    void refillBarrel();

    int m_drawPowerball = 0;
    int m_barrel[45] = {};
    int m_barrelLeft = 0;
};

// Writes the games not written before: the six numbers on one line, then
// "Powerball : " and the game's Powerball.
std::ostream& operator<<(std::ostream& out, powerballGame& games);
