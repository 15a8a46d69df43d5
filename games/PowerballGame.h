#pragma once

#include "games/LottoGame.h"

#include <ostream>

// Powerball: different numbers and a Powerball per game (the Powerball may
// equal one of them), a draw of as many winning numbers and the draw's
// Powerball. The classic game has six numbers of 1..45 and a Powerball of
// 1..45 and eight divisions, saved with the tag "POWERBALL_GAME"; today's has
// seven numbers of 1..35, a Powerball of 1..20 and nine divisions. Each game
// line of a saved file holds the numbers and then the Powerball.
//
// Each game is kept as its numbers followed by its Powerball, so game(i)
// gives them in file order.
//
// Classic divisions by winning numbers held (M) and Powerball matched (P):
// 1 M=6, P; 2 M=6; 3 M=5, P; 4 M=5; 5 M=4, P; 6 M=3, P; 7 M=4; 8 M=2, P.
class powerballGame : public LottoGame {
public:
    powerballGame();
    explicit powerballGame(const char* fileName);
    powerballGame(int count, bool ensurePowerball);
    // An empty batch of another Powerball format (today's, for instance).
    explicit powerballGame(const TicketFormat& format);

    int saveToFile(const std::string& fileName) override;
    std::string check() override;
    std::string listing() override;
    void setDraw(const std::vector<int>& winning, const std::vector<int>& extra) override;
    // The numbers, then the Powerball: addPowerballGame.
    void enterGame(const std::vector<int>& numbers) override;

    // Replaces the games by `count` random ones. With `ensurePowerball` each
    // run of games as long as there are Powerballs gets every Powerball once,
    // in an order shuffled with the C library's rand(), which the program
    // never seeds.
    int generatePowerballGames(int count, bool ensurePowerball);

    int setPowerballDraw(int n1, int n2, int n3, int n4, int n5, int n6, int powerball);
    int setPowerballDraw(const std::vector<int>& numbers, int powerball);
    void addPowerballGame(int n1, int n2, int n3, int n4, int n5, int n6, int powerball);
    void addPowerballGame(std::vector<int> numbers, int powerball);

private:
    void refillBarrel();
    int picks() const { return format().numbersPerGame; }

    int m_drawPowerball = 0;
    int m_barrel[45] = {};
    int m_barrelLeft = 0;
};

// Writes the games not written before: the numbers on one line, then
// "Powerball : " and the game's Powerball.
std::ostream& operator<<(std::ostream& out, powerballGame& games);
