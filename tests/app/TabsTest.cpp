/*
 * Checks which state of the main window follows the selected game tab: the current game, the
 * number-of-games field, the stored games with their text, and the typed draw results. The tests
 * that clear fill the fields with non-zero values first, so a zero read back afterwards must come
 * from the clear.
 */
#include "tests/app/ControllerFixture.h"

#include "games/LottoGame.h"

#include <FL/Fl_Round_Button.H>

namespace {

using TabsTest = ControllerTest;

TEST_F(TabsTest, EveryTabStartsEmptyAndIsFoundByItsGroup)
{
    for (GameType game : {TATTS, OZLOTTO, POWERBALL, LOTTOSTRIKE, SETFORLIFE}) {
        selectTab(game);
        EXPECT_EQ(pellora->currentGame(), game);
        ASSERT_NE(pellora->game(game), nullptr);
        EXPECT_EQ(pellora->game(game)->gameCount(), 0);
    }
    // The loop ends on SETFORLIFE, and a request for MONWED_TATTS must leave that tab selected.
    pellora->selectGameTab(MONWED_TATTS);
    EXPECT_EQ(pellora->currentGame(), SETFORLIFE);
}

TEST_F(TabsTest, SwitchingToAnEmptyTabKeepsTheTypedNumberOfGames)
{
    pellora->game(TATTS)->addGame({1, 2, 3, 4, 5, 6});
    selectTab(OZLOTTO);
    pellora->numberOfGames->value(12);
    // In FLTK, setting the value of the tabs runs no callback, so the switch is announced by hand.
    pellora->gameTabs->value(pellora->tattsTab);
    pellora->gameTabs->do_callback();
    EXPECT_EQ(pellora->numberOfGames->value(), 1);
    pellora->gameTabs->value(pellora->ozTab);
    pellora->gameTabs->do_callback();
    // Tatts's one game replaced the typed 12; Oz Lotto holds none, so returning leaves the 1
    // instead of showing 0.
    EXPECT_EQ(pellora->numberOfGames->value(), 1);
}

TEST_F(TabsTest, ClearNumbersEmptiesOnlyTheCurrentTab)
{
    for (GameType game : {TATTS, OZLOTTO}) {
        pellora->game(game)->addGame(game == TATTS ? std::vector<int>{1, 2, 3, 4, 5, 6}
                                                   : std::vector<int>{1, 2, 3, 4, 5, 6, 7});
        // Written directly, so both tabs have text and a clear that reached Tatts would show.
        pellora->gamesBuffer(game)->text("Game  1\n");
    }
    selectTab(OZLOTTO);
    pellora->numberOfGames->value(1);
    pellora->clearNumbers();
    EXPECT_EQ(pellora->game(OZLOTTO)->gameCount(), 0);
    EXPECT_EQ(gamesText(OZLOTTO), "");
    EXPECT_EQ(pellora->numberOfGames->value(), 0);
    EXPECT_EQ(pellora->game(TATTS)->gameCount(), 1);
    EXPECT_EQ(gamesText(TATTS), "Game  1\n");
}

TEST_F(TabsTest, ClearLotteryResultsZeroesTheDrawButKeepsSetForLifeBonusNumbers)
{
    selectTab(SETFORLIFE);
    for (auto* field : pellora->setforlifeDraw)
        field->value(9);
    pellora->setforlifeBonus[0]->value(4);
    pellora->setforlifeBonus[1]->value(5);
    pellora->setforlifeDrawNumber->value(300);
    pellora->clearLotteryResults();
    for (auto* field : pellora->setforlifeDraw)
        EXPECT_EQ(field->value(), 0);
    EXPECT_EQ(pellora->setforlifeDrawNumber->value(), 0);
    // The bonus fields keep 4 and 5 although the draw fields beside them went to 0.
    EXPECT_EQ(pellora->setforlifeBonus[0]->value(), 4);
    EXPECT_EQ(pellora->setforlifeBonus[1]->value(), 5);

    selectTab(POWERBALL);
    pellora->powerballDrawBall->value(7);
    pellora->powerballDraw[5]->value(8);
    pellora->clearLotteryResults();
    EXPECT_EQ(pellora->powerballDrawBall->value(), 0);
    EXPECT_EQ(pellora->powerballDraw[5]->value(), 0);
}

}  // namespace
