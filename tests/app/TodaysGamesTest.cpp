// The tabs of the games whose rules changed: each plays the game as it is
// drawn today unless the player chooses an earlier form, and everything on
// the tab follows the choice. Through the real windows, with results files
// that hold draws of every era.
#include "tests/app/ControllerFixture.h"
#include "tests/app/EntryDriver.h"

#include "app/TicketsController.h"
#include "games/Batches.h"
#include "games/LottoGame.h"
#include "games/PowerballGame.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Text_Display.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// One tab whose game changed, with a stored draw of today's era and one of
// the era before (from tests/history/data/eras), whose game `classic` is:
// the tab's classic game, or Powerball's of 2013 to 2018.
struct TabCase {
    const char* name;
    GameType tab;
    int resultIndex;
    Format today;
    Format classic;
    const char* todayChoice;  // the choice's text for today's game
    const char* todayNumbers;  // the box below it
    int todayDraw;
    std::vector<int> todayDrawn;  // winning numbers, then the supplementaries or Powerball
    const char* todayLine;        // the Results window's line for it
    int classicDraw;
    std::vector<int> classicDrawn;
};

const std::vector<TabCase>& tabCases()
{
    static const std::vector<TabCase> cases = {
        {"Oz Lotto", OZLOTTO, 1, Format::OzLotto2022, Format::OzLotto, "2022 on", "7 of 1..47, 3 supplementaries",
         1475, {5, 19, 29, 37, 45, 46, 47, 40, 42, 43},
         "Draw 1475, Tue 24/May/2022: 5 19 29 37 45 46 47, supplementaries 40 42 43", 1473,
         {1, 3, 6, 7, 19, 42, 43, 26, 28}},
        {"Powerball", POWERBALL, 2, Format::Powerball2018, Format::Powerball2013, "2018 on",
         "7 of 1..35, Powerball of 1..20", 1145, {9, 14, 15, 19, 24, 34, 35, 12},
         "Draw 1145, Thu 26/Apr/2018: 9 14 15 19 24 34 35, Powerball 12", 1143, {14, 16, 18, 31, 32, 33, 17}},
        {"Set for Life", SETFORLIFE, 3, Format::SetForLife2020, Format::SetForLife, "2020 on",
         "7 of 1..44, 2 supplementaries", 1692, {1, 5, 8, 9, 39, 41, 44, 4, 18},
         "Draw 1692, Tue 24/Mar/2020: 1 5 8 9 39 41 44, supplementaries 4 18", 337,
         {20, 24, 22, 4, 23, 1, 33, 36, 15, 9}},
    };
    return cases;
}

class TodaysGamesTest : public ControllerTest {
protected:
    bool classicGames() const override { return false; }

    void prepareDataFolder() override
    {
        for (const char* name : {"OzLotto.csv", "Powerball.csv", "SetForLife.csv"})
            writeFile(dataFolder + name, readFile(std::string(PELLORA_ERA_RESULTS) + name));
    }

    // The tab's draw fields that show, left to right: the winning numbers,
    // then the supplementaries or the Powerball.
    std::vector<Fl_Value_Input*> shownDrawFields(GameType tab)
    {
        std::vector<Fl_Value_Input*> fields;
        auto add = [&fields](std::initializer_list<Fl_Value_Input*> list) {
            for (Fl_Value_Input* field : list)
                if (field->visible())
                    fields.push_back(field);
        };
        Pellora& p = *pellora;
        switch (tab) {
        case OZLOTTO:
            add({p.ozDraw[0], p.ozDraw[1], p.ozDraw[2], p.ozDraw[3], p.ozDraw[4], p.ozDraw[5], p.ozDraw[6]});
            add({p.ozSupp[0], p.ozSupp[1], p.ozThirdSupp});
            break;
        case POWERBALL:
            add({p.powerballDraw[0], p.powerballDraw[1], p.powerballDraw[2], p.powerballDraw[3], p.powerballDraw[4],
                 p.powerballDraw[5], p.powerballSeventh, p.powerballDrawBall});
            break;
        default:
            for (Fl_Value_Input* field : p.setforlifeDraw)
                add({field});
            add({p.setforlifeBonus[0], p.setforlifeBonus[1]});
            break;
        }
        return fields;
    }

    std::vector<int> shownDrawValues(GameType tab)
    {
        std::vector<int> values;
        for (Fl_Value_Input* field : shownDrawFields(tab))
            values.push_back(static_cast<int>(field->value()));
        return values;
    }

    Fl_Value_Input* drawNumberField(GameType tab)
    {
        return tab == OZLOTTO ? pellora->ozDrawNumber
                              : tab == POWERBALL ? pellora->powerballDrawNumber : pellora->setforlifeDrawNumber;
    }

    void useDraw(const TabCase& c, int drawNumber)
    {
        drawNumberField(c.tab)->value(drawNumber);
        pellora->useDrawResults(c.resultIndex);
    }

    // Picks entry `index` of the tab's choice, as a click on it does.
    void choose(GameType tab, int index)
    {
        pellora->formatChoice[tab]->value(index);
        pellora->formatChoice[tab]->do_callback();
    }

    std::string choiceText(GameType tab) { return pellora->formatChoice[tab]->text(); }
};

TEST_F(TodaysGamesTest, EachTabPlaysTodaysGameFromGenerateToOpen)
{
    for (const TabCase& c : tabCases()) {
        SCOPED_TRACE(c.name);
        const TicketFormat& format = ticketFormat(c.today);
        selectTab(c.tab);
        EXPECT_EQ(pellora->tabFormat(c.tab), &format);
        EXPECT_EQ(choiceText(c.tab), c.todayChoice);
        EXPECT_STREQ(pellora->formatNumbers[c.tab]->label(), c.todayNumbers);
        EXPECT_EQ(shownDrawFields(c.tab).size(), c.todayDrawn.size());

        // Generate makes games of today's numbers and ranges.
        pellora->numberOfGames->value(300);
        ASSERT_EQ(pellora->generateNumbers(), 0);
        LottoGame& games = *pellora->game(c.tab);
        ASSERT_EQ(games.gameCount(), 300);
        std::set<int> seen;
        for (int i = 0; i < games.gameCount(); ++i) {
            const std::vector<int> game = games.game(i);
            ASSERT_EQ(static_cast<int>(game.size()), format.savedNumbers());
            for (int n = 0; n < format.numbersPerGame; ++n) {
                EXPECT_TRUE(game[n] >= 1 && game[n] <= format.highestNumber) << game[n];
                seen.insert(game[n]);
            }
            if (format.hasPowerball()) {
                EXPECT_TRUE(game.back() >= 1 && game.back() <= format.highestPowerball) << game.back();
            }
        }
        EXPECT_EQ(*seen.rbegin(), format.highestNumber);

        // The stored draw of today's era fills every field it needs, and a
        // game holding its winning numbers wins division 1 at its prize.
        useDraw(c, c.todayDraw);
        EXPECT_EQ(shownDrawValues(c.tab), c.todayDrawn);
        const std::vector<int> drawn(c.todayDrawn.begin(), c.todayDrawn.begin() + format.numbersPerGame);
        if (format.hasPowerball())
            static_cast<powerballGame&>(games).addPowerballGame(drawn, c.todayDrawn.back());
        else
            games.addGame(drawn);
        pellora->checkNumbers();
        EXPECT_TRUE(errorsShown().empty());
        EXPECT_TRUE(isShown(pellora->resultsWindow));
        EXPECT_NE(resultsText().find("Game  301"), std::string::npos) << resultsText();
        EXPECT_NE(resultsText().find("Prize : $100000"), std::string::npos) << resultsText();
        EXPECT_STREQ(pellora->checkedDrawLine->label(), c.todayLine);
        pellora->resultsWindow->hide();

        // Saved with today's tag, opened back onto a tab playing the
        // classic game: the file's tag brings today's game back.
        const std::string path = folder.path() + c.name + ".tatts";
        dialogs.files.push_back(path);
        ASSERT_EQ(pellora->saveGames(), 0);
        EXPECT_EQ(readFile(path).substr(0, format.tag.size() + 1), format.tag + "\n");
        pellora->setTabFormat(c.tab, ticketFormat(c.classic));
        ASSERT_EQ(pellora->openGamesFile(path), 0);
        EXPECT_EQ(pellora->tabFormat(c.tab), &format);
        EXPECT_EQ(choiceText(c.tab), c.todayChoice);
        EXPECT_EQ(pellora->game(c.tab)->gameCount(), 301);
        EXPECT_TRUE(errorsShown().empty());
    }
}

TEST_F(TodaysGamesTest, TheFormsAndThePadTakeTodaysNumbers)
{
    struct Case {
        const char* name;
        GameType tab;
        int form;
        Fl_Double_Window* window;
        Fl_Group* group;
        int columns;
        Rows rows;
        std::vector<std::vector<int>> stored;
    };
    const Case cases[] = {
        {"Oz Lotto takes 46 and 47", OZLOTTO, 1, pellora->ozFormWindow, pellora->ozFormGroup, 7,
         {{"47", "46", "1", "2", "3", "4", "5"}}, {{1, 2, 3, 4, 5, 46, 47}}},
        {"Powerball takes seven numbers and a Powerball of 1..20", POWERBALL, 2, pellora->powerballFormWindow,
         pellora->powerballFormGroup, 8, {{"35", "1", "2", "3", "4", "5", "6", "20"}}, {{1, 2, 3, 4, 5, 6, 35, 20}}},
        {"Set for Life takes seven numbers", SETFORLIFE, 4, pellora->setforlifeFormWindow,
         pellora->setforlifeFormGroup, 7, {{"44", "1", "2", "3", "4", "5", "6"}}, {{1, 2, 3, 4, 5, 6, 44}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectTab(c.tab);
        pellora->showNumberForm(c.form);
        // A header box per column and 16 rows of fields.
        EXPECT_EQ(c.group->children(), c.columns * 17);
        typeRows(c.group, c.columns, c.rows);
        press(c.window, "OK");
        EXPECT_TRUE(errorsShown().empty());
        std::vector<std::vector<int>> stored;
        for (int i = 0; i < pellora->game(c.tab)->gameCount(); ++i)
            stored.push_back(pellora->game(c.tab)->game(i));
        EXPECT_EQ(stored, c.stored);
    }

    // The pad shows 46 and 47 for today's Oz Lotto and takes them.
    selectTab(OZLOTTO);
    pellora->showNumberPad();
    EXPECT_TRUE(pellora->padExtraButtons[0]->visible());
    EXPECT_TRUE(pellora->padExtraButtons[1]->visible());
    for (int n : {3, 9, 12, 20, 33, 46, 47}) {
        Fl_Light_Button* button = n <= 45 ? pellora->padButtons[n - 1] : pellora->padExtraButtons[n - 46];
        button->value(1);
        button->do_callback();
    }
    press(pellora->numberPadWindow, "OK");
    EXPECT_TRUE(errorsShown().empty());
    EXPECT_EQ(pellora->game(OZLOTTO)->game(1), (std::vector<int>{3, 9, 12, 20, 33, 46, 47}));
    EXPECT_FALSE(pellora->padExtraButtons[1]->value());

    // ... and for today's Set for Life, numbers of 1..44 only.
    selectTab(SETFORLIFE);
    pellora->showNumberPad();
    EXPECT_FALSE(pellora->padButtons[44]->visible());
    EXPECT_FALSE(pellora->padExtraButtons[0]->visible());
    pellora->numberPadWindow->hide();
}

TEST_F(TodaysGamesTest, UseDrawResultsPlaysTheGameOfTheDrawsEraOnAnEmptyTab)
{
    for (const TabCase& c : tabCases()) {
        SCOPED_TRACE(c.name);
        selectTab(c.tab);
        useDraw(c, c.classicDraw);
        // The tab now plays the classic game, laid out exactly as it always was.
        EXPECT_EQ(pellora->tabFormat(c.tab), &ticketFormat(c.classic));
        EXPECT_EQ(pellora->formatChoice[c.tab]->value(), 1);
        EXPECT_EQ(shownDrawValues(c.tab), c.classicDrawn);
        EXPECT_TRUE(errorsShown().empty());
        EXPECT_TRUE(dialogs.shown.empty());

        // And back to today's with a draw of today's era.
        useDraw(c, c.todayDraw);
        EXPECT_EQ(pellora->tabFormat(c.tab), &ticketFormat(c.today));
        EXPECT_EQ(shownDrawValues(c.tab), c.todayDrawn);
    }
    // The classic games' fields stand where they stood before today's games.
    useDraw(tabCases()[0], 1473);
    EXPECT_EQ(pellora->ozSupp[0]->x(), 395);
    EXPECT_EQ(pellora->ozSupp[1]->x(), 435);
    EXPECT_FALSE(pellora->ozThirdSupp->visible());
    useDraw(tabCases()[1], 1143);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pellora->powerballDraw[i]->x(), 35 + 40 * i);
        EXPECT_EQ(pellora->powerballDraw[i]->w(), 35);
    }
    EXPECT_FALSE(pellora->powerballSeventh->visible());
    useDraw(tabCases()[2], 337);
    EXPECT_TRUE(pellora->setforlifeDraw[7]->visible());
    EXPECT_STREQ(pellora->setforlifeBonus[0]->parent()->label(), "Bonus");
}

TEST_F(TodaysGamesTest, ADrawOfAnotherEraThanTheTabsGamesIsRefusedWithTheTicketsWindowOffered)
{
    for (const TabCase& c : tabCases()) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        selectTab(c.tab);
        pellora->numberOfGames->value(5);
        ASSERT_EQ(pellora->generateNumbers(), 0);
        dialogs.choices.push_back(c.tab == SETFORLIFE ? 1 : 0);  // "Open Tickets" once, "Close" otherwise
        useDraw(c, c.classicDraw);

        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, "choice");
        EXPECT_EQ(dialogs.shown[0].title.rfind("These games do not fit this draw.", 0), 0u) << dialogs.shown[0].title;
        EXPECT_NE(dialogs.shown[0].title.find("Tickets window"), std::string::npos);
        EXPECT_EQ(dialogs.shown[0].buttons[1], "Open Tickets");
        // Nothing changed: the games, their form and the draw fields.
        EXPECT_EQ(pellora->tabFormat(c.tab), &ticketFormat(c.today));
        EXPECT_EQ(pellora->game(c.tab)->gameCount(), 5);
        const std::vector<int> zeros(c.todayDrawn.size(), 0);
        EXPECT_EQ(shownDrawValues(c.tab), zeros);
    }
    EXPECT_TRUE(isShown(pellora->ticketsWindow()->ticketsWindow));
    pellora->ticketsWindow()->ticketsWindow->hide();
}

TEST_F(TodaysGamesTest, ChoosingAnotherGameOnATabWithGamesAsksFirst)
{
    selectTab(POWERBALL);
    pellora->numberOfGames->value(4);
    ASSERT_EQ(pellora->generateNumbers(), 0);

    dialogs.choices.push_back(0);  // Cancel
    choose(POWERBALL, 2);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title,
              "This tab holds 4 Powerball (2018) games, which Powerball cannot play.\nClear them and play Powerball?");
    EXPECT_EQ(pellora->tabFormat(POWERBALL), &ticketFormat(Format::Powerball2018));
    EXPECT_EQ(choiceText(POWERBALL), "2018 on");
    EXPECT_EQ(pellora->game(POWERBALL)->gameCount(), 4);

    dialogs.choices.push_back(1);  // Clear and change
    choose(POWERBALL, 2);
    EXPECT_EQ(pellora->tabFormat(POWERBALL), &ticketFormat(Format::Powerball));
    EXPECT_EQ(choiceText(POWERBALL), "Classic");
    EXPECT_STREQ(pellora->formatNumbers[POWERBALL]->label(), "6 of 1..45, Powerball of 1..45");
    EXPECT_EQ(pellora->game(POWERBALL)->gameCount(), 0);
    EXPECT_EQ(gamesText(POWERBALL), "");
    EXPECT_EQ(pellora->numberOfGames->value(), 0);
    // The classic game's form: six numbers and the Powerball.
    EXPECT_EQ(pellora->powerballFormGroup->children(), 7 * 17);

    // An empty tab changes without a question.
    choose(POWERBALL, 0);
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(pellora->tabFormat(POWERBALL), &ticketFormat(Format::Powerball2018));
}

// The Powerball tab plays today's game, the game of 2013 to 2018 or the
// classic one, and checks each against the draws of its era.
TEST_F(TodaysGamesTest, ThePowerballTabPlaysEachOfItsGames)
{
    selectTab(POWERBALL);
    std::vector<std::string> offered;
    for (int i = 0; i < pellora->formatChoice[POWERBALL]->size() - 1; ++i)
        offered.push_back(pellora->formatChoice[POWERBALL]->menu()[i].label());
    EXPECT_EQ(offered, (std::vector<std::string>{"2018 on", "2013\u20132018", "Classic"}));

    choose(POWERBALL, 1);
    EXPECT_EQ(pellora->tabFormat(POWERBALL), &ticketFormat(Format::Powerball2013));
    EXPECT_STREQ(pellora->formatNumbers[POWERBALL]->label(), "6 of 1..40, Powerball of 1..20");
    EXPECT_EQ(shownDrawFields(POWERBALL).size(), 7u);

    // Draw 1143 pays the games of its era by its own dividends.
    static_cast<powerballGame&>(*pellora->game(POWERBALL)).addPowerballGame({14, 16, 18, 31, 1, 2}, 17);
    useDraw(tabCases()[1], 1143);
    EXPECT_EQ(shownDrawValues(POWERBALL), (std::vector<int>{14, 16, 18, 31, 32, 33, 17}));
    pellora->checkNumbers();
    EXPECT_TRUE(errorsShown().empty());
    EXPECT_NE(resultsText().find("Division : 5"), std::string::npos) << resultsText();
    EXPECT_NE(resultsText().find("Prize : $49.72"), std::string::npos) << resultsText();
    pellora->resultsWindow->hide();

    // A draw of today's era is refused while the tab holds those games.
    dialogs.choices.push_back(0);  // Close
    useDraw(tabCases()[1], 1144);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title.rfind("These games do not fit this draw.", 0), 0u) << dialogs.shown[0].title;
    EXPECT_EQ(pellora->tabFormat(POWERBALL), &ticketFormat(Format::Powerball2013));

    // The classic game keeps checking the draws of 2013 to 2018: an empty
    // classic tab stays classic on such a draw.
    pellora->clearNumbers();
    choose(POWERBALL, 2);
    useDraw(tabCases()[1], 1143);
    EXPECT_EQ(pellora->tabFormat(POWERBALL), &ticketFormat(Format::Powerball));
    EXPECT_EQ(shownDrawValues(POWERBALL), (std::vector<int>{14, 16, 18, 31, 32, 33, 17}));
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// The Results window names the draw it checked; the saved report begins
// with that line and an empty line, then the report as shown.
TEST_F(TodaysGamesTest, TheResultsWindowAndTheSavedReportNameTheDrawChecked)
{
    const TabCase& oz = tabCases()[0];
    selectTab(OZLOTTO);
    pellora->game(OZLOTTO)->addGame({5, 19, 29, 37, 45, 46, 1});
    useDraw(oz, oz.todayDraw);
    pellora->checkNumbers();
    EXPECT_STREQ(pellora->checkedDrawLine->label(), oz.todayLine);

    const std::string path = folder.path() + "report.txt";
    dialogs.files.push_back(path);
    press(pellora->resultsWindow, "Save");
    EXPECT_EQ(readFile(path), std::string(oz.todayLine) + "\n\n" + resultsText());

    // A number changed by hand makes it a typed draw.
    pellora->ozThirdSupp->value(1);
    pellora->checkNumbers();
    EXPECT_STREQ(pellora->checkedDrawLine->label(),
                 "Typed draw: 5 19 29 37 45 46 47, supplementaries 40 42 1");
    // A failed check names no draw.
    pellora->clearNumbers();
    pellora->checkNumbers();
    EXPECT_STREQ(pellora->checkedDrawLine->label(), "");
}

// The draw line of the longest draws (seven numbers and three
// supplementaries, seven and a Powerball, typed by hand) reads whole at the
// window's first size: measured in its font as the box draws it, wrapped
// where the box wraps, it fits inside the box.
TEST_F(TodaysGamesTest, TheLongestDrawLinesReadWholeAtTheResultsWindowsFirstSize)
{
    Fl_Box* line = pellora->checkedDrawLine;
    ASSERT_EQ(pellora->resultsWindow->w(), 415);
    const auto fits = [line]() {
        // What the box leaves its label: its frame, and 3 pixels each side.
        const int room = line->w() - Fl::box_dw(line->box()) - 6;
        int w = (line->align() & FL_ALIGN_WRAP) ? room : 0;
        int h = 0;
        fl_font(line->labelfont(), line->labelsize());
        fl_measure(line->label(), w, h, 0);
        EXPECT_LE(w, room) << line->label();
        EXPECT_LE(h, line->h() - Fl::box_dh(line->box())) << line->label();
    };
    for (const TabCase& c : tabCases()) {
        SCOPED_TRACE(c.name);
        selectTab(c.tab);
        const std::vector<int> drawn(c.todayDrawn.begin(),
                                     c.todayDrawn.begin() + ticketFormat(c.today).numbersPerGame);
        if (ticketFormat(c.today).hasPowerball())
            static_cast<powerballGame*>(pellora->game(c.tab))->addPowerballGame(drawn, c.todayDrawn.back());
        else
            pellora->game(c.tab)->addGame(drawn);
        useDraw(c, c.todayDraw);
        pellora->checkNumbers();
        ASSERT_STREQ(line->label(), c.todayLine);
        fits();
        // A draw typed by hand says so in a longer line.
        const std::vector<int> shown = shownDrawValues(c.tab);
        int other = 1;
        while (std::find(shown.begin(), shown.end(), other) != shown.end())
            ++other;
        shownDrawFields(c.tab).back()->value(other);
        pellora->checkNumbers();
        ASSERT_EQ(std::string(line->label()).rfind("Typed draw: ", 0), 0u);
        fits();
        pellora->resultsWindow->hide();
    }
}

TEST_F(TodaysGamesTest, TheResultsWindowGrowsWithItsReportAndKeepsItsButtonsAtItsFirstSize)
{
    Fl_Window* window = pellora->resultsWindow;
    Fl_Widget* save = widgetLabelled(window, "Save");
    Fl_Widget* close = widgetLabelled(window, "Close");
    ASSERT_TRUE(save && close);
    window->show();
    Fl::check();
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{900, 700}, Size{415, 380}}) {
        window->resize(window->x(), window->y(), size.w, size.h);
        EXPECT_EQ(save->x(), 15);
        EXPECT_EQ(save->y(), size.h - 30);
        EXPECT_EQ(close->x(), size.w - 100);
        EXPECT_EQ(close->y(), size.h - 30);
        EXPECT_EQ(pellora->resultsDisplay->w(), size.w - 5);
        EXPECT_EQ(pellora->resultsDisplay->y() + pellora->resultsDisplay->h(), size.h - 35);
        EXPECT_EQ(pellora->checkedDrawLine->w(), size.w - 10);
    }
    // At its first size the buttons stand as they always did.
    EXPECT_EQ(close->x(), 315);
    EXPECT_EQ(close->y(), 350);
    window->hide();
}

// The menu lists each game's table as it is played today before its classic
// one, and today's tables open with their divisions.
TEST_F(TodaysGamesTest, TheWinningDivisionsMenuShowsEveryEraTodaysFirst)
{
    auto* menu = dynamic_cast<Fl_Menu_Button*>(widgetLabelled(pellora->mainWindow, "Winning Divisions"));
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> items;
    for (const Fl_Menu_Item* item = menu->menu(); item && item->label(); item = item->next())
        items.push_back(item->label());
    EXPECT_EQ(items, (std::vector<std::string>{"Saturday Lotto (2020 on)", "Tattslotto", "Oz Lotto (2022 on)",
                                               "Oz Lotto", "Powerball (2018 on)", "Powerball", "Lotto Strike",
                                               "Set for Life (2020 on)", "Set For Life"}));

    const struct {
        const char* item;
        std::vector<std::string> lines;
    } cases[] = {
        {"Saturday Lotto (2020 on)",
         {"Division 1 : 6 numbers", "Division 2 : 5 numbers and a supplementary", "Division 3 : 5 numbers",
          "Division 4 : 4 numbers", "Division 5 : 3 numbers and a supplementary", "Division 6 : 3 numbers"}},
        {"Oz Lotto (2022 on)",
         {"Division 1 : 7 numbers", "Division 2 : 6 numbers and 1 or more supplementaries", "Division 3 : 6 numbers",
          "Division 4 : 5 numbers and 1 or more supplementaries", "Division 5 : 5 numbers", "Division 6 : 4 numbers",
          "Division 7 : 3 numbers and 1 or more supplementaries"}},
        {"Powerball (2018 on)",
         {"Division 1 : 7 numbers and the Powerball", "Division 2 : 7 numbers",
          "Division 3 : 6 numbers and the Powerball", "Division 4 : 6 numbers",
          "Division 5 : 5 numbers and the Powerball", "Division 6 : 4 numbers and the Powerball",
          "Division 7 : 5 numbers", "Division 8 : 3 numbers and the Powerball",
          "Division 9 : 2 numbers and the Powerball"}},
        {"Set for Life (2020 on)",
         {"Division 1 : 7 numbers", "Division 2 : 6 numbers and a supplementary", "Division 3 : 6 numbers",
          "Division 4 : 5 numbers and a supplementary", "Division 5 : 5 numbers",
          "Division 6 : 4 numbers and a supplementary", "Division 7 : 4 numbers",
          "Division 8 : 3 numbers and a supplementary"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        menu->picked(menu->find_item(c.item));
        Fl_Double_Window* window = nullptr;
        for (Fl_Double_Window* sheet : pellora->todaysDivisionsWindow)
            if (sheet->visible())
                window = sheet;
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(std::string(window->label()), std::string(c.item) + " Divisions");
        std::vector<std::string> lines;
        for (int i = 0; i < window->children(); ++i) {
            const char* label = window->child(i)->label();
            if (label && std::string(label).rfind("Division ", 0) == 0)
                lines.push_back(label);
        }
        EXPECT_EQ(lines, c.lines);
        press(window, "Close");
        EXPECT_FALSE(window->visible());
    }
}

}  // namespace
