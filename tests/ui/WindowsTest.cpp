// The secondary windows and the widgets of the main window that show or
// hide windows rather than call the controller.
#include "tests/ui/RecordingInterface.h"
#include "tests/ui/ScriptedDialogs.h"

#include "tests/ui/Clicks.h"
#include "ui/DrawHistoryManagerGUI.h"
#include "ui/ResultViewTable.h"
#include "ui/WindowParts.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Menu_Item.H>

#include <cctype>

namespace {

// Looks the item up by its label and runs it through the menu. A failed ASSERT returns from this
// helper only, and the calling test carries on. The unnamed namespace keeps it apart from a
// function of the same name in another test file.
void pick(RecordingInterface& ui, const char* menuLabel, const char* itemLabel)
{
    auto* menu = dynamic_cast<Fl_Menu_Button*>(findByLabel(ui.mainWindow, menuLabel));
    ASSERT_NE(menu, nullptr) << menuLabel;
    const Fl_Menu_Item* item = menu->find_item(itemLabel);
    ASSERT_NE(item, nullptr) << itemLabel;
    menu->picked(item);
}

bool shown(Fl_Window* window)
{
    // visible() alone is the widget's flag and shown() tells whether the window has been put on
    // screen; a window counts as open here when both hold.
    return window->shown() && window->visible();
}

struct Secondary {
    // A pointer to a member, not to a window, so that a row can name a window without an interface
    // at hand; ui.*window then reads it from the fixture's object. The members are inherited from
    // UserInterface, and their pointers convert to this type.
    Fl_Double_Window* RecordingInterface::*window;
    const char* title;
    int w, h;
    bool modal;
};

TEST_F(WindowsTest, EverySecondaryWindowExistsHiddenWithItsTitleAndSize)
{
    // Two windows have the title "Divisions", those of Powerball and Set For Life, so the trace
    // does not tell these rows apart; their sizes do, 480 by 405 against 495 by 375.
    const Secondary cases[] = {
        {&RecordingInterface::resultsWindow, "Results", 415, 380, true},
        {&RecordingInterface::tattsDivisionsWindow, "Tattslotto Divisions", 505, 295, true},
        {&RecordingInterface::helpWindow, "HELP / MANUAL", 555, 440, false},
        {&RecordingInterface::ozDivisionsWindow, "OzLotto Divisions", 495, 355, true},
        {&RecordingInterface::powerballDivisionsWindow, "Divisions", 480, 405, true},
        {&RecordingInterface::tattsFormWindow, "Tattslotto Number", 430, 565, false},
        {&RecordingInterface::setforlifeDivisionsWindow, "Divisions", 495, 375, true},
        {&RecordingInterface::ozFormWindow, "Ozlotto Number", 430, 565, false},
        {&RecordingInterface::strikeFormWindow, "Lotto Strike Number", 430, 565, false},
        {&RecordingInterface::setforlifeFormWindow, "Set For Life Number", 430, 565, false},
        {&RecordingInterface::numberPadWindow, "Number Entry", 350, 250, false},
        {&RecordingInterface::powerballFormWindow, "Powerball Number", 430, 565, false},
        {&RecordingInterface::strikeDivisionsWindow, "Lotto Strike Divisions", 490, 240, true},
        {&RecordingInterface::licenseWindow, "License", 590, 570, false},
    };
    for (const Secondary& expected : cases) {
        SCOPED_TRACE(expected.title);
        Fl_Double_Window* window = ui.*expected.window;
        ASSERT_NE(window, nullptr);
        EXPECT_STREQ(window->label(), expected.title);
        EXPECT_EQ(window->w(), expected.w);
        EXPECT_EQ(window->h(), expected.h);
        EXPECT_EQ(window->modal() != 0, expected.modal);
        EXPECT_EQ(window->user_data(), static_cast<UserInterface*>(&ui));
        EXPECT_FALSE(window->shown());
        // The number pad is the one window in the table whose colour is left unchecked.
        if (window != ui.numberPadWindow) {
            EXPECT_EQ(window->color(), 14u);
        }
    }
}

struct DivisionsCase {
    const char* item;
    Fl_Double_Window* RecordingInterface::*window;
    std::vector<std::string> texts;  // title first, then the lines in order
};

// The divisions window's title box and its lines, read from the window.
std::vector<std::string> divisionTexts(Fl_Double_Window* window)
{
    // Sorting the labels into two lists puts the title first wherever it stands among the
    // children, while the lines keep their child order. Other labels, such as "Close", go into
    // neither list.
    std::vector<std::string> title, lines;
    for (int i = 0; i < window->children(); ++i) {
        Fl_Widget* child = window->child(i);
        std::string label = child->label() ? child->label() : "";
        // rfind with position 0 can match only at the start, so this asks whether the label begins
        // with "Division ". "Powerball Winning Divisions" does not, and falls through to the title
        // test.
        if (label.rfind("Division ", 0) == 0)
            lines.push_back(label);
        else if (label.find("Winning Divisions") != std::string::npos)
            title.push_back(label);
    }
    title.insert(title.end(), lines.begin(), lines.end());
    return title;
}

TEST_F(WindowsTest, WinningDivisionsMenuOpensTheWindowOfEachGame)
{
    // Covers the five classic tables. The menu's other items, such as "Powerball (2018 on)", have
    // labels of their own and are not picked here.
    const DivisionsCase cases[] = {
        {"Tattslotto",
         &RecordingInterface::tattsDivisionsWindow,
         {"Tattslotto Winning Divisions", "Division 1 : 6 numbers", "Division 2 : 5 numbers and a supplementary",
          "Division 3 : 5 numbers", "Division 4 : 4 numbers", "Division 5 : 3 numbers and a supplementary",
          "Division 6 : 1 number and 2 supplementaries"}},
        {"Oz Lotto",
         &RecordingInterface::ozDivisionsWindow,
         {"Ozlotto Winning Divisions", "Division 1 : 7 numbers", "Division 2 : 6 numbers and a supplementary",
          "Division 3 : 6 numbers", "Division 4 : 5 numbers and a supplementary", "Division 5 : 5 numbers",
          "Division 6 : 4 numbers", "Division 7 : 3 numbers and a supplementary"}},
        {"Powerball",
         &RecordingInterface::powerballDivisionsWindow,
         {"Powerball Winning Divisions", "Division 1 : 6 numbers and the powerball", "Division 2 : 6 numbers",
          "Division 3 : 5 numbers and the powerball", "Division 4 : 5 numbers",
          "Division 5 : 4 numbers and the powerball", "Division 6 : 3 numbers and the powerball",
          "Division 7 : 4 numbers", "Division 8 : 2 numbers and the powerball"}},
        {"Lotto Strike",
         &RecordingInterface::strikeDivisionsWindow,
         {"Lotto Strike Winning Divisions", "Division 1 : All 4 of the 1st four numbers in order",
          "Division 2 : 3 of the first four numbers in order", "Division 3 : 2 of the first 4 numbers in order",
          "Division 4 : 1 of the first 4 numbers"}},
        {"Set For Life",
         &RecordingInterface::setforlifeDivisionsWindow,
         {"Set For Life Winning Divisions", "Division 1 : 8 numbers", "Division 2 : 7 numbers and 1 bonus number",
          "Division 3 : 7 numbers", "Division 4 : 6 numbers and 1 or 2 bonus numbers", "Division 5 : 6 numbers",
          "Division 6 : 5 numbers and 1 or 2 bonus numbers", "Division 7 : 5 numbers",
          "Division 8 : 4 numbers and 1 or 2 bonus numbers"}},
    };
    for (const DivisionsCase& expected : cases) {
        SCOPED_TRACE(expected.item);
        Fl_Double_Window* window = ui.*expected.window;
        // The window is opened through the menu, read while it is open and closed by its own
        // button, so the next row starts with no window shown.
        pick(ui, "Winning Divisions", expected.item);
        EXPECT_TRUE(shown(window));
        EXPECT_EQ(divisionTexts(window), expected.texts);
        // Its "Close" hides it again.
        findByLabel(window, "Close")->do_callback();
        EXPECT_FALSE(window->visible());
    }
    // Opening and closing these windows is handled without reaching an operation that
    // RecordingInterface notes.
    EXPECT_TRUE(ui.calls.empty());
    // Any other game number opens nothing.
    ui.showDivisions(5);
    // 5 and -1 lie just outside the game numbers 0 to 4. The check that follows needs the loop to
    // have closed its five windows, because one left open would be found as well.
    ui.showDivisions(-1);
    EXPECT_EQ(Fl::first_window(), nullptr);
}

TEST_F(WindowsTest, CloseAndCancelHideOnlyTheirOwnWindow)
{
    const std::pair<Fl_Double_Window* RecordingInterface::*, const char*> cases[] = {
        {&RecordingInterface::resultsWindow, "Close"},       {&RecordingInterface::helpWindow, "Close"},
        {&RecordingInterface::licenseWindow, "Close"},       {&RecordingInterface::tattsFormWindow, "Cancel"},
        {&RecordingInterface::ozFormWindow, "Cancel"},       {&RecordingInterface::powerballFormWindow, "Cancel"},
        {&RecordingInterface::strikeFormWindow, "Cancel"},   {&RecordingInterface::setforlifeFormWindow, "Cancel"},
        {&RecordingInterface::numberPadWindow, "Cancel"},
    };
    // Stays open throughout, so that the loop can tell a button that hides its own window from one
    // that hides the main window too.
    ui.mainWindow->show();
    for (const auto& [member, label] : cases) {
        Fl_Double_Window* window = ui.*member;
        SCOPED_TRACE(window->label());
        window->show();
        findByLabel(window, label)->do_callback();
        EXPECT_FALSE(window->visible());
        EXPECT_TRUE(shown(ui.mainWindow));
    }
    // No form or pad entered its numbers on "Cancel"; that would have left a call such as
    // enterTattslottoForm or enterPadNumbers.
    EXPECT_TRUE(ui.calls.empty());
}

TEST_F(WindowsTest, FormWindowsHaveAnEmptyGroupAboveOkAndCancel)
{
    struct Form {
        Fl_Double_Window* window;
        Fl_Group* group;
        const char* groupLabel;
        int groupWidth;
        int okX;
    };
    const Form forms[] = {
        {ui.tattsFormWindow, ui.tattsFormGroup, "Enter Tattslotto Numbers", 405, 40},
        {ui.ozFormWindow, ui.ozFormGroup, "Enter Ozlotto Numbers", 410, 25},
        {ui.strikeFormWindow, ui.strikeFormGroup, "Enter Lotto Strike Numbers", 410, 25},
        {ui.setforlifeFormWindow, ui.setforlifeFormGroup, "Enter Set For Life Numbers", 405, 25},
        {ui.powerballFormWindow, ui.powerballFormGroup, "Enter Powerball Numbers", 405, 25},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.groupLabel);
        ASSERT_NE(form.group, nullptr);
        EXPECT_EQ(form.group->parent(), form.window);
        EXPECT_STREQ(form.group->label(), form.groupLabel);
        EXPECT_EQ(form.group->w(), form.groupWidth);
        // As built, the group has no fields of its own; this test never opens a form through
        // showNumberForm, it looks at the windows as makeWindows() left them.
        EXPECT_EQ(form.group->children(), 0);
        // Lists the labels in child order and leaves out children without one, so another labelled
        // widget, or a changed order, would fail here.
        EXPECT_EQ(childLabels(form.window), (std::vector<std::string>{form.groupLabel, "OK", "Cancel"}));
        EXPECT_EQ(findByLabel(form.window, "OK")->x(), form.okX);
        EXPECT_EQ(findByLabel(form.window, "Cancel")->x(), 305);
    }
}

TEST_F(WindowsTest, PadHoldsFortyFiveNumberedTogglesThatKeepTheirStateWhenCancelled)
{
    for (int n = 1; n <= 45; ++n) {
        SCOPED_TRACE(n);
        // The buttons are numbered from 1 but stored from 0, so number n is at n - 1.
        Fl_Light_Button* button = ui.padButtons[n - 1];
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->label(), std::to_string(n));
        // The pad has eight buttons to a row, 40 apart across and 25 apart down. Number 8 is at x
        // 15 + 40 * 7 = 295, y 25; number 9 starts the next row at x 15, y 50; number 45 is at x
        // 15 + 40 * 4 = 175, y 25 + 25 * 5 = 150.
        EXPECT_EQ(button->x(), 15 + 40 * ((n - 1) % 8));
        EXPECT_EQ(button->y(), 25 + 25 * ((n - 1) / 8));
        EXPECT_EQ(button->parent(), ui.numberPadWindow);
        ui.calls.clear();
        // Runs the callback without a click, so the light itself does not change and the buttons
        // are still off when the second half of the test starts.
        button->do_callback();
        EXPECT_EQ(ui.calls, std::vector<std::string>{"togglePadNumber(" + std::to_string(n) + ")"});
    }
    EXPECT_EQ(ui.padButtons[44]->x(), 175);

    // Every "Enter numbers with buttons" opens this same pad.
    findByLabel(ui.setforlifeTab, "Enter numbers with buttons")->do_callback();
    EXPECT_TRUE(shown(ui.numberPadWindow));
    // value() sets the light without running the callback. The indexes 6 and 40 are the numbers 7
    // and 41.
    ui.padButtons[6]->value(1);
    ui.padButtons[40]->value(1);
    findByLabel(ui.numberPadWindow, "Cancel")->do_callback();
    EXPECT_FALSE(ui.numberPadWindow->visible());
    // Reopened from another tab than the first time, which shows that both tabs share one pad
    // along with its state. Number 8, never set, is checked below to be still off.
    findByLabel(ui.tattsTab, "Enter numbers with buttons")->do_callback();
    EXPECT_TRUE(shown(ui.numberPadWindow));
    EXPECT_EQ(ui.padButtons[6]->value(), 1);
    EXPECT_EQ(ui.padButtons[40]->value(), 1);
    EXPECT_EQ(ui.padButtons[7]->value(), 0);
}

TEST_F(WindowsTest, QuitAndExitHideTheMainSessionWindowsOnly)
{
    // Both ways of leaving have to behave alike, so the loop shows the windows anew for each. The
    // lambdas' ui is their own parameter, not the fixture's.
    const std::function<void(RecordingInterface&)> triggers[] = {
        [](RecordingInterface& ui) { findByLabel(ui.mainWindow, "Quit")->do_callback(); },
        [](RecordingInterface& ui) { pick(ui, "File", "Exit"); },
    };
    for (const auto& trigger : triggers) {
        // The two lists pin which windows go with the main one. It is not the same for the games:
        // the Tattslotto form and divisions close, while those of Oz Lotto stay open.
        Fl_Window* closed[] = {ui.mainWindow, ui.tattsDivisionsWindow, ui.resultsWindow, ui.tattsFormWindow};
        Fl_Window* leftOpen[] = {ui.helpWindow, ui.licenseWindow, ui.ozDivisionsWindow, ui.ozFormWindow};
        for (Fl_Window* window : closed)
            window->show();
        for (Fl_Window* window : leftOpen)
            window->show();
        trigger(ui);
        for (Fl_Window* window : closed)
            EXPECT_FALSE(window->visible()) << window->label();
        for (Fl_Window* window : leftOpen) {
            EXPECT_TRUE(shown(window)) << window->label();
            // Clears the screen for the next trigger, and lets the check after the loop find a
            // window that was shown but is in neither list.
            window->hide();
        }
        EXPECT_EQ(Fl::first_window(), nullptr);
    }
    EXPECT_TRUE(ui.calls.empty());
}

TEST_F(WindowsTest, HelpAndLicenseButtonsShowTheirWindows)
{
    findByLabel(ui.mainWindow, "Help")->do_callback();
    EXPECT_TRUE(shown(ui.helpWindow));
    // "Help" shows its window directly, without a noted operation. "License" goes through
    // showLicense(), which RecordingInterface notes and then passes on to the real one, so there
    // both the call and the window can be checked.
    EXPECT_TRUE(ui.calls.empty());

    findByLabel(ui.mainWindow, "License")->do_callback();
    EXPECT_EQ(ui.calls, std::vector<std::string>{"showLicense"});
    EXPECT_TRUE(shown(ui.licenseWindow));
}

// Gives the manager's operations empty bodies, so the real window and its buttons can be used
// without fetching, importing or viewing results.
class FakeResultsManager : public DrawHistoryManagerGUI {
public:
    ~FakeResultsManager() override
    {
        // Deleting an FLTK window also deletes the widgets in it, so pointers got from
        // ticketsButton() or resultTable() end with the manager.
        delete m_updateWindow;
        delete m_window;
    }
    void updateResults(Fl_Widget*, void*) override {}
    void viewResults(int) override {}
    void importResults() override {}
    void selectDraw(int) override {}
};

// The windows of other layouts open through the opener alone: without one
// the items and buttons do nothing.
TEST_F(WindowsTest, WindowsOfOtherLayoutsOpenNothingWithoutAnOpener)
{
    // RecordingInterface makes itself the opener when it is built, so it has to be taken away for
    // this test. The manager below is left without one simply by not setting it.
    ui.opener = nullptr;
    for (const char* item : {"Result Manager", "Tickets", "My Tickets"})
        pick(ui, "Options", item);
    FakeResultsManager manager;
    manager.makeWindow();
    manager.m_window->show();
    for (Fl_Button* button : {manager.ticketsButton(), manager.statisticsButton()})
        click(button);
    // The manager's window comes first and nothing follows it in FLTK's list of shown windows, so
    // the items and buttons opened no other.
    EXPECT_EQ(Fl::first_window(), manager.m_window);
    EXPECT_EQ(Fl::next_window(manager.m_window), nullptr);
    EXPECT_TRUE(ui.calls.empty());
    manager.m_window->hide();
}

// The Results Manager's "Tickets" and "Statistics" ask its opener, the
// statistics for the lottery the table shows.
TEST_F(WindowsTest, TheResultsManagersButtonsAskItsOpener)
{
    FakeResultsManager manager;
    manager.makeWindow();
    manager.opener = &ui;
    // The 2 is the lottery number that has to come back as the argument of showStatistics; the
    // table needs no results for that.
    manager.resultTable()->setSource(nullptr, 2);
    manager.m_window->show();
    click(manager.ticketsButton());
    click(manager.statisticsButton());
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"showTickets", "showStatistics(2)"}));
    manager.m_window->hide();
}

TEST_F(WindowsTest, AboutShowsFourLinesWithTheBuildDate)
{
    // Has to exist before the button is pressed, so that the message is recorded and no box waits
    // for an answer. The earlier responder returns when the test ends.
    ScriptedDialogs dialogs;
    findByLabel(ui.mainWindow, "About")->do_callback();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "message");
    const std::string& text = dialogs.shown[0].text;
    const std::string head = "Pellora\nVersion 1.1.0\nBuild date : ";
    // Has to hold before the date is cut out. The head ends in a blank and the text in a line
    // break, so the text is longer than the head and the length computed below cannot wrap around.
    ASSERT_EQ(text.compare(0, head.size(), head), 0) << text;
    ASSERT_EQ(text.back(), '\n') << text;  // the fourth line is empty
    // "Mmm d yyyy  hh:mm:ss" with an English month and no padding blank.
    const std::string date = text.substr(head.size(), text.size() - head.size() - 1);
    const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    // Keeps substr(3) within the string. The shapes below settle the exact length: the shortest
    // accepted date has 3 letters and 17 further characters, 20 in all.
    ASSERT_GE(date.size(), 19u) << date;
    EXPECT_EQ(months.find(date.substr(0, 3)) % 3, 0u) << date;
    // Replaces digits by 9 and keeps the rest, so the test does not depend on the day it was
    // built: "Jan 5 2024  07:08:09" gives " 9 9999  99:99:99". The cast is needed because isdigit
    // is undefined for negative char values.
    std::string shape;
    for (char c : date.substr(3))
        shape += std::isdigit(static_cast<unsigned char>(c)) ? '9' : c;
    // One shape is for days of one digit and one for days of two. A day padded with a blank would
    // give two blanks before the 9 and match neither.
    EXPECT_TRUE(shape == " 9 9999  99:99:99" || shape == " 99 9999  99:99:99") << date;
    EXPECT_TRUE(ui.calls.empty());
}

// FLTK takes a slash in a menu path as the start of a submenu and a single ampersand as the mark
// of an underlined letter. So "/" becomes a backslash and a slash, and "&" is doubled; a label
// with neither stays as it is.
TEST(MenuLabel, SlashesAndAmpersandsStandForThemselves)
{
    EXPECT_EQ(menuLabel("Tattslotto"), "Tattslotto");
    EXPECT_EQ(menuLabel("Mon/Wed & Fri"), "Mon\\/Wed && Fri");
}

}  // namespace
