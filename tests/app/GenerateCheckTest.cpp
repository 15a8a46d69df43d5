// "Generate Numbers" and "Check Numbers" on the real windows: values typed
// into the real fields, the buttons' own callbacks, the texts read back from
// the real buffers.
#include "tests/app/ControllerFixture.h"

#include "games/LottostrikeGame.h"
#include "games/OzlottoGame.h"
#include "games/PowerballGame.h"
#include "games/SetforlifeGame.h"
#include "games/TattslottoGame.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>

#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>
#include <vector>

namespace {

// Presses the Generate and Check buttons of the real windows and compares the listing, fields and
// report with the engine's own data. A test selects a tab, fills the count or draw fields and
// fires the button's callback; error boxes collect in dialogs.shown. Generating sets the draw
// fields to zero, so a draw has to be typed after the games are generated. Expected check reports
// come from a separate engine object given the same games and draw, so the tests do not spell out
// the report's wording.
const GameType kTabs[] = {TATTS, OZLOTTO, POWERBALL, LOTTOSTRIKE, SETFORLIFE};

// Shown when the count truncates to zero, as 0.7 and -0.5 do; the field then keeps what was typed.
const char* const kHowMany =
    "Error : How many games?\n\nPlease enter the number of games you wish to generate numbers for.";
// Shown for counts of -1 and below or above 1048576; the field is then set to 0.
const char* const kTooMany = "Error : Can't do more than a million or so games\n\n ";

// The games a listing shows: per "Game  N" block, every number after the
// header, in order. Tells nothing of the layout, only of the content.
std::vector<std::vector<int>> gamesListed(const std::string& text)
{
    std::vector<std::vector<int>> games;
    std::size_t at = text.find("Game ");
    while (at != std::string::npos) {
        const std::size_t next = text.find("Game ", at + 5);
        // Takes what lies between this "Game " and the next, or the rest of the text for the last
        // one. With blocks starting at 0 and 12, the piece starts at 5 and is 12 - 0 - 5 = 7
        // characters long.
        std::string block = text.substr(at + 5, next == std::string::npos ? std::string::npos : next - at - 5);
        // Turning everything but digits into spaces leaves only numbers for the stream to read.
        // The cast is needed because isdigit is undefined for negative char values.
        for (char& c : block)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                c = ' ';
        std::istringstream numbers(block);
        int index = 0;
        numbers >> index;
        // The number in the header must count up from 1 without gaps; it is checked here and kept
        // out of the game's own numbers.
        EXPECT_EQ(index, static_cast<int>(games.size()) + 1);
        std::vector<int> game;
        for (int n; numbers >> n;)
            game.push_back(n);
        games.push_back(game);
        at = next;
    }
    return games;
}

// The Fl_Button in the main window labelled `label`.
Fl_Button* mainButton(Pellora& pellora, const std::string& label)
{
    // Looks only at direct children of the main window, not inside its groups. A label may be
    // null, so it is tested before the comparison.
    for (int i = 0; i < pellora.mainWindow->children(); ++i) {
        Fl_Widget* child = pellora.mainWindow->child(i);
        if (child->label() && label == child->label())
            return static_cast<Fl_Button*>(child);
    }
    // An ASSERT macro returns without a value and so cannot be used in a function that returns a
    // pointer.
    ADD_FAILURE() << "no button " << label;
    return nullptr;
}

// Every draw field of a tab, the draw number included.
std::vector<Fl_Value_Input*> drawFields(Pellora& p, GameType tab)
{
    // The order matters to typeDraw: main numbers first, then supplementaries or the powerball,
    // and the draw number last. Lottostrike has no draw number here, and the Set for Life bonus
    // fields are left out, so tests set those themselves.
    switch (tab) {
    case TATTS:
        return {p.tattsDraw[0], p.tattsDraw[1], p.tattsDraw[2], p.tattsDraw[3], p.tattsDraw[4],
                p.tattsDraw[5], p.tattsSupp[0], p.tattsSupp[1], p.tattsDrawNumber};
    case OZLOTTO:
        return {p.ozDraw[0], p.ozDraw[1], p.ozDraw[2], p.ozDraw[3], p.ozDraw[4], p.ozDraw[5],
                p.ozDraw[6], p.ozSupp[0], p.ozSupp[1], p.ozDrawNumber};
    case POWERBALL:
        return {p.powerballDraw[0], p.powerballDraw[1], p.powerballDraw[2], p.powerballDraw[3],
                p.powerballDraw[4], p.powerballDraw[5], p.powerballDrawBall, p.powerballDrawNumber};
    case LOTTOSTRIKE:
        return {p.strikeDraw[0], p.strikeDraw[1], p.strikeDraw[2], p.strikeDraw[3]};
    case SETFORLIFE:
        return {p.setforlifeDraw[0], p.setforlifeDraw[1], p.setforlifeDraw[2], p.setforlifeDraw[3],
                p.setforlifeDraw[4], p.setforlifeDraw[5], p.setforlifeDraw[6], p.setforlifeDraw[7],
                p.setforlifeDrawNumber};
    default:
        return {};
    }
}

class GenerateCheckTest : public ControllerTest {
protected:
    void pressGenerate() { mainButton(*pellora, "Generate Numbers")->do_callback(); }
    void pressCheck() { mainButton(*pellora, "Check Numbers")->do_callback(); }

    void generate(GameType tab, double count)
    {
        // The tab comes first because the button's callback is not told which tab to use.
        selectTab(tab);
        pellora->numberOfGames->value(count);
        pressGenerate();
    }

    void typeDraw(GameType tab, const std::vector<double>& values)
    {
        std::vector<Fl_Value_Input*> fields = drawFields(*pellora, tab);
        // Fewer values than fields are allowed, and the fields left over keep what they held.
        ASSERT_LE(values.size(), fields.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            fields[i]->value(values[i]);
    }
};

TEST_F(GenerateCheckTest, GeneratesTheTruncatedCountAndShowsExactlyThoseGames)
{
    for (GameType tab : kTabs) {
        // 2.9 must give 2 games, not 3. Running three counts on the same tab also shows that each
        // batch replaces the one before.
        for (double count : {1.0, 2.9, 37.0}) {
            SCOPED_TRACE(::testing::Message() << "tab " << tab << " count " << count);
            generate(tab, count);
            const LottoGame* games = pellora->game(tab);
            const int expected = static_cast<int>(count);
            ASSERT_EQ(games->gameCount(), expected);
            const auto listed = gamesListed(gamesText(tab));
            ASSERT_EQ(listed.size(), static_cast<std::size_t>(expected));
            // The listing is compared with the engine number by number, so text and stored games
            // cannot drift apart.
            for (int i = 0; i < expected; ++i)
                EXPECT_EQ(listed[i], games->game(i)) << "game " << i + 1;
            // The field keeps the typed 2.9 and is not rewritten as 2.
            EXPECT_EQ(pellora->numberOfGames->value(), count);
        }
    }
    EXPECT_TRUE(errorsShown().empty());
}

TEST_F(GenerateCheckTest, RefusedCountsChangeNothingButTheFieldWhenTooMany)
{
    struct Case {
        double typed;
        const char* error;
        double fieldAfter;
    };
    // The limit is 1048576, so 1048577 is the first count above it. 4294967297 is 2 to the 32nd
    // plus 1 and would become 1 if cut down to 32 bits.
    const Case cases[] = {
        {0, kHowMany, 0},
        {0.7, kHowMany, 0.7},
        {-0.5, kHowMany, -0.5},
        {1048577, kTooMany, 0},
        {-1, kTooMany, 0},
        {-1048576, kTooMany, 0},
        // Far beyond int: must not wrap round to a small count.
        {4294967297.0, kTooMany, 0},
        {1e300, kTooMany, 0},
    };
    // A batch of 3 goes in first, so that each refusal has games and a listing it could wrongly
    // disturb.
    selectTab(OZLOTTO);
    pellora->numberOfGames->value(3);
    pressGenerate();
    const std::string listing = gamesText(OZLOTTO);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Fills all ten fields: 9 lands in the second supplementary and 1234 in the draw number.
        // Both must survive, so the count has to be refused before the fields are cleared.
        typeDraw(OZLOTTO, {1, 2, 3, 4, 5, 6, 7, 8, 9, 1234});
        dialogs.shown.clear();
        pellora->numberOfGames->value(c.typed);
        // Called directly, because pressing the button gives no return value to check.
        EXPECT_EQ(pellora->generateNumbers(), -1);
        EXPECT_EQ(errorsShown(), std::vector<std::string>{c.error});
        EXPECT_EQ(pellora->numberOfGames->value(), c.fieldAfter);
        EXPECT_EQ(pellora->game(OZLOTTO)->gameCount(), 3);
        EXPECT_EQ(gamesText(OZLOTTO), listing);
        EXPECT_EQ(pellora->ozDrawNumber->value(), 1234);
        EXPECT_EQ(pellora->ozSupp[1]->value(), 9);
    }
}

TEST_F(GenerateCheckTest, TheLargestBatchIsAccepted)
{
    selectTab(LOTTOSTRIKE);
    // Exactly the limit, which is still allowed; one more is refused.
    pellora->numberOfGames->value(1048576);
    EXPECT_EQ(pellora->generateNumbers(), 0);
    EXPECT_TRUE(errorsShown().empty());
    EXPECT_EQ(pellora->game(LOTTOSTRIKE)->gameCount(), 1048576);
    const std::string text = gamesText(LOTTOSTRIKE);
    EXPECT_EQ(text.compare(0, 8, "Game  1\n"), 0);
    // The newline after the number makes the match exact, so a longer number starting with the
    // same digits would not count.
    EXPECT_NE(text.find("Game  1048576\n"), std::string::npos);
    EXPECT_EQ(text.find("Game  1048577"), std::string::npos);
}

TEST_F(GenerateCheckTest, GeneratingClearsTheDrawFieldsExceptSetForLifeBonus)
{
    for (GameType tab : kTabs) {
        SCOPED_TRACE(tab);
        selectTab(tab);
        // Any non-zero value would do; it makes the later zeros proof of clearing.
        for (Fl_Value_Input* field : drawFields(*pellora, tab))
            field->value(17);
        // Set on each tab, not just Set for Life, since no tab's generation may touch the bonus
        // fields.
        pellora->setforlifeBonus[0]->value(4);
        pellora->setforlifeBonus[1]->value(5);
        generate(tab, 2);
        for (Fl_Value_Input* field : drawFields(*pellora, tab))
            EXPECT_EQ(field->value(), 0);
        EXPECT_EQ(pellora->setforlifeBonus[0]->value(), 4);
        EXPECT_EQ(pellora->setforlifeBonus[1]->value(), 5);
    }
}

TEST_F(GenerateCheckTest, ASecondBatchReplacesTheFirstAndLeavesOtherTabsAlone)
{
    generate(TATTS, 4);
    const std::string tattsListing = gamesText(TATTS);
    generate(POWERBALL, 5);
    // Going from 5 games to 2 would leave old ones showing if the second batch were added or only
    // partly replaced the first.
    generate(POWERBALL, 2);
    const auto listed = gamesListed(gamesText(POWERBALL));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], pellora->game(POWERBALL)->game(0));
    EXPECT_EQ(listed[1], pellora->game(POWERBALL)->game(1));
    EXPECT_EQ(pellora->game(POWERBALL)->gameCount(), 2);
    EXPECT_EQ(gamesText(TATTS), tattsListing);
    EXPECT_EQ(pellora->game(TATTS)->gameCount(), 4);
}

TEST_F(GenerateCheckTest, EnsurePowerballGivesEveryPowerballOnceInFortyFiveGames)
{
    pellora->ensurePowerballButton->value(1);
    // Setting an FLTK button's value does not run its callback, so the callback is fired by hand
    // to tell the controller.
    pellora->ensurePowerballButton->do_callback();
    generate(POWERBALL, 45);
    std::vector<int> powerballs;
    // The powerball is the last number listed for a game.
    for (const auto& game : gamesListed(gamesText(POWERBALL)))
        powerballs.push_back(game.back());
    std::sort(powerballs.begin(), powerballs.end());
    // After sorting, 45 powerballs that match 1 to 45 in turn can hold neither a repeat nor a gap.
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(powerballs[i], i + 1);
}

// A draw as typed into the fields, with the games it is checked against and
// the same games and draw given to the engine directly.
struct CheckCase {
    GameType tab;
    std::vector<std::vector<int>> games;
    // Doubles, so that a case can type fractions into the fields.
    std::vector<double> typed;  // the tab's draw fields in order
    // Builds a new engine of the tab's class, adds the games, sets the draw as whole numbers and
    // returns its report.
    std::function<std::string(const std::vector<std::vector<int>>&)> engineReport;
};

std::vector<CheckCase> checkCases()
{
    // The fractions must be cut off, not rounded: 1.9 counts as 1, 6.99 as 6 and 40.5 as 40, as
    // the engine draws show. The second Lottostrike game has the draw's numbers with the first and
    // third swapped.
    return {
        {TATTS,
         {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 9}, {20, 21, 22, 23, 24, 25}},
         {1.9, 2, 3, 4, 5, 6.99, 9, 10},
         [](const auto& games) {
             tattslottoGame engine;
             for (const auto& g : games)
                 engine.addGame(g);
             engine.setDrawNumbers({1, 2, 3, 4, 5, 6});
             engine.setSupplementaries(9, 10);
             return engine.check();
         }},
        {OZLOTTO,
         {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 30, 31, 32}},
         {1, 2, 3, 4, 5, 6, 7, 30, 31},
         [](const auto& games) {
             ozlottoGame engine;
             for (const auto& g : games)
                 engine.addGame(g);
             engine.setDrawNumbers({1, 2, 3, 4, 5, 6, 7});
             engine.setSupplementaries(30, 31);
             return engine.check();
         }},
        {POWERBALL,
         {{4, 9, 17, 23, 31, 40, 12}, {1, 9, 17, 23, 33, 44, 5}},
         {4, 9, 17, 23, 31, 40.5, 12.2},
         [](const auto& games) {
             powerballGame engine;
             for (const auto& g : games)
                 engine.addPowerballGame(g[0], g[1], g[2], g[3], g[4], g[5], g[6]);
             engine.setPowerballDraw(4, 9, 17, 23, 31, 40, 12);
             return engine.check();
         }},
        {LOTTOSTRIKE,
         {{12, 30, 41, 7}, {41, 30, 12, 7}},
         {12, 30, 41, 7},
         [](const auto& games) {
             lottostrikeGame engine;
             for (const auto& g : games)
                 engine.addStrikeGame(g[0], g[1], g[2], g[3]);
             engine.setDrawNumbers({12, 30, 41, 7});
             return engine.check();
         }},
        {SETFORLIFE,
         {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 9}},
         {1, 2, 3, 4, 5, 6, 7, 8},
         [](const auto& games) {
             setforlifeGame engine;
             for (const auto& g : games)
                 engine.addGame(g);
             engine.setDrawNumbers({1, 2, 3, 4, 5, 6, 7, 8});
             // These two are not among the typed values; they match the 9 and 10 the test puts in
             // the bonus fields.
             engine.setSupplementaries(9, 10);
             return engine.check();
         }},
    };
}

void addGames(LottoGame& batch, GameType tab, const std::vector<std::vector<int>>& games)
{
    // The tab must match the batch's real class, since the static_casts do not check it.
    for (const auto& g : games) {
        if (tab == POWERBALL)
            static_cast<powerballGame&>(batch).addPowerballGame(g[0], g[1], g[2], g[3], g[4], g[5], g[6]);
        else if (tab == LOTTOSTRIKE)
            static_cast<lottostrikeGame&>(batch).addStrikeGame(g[0], g[1], g[2], g[3]);
        else
            batch.addGame(g);
    }
}

TEST_F(GenerateCheckTest, CheckShowsTheEngineReportForTheTypedDrawInTheResultsWindow)
{
    // The bonus fields are outside what typeDraw fills. Setting them once is enough, because
    // nothing is generated in this test.
    pellora->setforlifeBonus[0]->value(9);
    pellora->setforlifeBonus[1]->value(10);
    for (const CheckCase& c : checkCases()) {
        SCOPED_TRACE(c.tab);
        selectTab(c.tab);
        // Games go straight into the engine, since generated ones would be random and could not be
        // repeated in the second engine.
        addGames(*pellora->game(c.tab), c.tab, c.games);
        typeDraw(c.tab, c.typed);
        // Hidden before each check, so that finding it shown afterwards proves this check opened
        // it.
        pellora->resultsWindow->hide();
        pressCheck();
        EXPECT_TRUE(errorsShown().empty());
        const std::string expected = c.engineReport(c.games);
        // Guards the table itself: a case without a win would make the comparison below prove
        // less.
        EXPECT_NE(expected.find("Division"), std::string::npos) << "every case has a win";
        EXPECT_EQ(resultsText(), expected);
        EXPECT_TRUE(pellora->resultsWindow->shown());
    }
}

TEST_F(GenerateCheckTest, ReportsANoWinCheckToo)
{
    selectTab(TATTS);
    pellora->game(TATTS)->addGame({1, 2, 3, 4, 5, 6});
    pellora->game(TATTS)->addGame({7, 8, 9, 10, 11, 12});
    // Shares no number with either game, supplementaries included. The report must still be shown,
    // in an open window.
    typeDraw(TATTS, {40, 41, 42, 43, 44, 45, 38, 39});
    pressCheck();
    EXPECT_TRUE(errorsShown().empty());
    EXPECT_TRUE(pellora->resultsWindow->shown());
    tattslottoGame engine;
    engine.addGame({1, 2, 3, 4, 5, 6});
    engine.addGame({7, 8, 9, 10, 11, 12});
    engine.setDrawNumbers({40, 41, 42, 43, 44, 45});
    engine.setSupplementaries(38, 39);
    EXPECT_EQ(resultsText(), engine.check());
}

TEST_F(GenerateCheckTest, AFailedCheckLeavesTheResultsEmptyAndTheWindowClosed)
{
    struct Case {
        GameType tab;
        bool withGames;
        std::vector<double> typed;
        std::string error;
    };
    // Each draw has one thing wrong, or is sound but has no games to check. The 0.9 counts as zero
    // after truncation, and 46 is one above the highest number allowed.
    const Case cases[] = {
        {TATTS, false, {1, 2, 3, 4, 5, 6, 7, 8}, "Error : No games to check.\n\n "},
        {LOTTOSTRIKE, false, {1, 2, 3, 4}, "Error : No games to check.\n\n "},
        {TATTS, true, {1, 2, 3, 4, 5, 5, 7, 8}, "Error : Can not have duplicate draw numbers\n\n "},
        {OZLOTTO, true, {1, 2, 3, 4, 5, 6, 0.9, 8, 9}, "Error : Can not have a lottery number of zero\n\nTry again"},
        {SETFORLIFE, true, {1, 2, 3, 4, 5, 6, 7, 46}, "Error : Can not have a lotto number greater than 45\n\n "},
        {POWERBALL, true, {1, 2, 3, 4, 5, 6, 0}, "Error : Cannot have a powerball number of zero\n\n "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        selectTab(c.tab);
        // The batch must be made before the draw is typed, as generating would reset the faulty
        // values to zero.
        if (c.withGames)
            generate(c.tab, 2);
        else
            pellora->clearNumbers();
        typeDraw(c.tab, c.typed);
        // A report from an earlier check must not survive a failed one.
        pellora->resultsBuffer->text("an old report");
        // Drops boxes from the previous case, so that exactly one error is expected.
        dialogs.shown.clear();
        pressCheck();
        EXPECT_EQ(errorsShown(), std::vector<std::string>{c.error});
        EXPECT_EQ(resultsText(), "");
        EXPECT_FALSE(pellora->resultsWindow->shown());
    }
}

}  // namespace
