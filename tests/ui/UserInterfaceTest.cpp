// The main window: what it looks like at start and which operation each of
// its widgets and menu items reaches.
#include "tests/ui/RecordingInterface.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Value_Input.H>

#include <functional>
#include <vector>

namespace {

// One row of the wiring table. find runs inside the loop, not while the table is built, so a
// widget that is missing fails under the trace of its own row.
struct WiredWidget {
    const char* name;
    std::function<Fl_Widget*(RecordingInterface&)> find;
    const char* expectedCall;
};

// Searches the main window's whole tree, tabs included, and returns the first match in depth-first
// order. A label that occurs in several tabs, such as "Use Draw Results", therefore has to be
// looked up from its own tab instead.
Fl_Widget* inMain(RecordingInterface& ui, const char* label) { return findByLabel(ui.mainWindow, label); }

// Runs the callbacks directly with do_callback(), so no window has to be shown and no mouse event
// is sent. What is tested is the wiring and the argument passed, not how FLTK turns a click into a
// callback.
TEST_F(WindowsTest, EveryWiredWidgetReachesItsOperationWithItsArgument)
{
    // The lambdas' ui is their own parameter and hides the fixture's member of that name. The two
    // numbered operations count the games differently: Set For Life is 4 for showNumberForm but 3
    // for useDrawResults, because Lotto Strike takes form 3 and has no draw row here.
    const std::vector<WiredWidget> cases = {
        {"Generate Numbers", [](auto& ui) { return inMain(ui, "Generate Numbers"); }, "generateNumbers"},
        {"Check Numbers", [](auto& ui) { return inMain(ui, "Check Numbers"); }, "checkNumbers"},
        {"License", [](auto& ui) { return inMain(ui, "License"); }, "showLicense"},
        {"tab change", [](auto& ui) { return ui.gameTabs; }, "updateNumberOfGames"},
        {"Tattslotto form", [](auto& ui) { return ui.tattsFormButton; }, "showNumberForm(0)"},
        {"Oz Lotto form", [](auto& ui) { return ui.ozFormButton; }, "showNumberForm(1)"},
        {"Powerball form", [](auto& ui) { return ui.powerballFormButton; }, "showNumberForm(2)"},
        {"Lotto Strike form", [](auto& ui) { return ui.strikeFormButton; }, "showNumberForm(3)"},
        {"Set For Life form", [](auto& ui) { return ui.setforlifeFormButton; }, "showNumberForm(4)"},
        {"Tattslotto pad",
         [](auto& ui) { return findByLabel(ui.tattsTab, "Enter numbers with buttons"); }, "showNumberPad"},
        {"Oz Lotto pad", [](auto& ui) { return findByLabel(ui.ozTab, "Enter numbers with buttons"); },
         "showNumberPad"},
        {"Set For Life pad",
         [](auto& ui) { return findByLabel(ui.setforlifeTab, "Enter numbers with buttons"); }, "showNumberPad"},
        {"Tattslotto draw", [](auto& ui) { return findByLabel(ui.tattsTab, "Use Draw Results"); },
         "useDrawResults(0)"},
        {"Oz Lotto draw", [](auto& ui) { return findByLabel(ui.ozTab, "Use Draw Results"); }, "useDrawResults(1)"},
        {"Powerball draw", [](auto& ui) { return findByLabel(ui.powerballTab, "Use Draw Results"); },
         "useDrawResults(2)"},
        {"Set For Life draw", [](auto& ui) { return findByLabel(ui.setforlifeTab, "Use Draw Results"); },
         "useDrawResults(3)"},
        {"Ensure Powerball", [](auto& ui) { return ui.ensurePowerballButton; }, "toggleEnsurePowerball"},
        {"Results Save", [](auto& ui) { return findByLabel(ui.resultsWindow, "Save"); }, "saveResults"},
        {"Tattslotto form OK", [](auto& ui) { return findByLabel(ui.tattsFormWindow, "OK"); },
         "enterTattslottoForm"},
        {"Oz Lotto form OK", [](auto& ui) { return findByLabel(ui.ozFormWindow, "OK"); }, "enterOzLottoForm"},
        {"Powerball form OK", [](auto& ui) { return findByLabel(ui.powerballFormWindow, "OK"); },
         "enterPowerballForm"},
        {"Lotto Strike form OK", [](auto& ui) { return findByLabel(ui.strikeFormWindow, "OK"); },
         "enterLottoStrikeForm"},
        {"Set For Life form OK", [](auto& ui) { return findByLabel(ui.setforlifeFormWindow, "OK"); },
         "enterSetForLifeForm"},
        {"pad OK", [](auto& ui) { return findByLabel(ui.numberPadWindow, "OK"); }, "enterPadNumbers"},
    };
    for (const WiredWidget& wired : cases) {
        SCOPED_TRACE(wired.name);
        // Without this the calls of earlier rows, and those from looping so far, would still be in
        // the list when it is compared.
        ui.calls.clear();
        Fl_Widget* widget = wired.find(ui);
        // Ends the whole test rather than just this row, since the next line would dereference the
        // null pointer.
        ASSERT_NE(widget, nullptr);
        widget->do_callback();
        // Compares the whole list, so a widget that calls its operation twice, or a second one as
        // well, fails too. "License" also runs the real showLicense() after its note, and that
        // must not note anything further.
        EXPECT_EQ(ui.calls, std::vector<std::string>{wired.expectedCall});
    }
}

// menu and item are the visible labels that pick() looks up; expectedCall is the text that
// RecordingInterface notes.
struct WiredItem {
    const char* menu;
    const char* item;
    const char* expectedCall;
};

// Picks the item the way the menu does when the player releases on it.
void pick(RecordingInterface& ui, const char* menuLabel, const char* itemLabel)
{
    // The result is null both when nothing has this label and when the first widget found with it
    // is not a menu button.
    auto* menu = dynamic_cast<Fl_Menu_Button*>(inMain(ui, menuLabel));
    // A failed ASSERT leaves pick() but not the test that called it. The caller goes on, and its
    // own check of the recorded calls then fails as well.
    ASSERT_NE(menu, nullptr) << menuLabel;
    const Fl_Menu_Item* item = menu->find_item(itemLabel);
    ASSERT_NE(item, nullptr) << itemLabel;
    // picked() makes the item the menu's current one and then runs its callback, subject to the
    // menu's when() setting.
    menu->picked(item);
}

TEST_F(WindowsTest, MenuItemsReachTheirOperationsEveryTimeTheyArePicked)
{
    const WiredItem cases[] = {
        {"File", "Open", "openGames"},
        {"File", "Save", "saveGames"},
        {"Options", "Check", "checkNumbers"},
        {"Options", "Generate", "generateNumbers"},
        {"Options", "Clear Numbers", "clearNumbers"},
        {"Options", "Clear Lottery Results", "clearLotteryResults"},
        {"Options", "Result Manager", "showResultsManager"},
        {"Options", "Tickets", "showTickets"},
        {"Options", "My Tickets", "showMyTickets"},
    };
    for (const WiredItem& wired : cases) {
        SCOPED_TRACE(std::string(wired.menu) + "/" + wired.item);
        ui.calls.clear();
        // The second pick hits an item that is already the menu's current one. Under some when()
        // settings FLTK runs no callback for an unchanged choice, so one pick alone would not show
        // that the item can be used repeatedly. Two equal entries are expected.
        pick(ui, wired.menu, wired.item);
        pick(ui, wired.menu, wired.item);
        EXPECT_EQ(ui.calls, (std::vector<std::string>{wired.expectedCall, wired.expectedCall}));
    }
}

TEST_F(WindowsTest, MenusHoldTheirItemsInOrderWithTheirKeys)
{
    using Item = std::pair<std::string, int>;
    // The number beside a label is the item's shortcut as FLTK stores it, the modifier plus the
    // character code; 0 means that the item has no key.
    const std::pair<const char*, std::vector<Item>> cases[] = {
        {"File", {{"Open", FL_CTRL + 'o'}, {"Save", FL_CTRL + 's'}, {"Exit", FL_CTRL + 'q'}}},
        {"Options",
         {{"Check", FL_CTRL + 'k'},
          {"Generate", FL_CTRL + 'g'},
          {"Clear Numbers", 0},
          {"Clear Lottery Results", 0},
          {"Result Manager", FL_CTRL + 'r'},
          {"Tickets", FL_CTRL + 't'},
          {"My Tickets", FL_CTRL + 'm'},
          {"Keep These Games as My Ticket...", 0},
          {"High Contrast", 0}}},
        {"Winning Divisions",
         // Each game's table as it is played today before its classic one.
         {{"Saturday Lotto (2020 on)", 0}, {"Tattslotto", 0}, {"Oz Lotto (2022 on)", 0}, {"Oz Lotto", 0},
          {"Powerball (2018 on)", 0}, {"Powerball", 0}, {"Lotto Strike", 0}, {"Set for Life (2020 on)", 0},
          {"Set For Life", 0}}},
    };
    for (const auto& [menuLabel, expected] : cases) {
        auto* menu = dynamic_cast<Fl_Menu_Button*>(inMain(ui, menuLabel));
        ASSERT_NE(menu, nullptr) << menuLabel;
        std::vector<Item> items;
        // An FLTK menu is an array that ends with an item whose label is null, which is what stops
        // the loop; the test for a null item covers a menu button without a menu. next() steps
        // over hidden items and the contents of submenus, so these would not appear in the list.
        for (const Fl_Menu_Item* item = menu->menu(); item && item->label(); item = item->next()) {
            items.emplace_back(item->label(), item->shortcut());
            EXPECT_EQ(item->labelsize(), 14) << item->label();
        }
        // One comparison covers the labels, the keys, the order and the number of items, so adding
        // or moving a menu item means changing the table above.
        EXPECT_EQ(items, expected) << menuLabel;
    }
}

// Each tip says what the label alone does not; the key a widget answers is
// named in its tip.
TEST_F(WindowsTest, WidgetsWhoseLabelDoesNotSayItAllHaveATipAndTheirKey)
{
    const char* const drawNumberTip = "Draw number to fetch with Use Draw Results; 0 = the latest draw";
    // tipHolds needs to be only a part of the tip, so the rest of its wording can change freely.
    // With key 0 the button's shortcut is not checked: the tip of "Generate Numbers" names Ctrl+G,
    // but it is the "Generate" item in the Options menu that carries that key.
    struct Case {
        const char* name;
        Fl_Widget* widget;
        const char* tipHolds;
        int key;  // the button's own key; 0 for none
    };
    // The rows for these two have a key to check, and the loop below passes over the key when a
    // widget is not an Fl_Button. Casting and asserting here keeps that check from being skipped
    // silently.
    auto* help = dynamic_cast<Fl_Button*>(inMain(ui, "Help"));
    auto* save = dynamic_cast<Fl_Button*>(findByLabel(ui.resultsWindow, "Save"));
    ASSERT_NE(help, nullptr);
    ASSERT_NE(save, nullptr);
    const Case cases[] = {
        {"Tattslotto draw number", ui.tattsDrawNumber, drawNumberTip, 0},
        {"Oz Lotto draw number", ui.ozDrawNumber, drawNumberTip, 0},
        {"Powerball draw number", ui.powerballDrawNumber, drawNumberTip, 0},
        {"Set For Life draw number", ui.setforlifeDrawNumber, drawNumberTip, 0},
        {"Number of Games", ui.numberOfGames, "1 to 1,048,576", 0},
        {"Ensure Powerball", ui.ensurePowerballButton, "every Powerball once", 0},
        {"Saturday Lotto", ui.saturdayButton, "Use Draw Results", 0},
        {"Mon, Wed Lotto", ui.monWedButton, "Use Draw Results", 0},
        {"Use Draw Results", findByLabel(ui.ozTab, "Use Draw Results"), "downloaded results", 0},
        {"a Lotto Strike draw field", ui.strikeDraw[2], "in the order they were drawn", 0},
        {"a supplementary", ui.ozSupp[1], "supplementary", 0},
        {"the Powerball field", ui.powerballDrawBall, "Powerball", 0},
        {"Generate Numbers", inMain(ui, "Generate Numbers"), "(Ctrl+G)", 0},
        {"Check Numbers", inMain(ui, "Check Numbers"), "(Ctrl+K)", 0},
        {"Quit", inMain(ui, "Quit"), "(Ctrl+Q)", 0},
        {"File", inMain(ui, "File"), "(Alt+F)", 0},
        {"Options", inMain(ui, "Options"), "(Alt+O)", 0},
        {"Winning Divisions", inMain(ui, "Winning Divisions"), "(Alt+W)", 0},
        {"Help", help, "(F1)", FL_F + 1},
        {"the report's Save", save, "(Ctrl+S)", FL_CTRL + 's'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.widget, nullptr);
        // tooltip() is null for a widget without a tip, and building a std::string from null is
        // undefined, so the test has to stop here.
        ASSERT_NE(c.widget->tooltip(), nullptr);
        EXPECT_NE(std::string(c.widget->tooltip()).find(c.tipHolds), std::string::npos) << c.widget->tooltip();
        // Both conditions must hold: the draw number fields are not buttons and have no shortcut()
        // to ask for, and a button with key 0 is left alone.
        if (auto* button = dynamic_cast<Fl_Button*>(c.widget); button && c.key) {
            EXPECT_EQ(button->shortcut(), c.key);
        }
    }
}

// The position is relative to the window, as FLTK counts it for widgets inside groups too, and
// colour is an index into FLTK's colour map.
struct Placed {
    const char* label;
    int x, y, w, h;
    Fl_Color colour;
};

TEST_F(WindowsTest, MainWindowRowOfButtonsSitsWhereThePlayerExpectsIt)
{
    EXPECT_STREQ(ui.mainWindow->label(), "Pellora");
    EXPECT_EQ(ui.mainWindow->w(), 670);
    EXPECT_EQ(ui.mainWindow->h(), 625);
    EXPECT_EQ(ui.mainWindow->color(), 14u);
    // user_data() is a bare void*, so only the address counts. The cast picks the UserInterface
    // part of the object, which is what callbacks must get back; with two base classes the other
    // part lies at a different address.
    EXPECT_EQ(ui.mainWindow->user_data(), static_cast<UserInterface*>(&ui));

    // The upper row is laid out end to end: File is 75 wide from 5, so Options starts at 80;
    // Options ends at 170, where Winning Divisions starts, and that ends at 330, where Help
    // starts. Quit ends at 570 + 100 = 670, the width of the window. Changing one width therefore
    // affects the neighbour's x.
    const Placed cases[] = {
        {"Quit", 570, 55, 100, 25, 14},       {"File", 5, 55, 75, 25, 14},
        {"About", 415, 55, 80, 25, 14},       {"Generate Numbers", 5, 85, 125, 35, 137},
        {"Check Numbers", 135, 85, 135, 35, 138}, {"Number of Games", 460, 85, 95, 30, 0},
        {"Options", 80, 55, 90, 25, 14},      {"Help", 330, 55, 85, 25, 14},
        {"Winning Divisions", 170, 55, 160, 25, 14}, {"License", 490, 55, 80, 25, 14},
    };
    for (const Placed& placed : cases) {
        SCOPED_TRACE(placed.label);
        Fl_Widget* widget = inMain(ui, placed.label);
        ASSERT_NE(widget, nullptr);
        // The search also goes down into the tabs, so a widget with the right label could still be
        // in the wrong place; this pins it to the window itself.
        EXPECT_EQ(widget->parent(), ui.mainWindow);
        // Comparing the four numbers as one vector makes a failure print the whole rectangle at
        // once.
        EXPECT_EQ((std::vector<int>{widget->x(), widget->y(), widget->w(), widget->h()}),
                  (std::vector<int>{placed.x, placed.y, placed.w, placed.h}));
        EXPECT_EQ(widget->color(), placed.colour);
    }

    // The banner is the first child, and "Generate" and "Check" stand out in
    // bold red.
    auto* banner = ui.mainWindow->child(0);
    EXPECT_STREQ(banner->label(), "Pellora");
    EXPECT_EQ(banner->box(), FL_DOWN_BOX);
    EXPECT_EQ(banner->color(), 4u);
    EXPECT_EQ(banner->labeltype(), FL_SHADOW_LABEL);
    EXPECT_EQ(banner->labelfont(), FL_HELVETICA_BOLD);
    EXPECT_EQ(banner->labelsize(), 26);
    EXPECT_EQ(banner->labelcolor(), 1u);
    for (const char* action : {"Generate Numbers", "Check Numbers"}) {
        // Not checked for null here, because the table above holds both labels and its ASSERT
        // would already have ended the test.
        Fl_Widget* button = inMain(ui, action);
        EXPECT_EQ(button->labelcolor(), FL_RED) << action;
        EXPECT_EQ(button->labelfont(), FL_HELVETICA_BOLD) << action;
    }
    EXPECT_EQ(ui.numberOfGames->textcolor(), 3u);
    EXPECT_EQ(ui.numberOfGames->textsize(), 16);
}

TEST_F(WindowsTest, TabsStartOnTattslottoWithTheirTitlesAlongTheTop)
{
    ASSERT_EQ(ui.gameTabs->children(), 5);
    EXPECT_EQ(childLabels(ui.gameTabs), (std::vector<std::string>{"Tattslotto/Gold Lotto/X Lotto", "OzLotto",
                                                                  "Powerball", "Lotto Strike", "Set for life"}));
    // In the order of the game numbers used for the forms, 0 to 4, so the tab's position and its
    // game number agree.
    Fl_Group* tabs[] = {ui.tattsTab, ui.ozTab, ui.powerballTab, ui.strikeTab, ui.setforlifeTab};
    const Fl_Color colours[] = {FL_DARK_CYAN, FL_DARK_GREEN, 187, 11, FL_CYAN};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ui.gameTabs->child(i), tabs[i]);
        EXPECT_EQ(tabs[i]->color(), colours[i]);
        EXPECT_EQ(tabs[i]->y(), 145);
        // visible() is the tab's own flag and does not depend on its window, so it can be read
        // although nothing is on screen. Just the first tab may have it set.
        EXPECT_EQ(tabs[i]->visible() != 0, i == 0);
    }
    EXPECT_EQ(ui.gameTabs->value(), ui.tattsTab);
    // The Powerball tab's bottom meets the tab bar's bottom, which is what
    // puts the titles on top; the bar's height is the gap above the tabs.
    EXPECT_EQ(ui.powerballTab->y() + ui.powerballTab->h(), ui.gameTabs->y() + ui.gameTabs->h());
    // The resizable child is the one FLTK lets take up a change in the group's size. Here it is
    // the Lotto Strike tab, not the one that is open at start.
    EXPECT_EQ(ui.gameTabs->resizable(), ui.strikeTab);
}

TEST_F(WindowsTest, DrawFieldsStartAtZeroInTheirRows)
{
    struct Row {
        const char* name;
        std::vector<Fl_Value_Input*> fields;
        std::vector<int> xs;
        // A negative y leaves the vertical position unchecked. The draw numbers use it, as their
        // row gathers one field from each of four games only to compare x and the starting value.
        int y;
    };
    // std::begin and std::end give pointers to pointers, which cannot be elements of the vector,
    // so those braces choose the constructor that copies a range. The rows for the Powerball ball
    // and the draw numbers name the fields themselves and are plain lists of elements.
    const Row rows[] = {
        {"Tattslotto", {std::begin(ui.tattsDraw), std::end(ui.tattsDraw)}, {45, 85, 125, 165, 205, 245}, 180},
        {"Tattslotto supps", {std::begin(ui.tattsSupp), std::end(ui.tattsSupp)}, {335, 375}, 180},
        {"Oz Lotto", {std::begin(ui.ozDraw), std::end(ui.ozDraw)}, {45, 85, 125, 165, 205, 245, 285}, 180},
        {"Oz Lotto supps", {std::begin(ui.ozSupp), std::end(ui.ozSupp)}, {395, 435}, 180},
        {"Powerball", {std::begin(ui.powerballDraw), std::end(ui.powerballDraw)}, {35, 75, 115, 155, 195, 235}, 180},
        {"Powerball ball", {ui.powerballDrawBall}, {320}, 175},
        {"Lotto Strike", {std::begin(ui.strikeDraw), std::end(ui.strikeDraw)}, {45, 85, 125, 165}, 175},
        {"Set For Life",
         {std::begin(ui.setforlifeDraw), std::end(ui.setforlifeDraw)},
         {20, 60, 100, 140, 180, 220, 260, 300},
         180},
        {"Set For Life bonus", {std::begin(ui.setforlifeBonus), std::end(ui.setforlifeBonus)}, {375, 415}, 180},
        {"draw numbers",
         {ui.tattsDrawNumber, ui.ozDrawNumber, ui.powerballDrawNumber, ui.setforlifeDrawNumber},
         {460, 555, 395, 510},
         -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The number of fields comes from the arrays in the interface and xs is written by hand.
        // If an array grows or shrinks the test stops here, before xs is read past its end.
        ASSERT_EQ(row.fields.size(), row.xs.size());
        for (size_t i = 0; i < row.fields.size(); ++i) {
            ASSERT_NE(row.fields[i], nullptr) << i;
            EXPECT_EQ(row.fields[i]->x(), row.xs[i]) << i;
            if (row.y >= 0) {
                EXPECT_EQ(row.fields[i]->y(), row.y) << i;
            }
            EXPECT_EQ(row.fields[i]->value(), 0.0) << i;
        }
    }
    // Main numbers and extra numbers look different.
    EXPECT_EQ(ui.tattsDraw[0]->color(), 58u);
    EXPECT_EQ(ui.tattsSupp[0]->color(), 59u);
    EXPECT_EQ(ui.strikeDraw[3]->w(), 40);
}

TEST_F(WindowsTest, TabControlsStartInTheirDocumentedState)
{
    EXPECT_EQ(ui.saturdayButton->value(), 1);
    EXPECT_EQ(ui.monWedButton->value(), 0);
    // Sharing a parent is what makes the two buttons exclusive: setonly() releases the other radio
    // buttons in the same group, so moving one of them out of drawDayGroup would let both be on.
    EXPECT_EQ(ui.saturdayButton->parent(), ui.drawDayGroup);
    EXPECT_EQ(ui.monWedButton->parent(), ui.drawDayGroup);
    EXPECT_STREQ(ui.monWedButton->label(), "Mon, Wed Lotto");
    EXPECT_STREQ(ui.saturdayButton->label(), "Saturday Lotto");
    // Radio buttons of one group: choosing one releases the other.
    ui.monWedButton->setonly();
    EXPECT_EQ(ui.saturdayButton->value(), 0);

    EXPECT_EQ(ui.ensurePowerballButton->value(), 0);
    EXPECT_STREQ(ui.ensurePowerballButton->label(), "Ensure Powerball");

    const std::pair<Fl_Text_Display*, Fl_Text_Buffer*> displays[] = {
        {ui.tattsDisplay, ui.tattsBuffer},         {ui.ozDisplay, ui.ozBuffer},
        {ui.powerballDisplay, ui.powerballBuffer}, {ui.strikeDisplay, ui.strikeBuffer},
        {ui.setforlifeDisplay, ui.setforlifeBuffer},
    };
    for (const auto& [display, buffer] : displays) {
        SCOPED_TRACE(display->label());
        // The display has to point at the very buffer the interface holds, not at one with equal
        // text, or text written to the buffer would not appear. This is why the buffers are
        // created before makeWindows() runs and deleted after the windows.
        EXPECT_EQ(display->buffer(), buffer);
        EXPECT_EQ(display->textfont(), FL_SCREEN);
        EXPECT_EQ(display->textcolor(), 2u);
        EXPECT_EQ(display->color(), 0u);
    }
    EXPECT_EQ(ui.setforlifeDisplay->w(), 485);
}

TEST_F(WindowsTest, BuildingCallsLoadHelpOnceTheViewerExistsAndShowsNoWindow)
{
    // The fixture has cleared what its own makeWindows() noted, so a second interface is built
    // here to see those calls.
    RecordingInterface fresh;
    Fl_Double_Window* last = fresh.makeWindows();
    EXPECT_EQ(last, fresh.licenseWindow);
    // RecordingInterface notes a different text when loadHelp() runs while helpView is still null,
    // so this one comparison proves both the single call and its place in the building order.
    EXPECT_EQ(fresh.calls, std::vector<std::string>{"loadHelp"});
    // FLTK keeps one list of shown windows for the whole program, so this covers the fixture's
    // windows as well as those of the second interface.
    EXPECT_EQ(Fl::first_window(), nullptr);
}

}  // namespace
