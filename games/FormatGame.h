#pragma once

#include "games/LottoGame.h"

#include <string>
#include <vector>

// The rules of every game without a Powerball, in every form it is played:
// the Tattslotto, Oz Lotto, Lotto Strike and Set For Life tabs' games. All
// they differ in is a field of their format's catalogue row: the numbers a
// game holds and their range, whether their order counts, what a draw holds
// and the divisions it pays, and the words of the listing, the refusals and
// the report (GameWording). The classes tattslottoGame, ozlottoGame,
// lottostrikeGame and setforlifeGame hand it their format and nothing else.
//
// A game whose order counts (Lotto Strike) is generated and typed in the
// order its numbers come and wins by the longest run of the draw's numbers
// it holds in draw order; every other game is kept ascending and wins by the
// winning numbers and supplementaries it holds.
class FormatGame : public LottoGame {
public:
    explicit FormatGame(const TicketFormat& format);

    int saveToFile(const std::string& fileName) override;
    int generate(int count) override;
    std::string check() override;
    std::string listing() override;
    // addGame, or for a game whose order counts addOrderedGame.
    void enterGame(const std::vector<int>& numbers) override;

protected:
    // Appends a game typed in of a format whose order counts, in the order
    // given: first any 0 ("Not enough numbers entered"), then any number
    // above the range, then any number below 1, then the first number that
    // stands twice, in that order.
    void addOrderedGame(std::vector<int> numbers);
};
