/*
 * Builds the main window with its game tabs and the secondary windows around it, and holds the
 * small operations that need little more than those widgets. makeWindows() begins with the main
 * window, because that step fills tabWidgets, which the windows of each tab and the divisions
 * sheets then use. Once built, a callback climbs from its widget to the window's user data and
 * calls the interface object, or the opener it holds for windows of other layouts. The File and
 * Options menus are static arrays that the menu buttons use in place, so a mark set in an array
 * shows in the menu. destroyWindows() deletes what windows() lists and then empties the lists.
 */
#include "ui/UserInterface.h"

#include "base/Version.h"
#include "games/Catalogue.h"
#include "ui/Dialogs.h"
#include "ui/GameTabLayout.h"
#include "ui/WindowOpener.h"
#include "ui/WindowParts.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <string>

namespace {

// Colour indexes of the toolkit's default colour map that the windows use.
constexpr Fl_Color kTeal = 14;
constexpr Fl_Color kBlue = 4;
constexpr Fl_Color kRed = 1;
constexpr Fl_Color kYellow = 3;
constexpr Fl_Color kCyan = 6;
constexpr Fl_Color kWhite = 7;
constexpr Fl_Color kCloseButton = 22;

// ---- static callbacks: each finds the UserInterface through its window ------

UserInterface* interfaceOf(Fl_Widget* widget)
{
    return ownerOf<UserInterface>(widget);
}

void cbOpenGames(Fl_Widget* w, void*) { if (auto* ui = interfaceOf(w)) ui->openGames(); }
void cbSaveGames(Fl_Widget* w, void*) { if (auto* ui = interfaceOf(w)) ui->saveGames(); }
void cbClearLotteryResults(Fl_Widget* w, void*) { if (auto* ui = interfaceOf(w)) ui->clearLotteryResults(); }
void cbCheckNumbers(Fl_Widget* w, void*) { if (auto* ui = interfaceOf(w)) ui->checkNumbers(); }
void cbGenerateNumbers(Fl_Widget* w, void*) { if (auto* ui = interfaceOf(w)) ui->generateNumbers(); }
void cbClearNumbers(Fl_Widget* w, void*) { if (auto* ui = interfaceOf(w)) ui->clearNumbers(); }
void cbTabChosen(Fl_Widget* w, void*)
{
    // The toolkit has already brought the new tab to the front, so both calls see it as the
    // current one. The number of games is updated before currentTabChanged() runs.
    if (auto* ui = interfaceOf(w)) {
        ui->updateNumberOfGames();
        ui->currentTabChanged();
    }
}
void cbSaveResults(Fl_Widget* w, void*) { if (auto* ui = interfaceOf(w)) ui->saveResults(); }
void cbEnterPadNumbers(Fl_Widget* w, void*) { if (auto* ui = interfaceOf(w)) ui->enterPadNumbers(); }
void cbShowLicense(Fl_Widget* w, void*) { if (auto* ui = interfaceOf(w)) ui->showLicense(); }
void cbQuit(Fl_Widget* w, void*)
{
    // The Quit button, "Exit" in the File menu and the close box meet here, so none of them ends
    // the session unless confirmQuit() returns true.
    if (auto* ui = interfaceOf(w))
        if (ui->confirmQuit())
            ui->quit();
}

// The main window's close box. The toolkit calls the same callback for
// Escape, which never closes the window the player works in.
void cbCloseMainWindow(Fl_Widget* w, void*)
{
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape)
        return;
    cbQuit(w, nullptr);
}
void cbAbout(Fl_Widget* w, void*) { if (auto* ui = interfaceOf(w)) ui->showAbout(); }
// The windows of other layouts open through the opener.
WindowOpener* openerOf(Fl_Widget* w)
{
    // Null when the widget leads to no interface or when no opener has been set; the menu items
    // that use it then do nothing.
    UserInterface* ui = interfaceOf(w);
    return ui ? ui->opener : nullptr;
}
void cbResultManager(Fl_Widget* w, void*) { if (auto* opener = openerOf(w)) opener->showResultsManager(); }
void cbShowTickets(Fl_Widget* w, void*) { if (auto* opener = openerOf(w)) opener->showTickets(); }
void cbShowMyTickets(Fl_Widget* w, void*) { if (auto* opener = openerOf(w)) opener->showMyTickets(); }
void cbKeepGamesAsTicket(Fl_Widget* w, void*) { if (auto* ui = interfaceOf(w)) ui->keepGamesAsTicket(); }
void cbHighContrast(Fl_Widget* w, void*)
{
    // The toolkit has turned the check item over before the call.
    const Fl_Menu_Item* item = static_cast<Fl_Menu_*>(w)->mvalue();
    // Passes on the state the item has after the click. Without a picked item the answer is false,
    // which means high contrast off.
    if (auto* ui = interfaceOf(w))
        ui->chooseHighContrast(item && item->value());
}

void cbShowHelp(Fl_Widget* w, void*)
{
    if (auto* ui = interfaceOf(w))
        if (ui->helpWindow)
            ui->helpWindow->show();
}

// The button's user value is its number, 1..45.
void cbTogglePadNumber(Fl_Widget* w, void* number)
{
    // The pointer is a number packed by asUserValue() when the pad was built. It points at nothing
    // and must not be dereferenced.
    if (auto* ui = interfaceOf(w))
        ui->togglePadNumber(static_cast<unsigned>(userValueOf(number)));
}

// ---- menus -----------------------------------------------------------------

// The keys of the menu items, shown beside them in the menus.
Fl_Menu_Item fileMenu[] = {
    {"Open", FL_CTRL + 'o', cbOpenGames, nullptr, 0, FL_NORMAL_LABEL, 0, 14, 0},
    {"Save", FL_CTRL + 's', cbSaveGames, nullptr, 0, FL_NORMAL_LABEL, 0, 14, 0},
    {"Exit", FL_CTRL + 'q', cbQuit, nullptr, 0, FL_NORMAL_LABEL, 0, 14, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
};

// The last entry, with its null label, ends the menu for the toolkit and for the loop in
// showHighContrastChosen(), so it has to stay last. The other entries may change places, since
// nothing here finds them by position.
Fl_Menu_Item optionsMenu[] = {
    {"Check", FL_CTRL + 'k', cbCheckNumbers, nullptr, 0, FL_NORMAL_LABEL, 0, 14, 0},
    {"Generate", FL_CTRL + 'g', cbGenerateNumbers, nullptr, 0, FL_NORMAL_LABEL, 0, 14, 0},
    {"Clear Numbers", 0, cbClearNumbers, nullptr, 0, FL_NORMAL_LABEL, 0, 14, 0},
    {"Clear Lottery Results", 0, cbClearLotteryResults, nullptr, 0, FL_NORMAL_LABEL, 0, 14, 0},
    {"Result Manager", FL_CTRL + 'r', cbResultManager, nullptr, 0, FL_NORMAL_LABEL, 0, 14, 0},
    {"Tickets", FL_CTRL + 't', cbShowTickets, nullptr, 0, FL_NORMAL_LABEL, 0, 14, 0},
    {"My Tickets", FL_CTRL + 'm', cbShowMyTickets, nullptr, 0, FL_NORMAL_LABEL, 0, 14, 0},
    {"Keep These Games as My Ticket...", 0, cbKeepGamesAsTicket, nullptr, 0, FL_NORMAL_LABEL, 0, 14, 0},
    {"High Contrast", 0, cbHighContrast, nullptr, FL_MENU_TOGGLE, FL_NORMAL_LABEL, 0, 14, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
};

// ---- tooltips ------------------------------------------------------------------

// For the widgets whose purpose their label does not tell, or that have a
// key of their own.
const char* const kNumberOfGamesTip =
    "How many games Generate Numbers makes (1 to 1,048,576); shows the tab's count after games are entered "
    "or opened";
const char* const kGenerateTip = "Replace this tab's games with Number of Games random games (Ctrl+G)";
const char* const kCheckTip = "Check this tab's games against the draw in its number fields (Ctrl+K)";
const char* const kQuitTip = "Quit Pellora (Ctrl+Q)";
const char* const kHelpTip = "The player's manual (F1)";
const char* const kFileMenuTip = "Open and save games files (Alt+F)";
const char* const kOptionsMenuTip =
    "Generate, check and clear games; the Results Manager, Tickets and My Tickets (Alt+O)";
const char* const kDivisionsMenuTip = "What each division of each game needs (Alt+W)";
const char* const kSaveReportTip = "Save this report as a text file (Ctrl+S)";
const char* const kPadOkTip = "Add the lit numbers as one game to the current tab";

// ---- recurring widget looks --------------------------------------------------

// A menu button that also opens on Alt and its letter, as a menu bar's
// menus do.
class KeyedMenuButton : public Fl_Menu_Button {
public:
    KeyedMenuButton(int x, int y, int w, int h, const char* label, int opensOn)
        : Fl_Menu_Button(x, y, w, h, label), m_opensOn(opensOn)
    {
    }

    // The toolkit offers a key as FL_SHORTCUT when the widget with the focus has not used it. The
    // button's own key is tested first, and returning 1 stops the key from being offered further.
    // Other keys go to the base class, which also tests the keys of the items, so Ctrl+O works
    // while the File menu is closed.
    int handle(int event) override
    {
        if (event == FL_SHORTCUT && Fl::test_shortcut(m_opensOn)) {
            popup();
            return 1;
        }
        return Fl_Menu_Button::handle(event);
    }

private:
    // A modifier plus a letter in the toolkit's shortcut form, such as FL_ALT + 'f'.
    int m_opensOn;
};

Fl_Button* makeButton(int x, int y, int w, int h, const char* label, Fl_Color colour,
                      Fl_Callback* callback, void* userValue = nullptr)
{
    auto* button = new Fl_Button(x, y, w, h, label);
    button->color(colour);
    button->callback(callback, userValue);
    return button;
}

Fl_Button* makeMenuBarButton(int x, int y, int w, int h, const char* label, Fl_Callback* callback)
{
    return makeButton(x, y, w, h, label, kTeal, callback);
}

// The button keeps the pointer to `items` and makes no copy, so the array must live as long as the
// button and must not move. `opensOn` opens the menu itself; the keys of its items are separate.
Fl_Menu_Button* makeMenu(int x, int y, int w, int h, const char* label, Fl_Menu_Item* items, int opensOn,
                         const char* tip)
{
    auto* menu = new KeyedMenuButton(x, y, w, h, label, opensOn);
    menu->color(kTeal);
    menu->menu(items);
    menu->tooltip(tip);
    return menu;
}

// "Close" and "Save" of the results and help windows.
Fl_Button* makeEngravedButton(int x, int y, const char* label, Fl_Callback* callback)
{
    auto* button = new Fl_Button(x, y, 85, 25, label);
    button->color(kCloseButton);
    button->labeltype(FL_ENGRAVED_LABEL);
    button->labelsize(16);
    button->labelcolor(kRed);
    button->callback(callback);
    return button;
}

// The Results window lays its widgets out itself, so that at its first size
// everything stands where it always did and, enlarged, the report takes the
// room while the buttons stay in the corners.
class ResultsWindow : public Fl_Double_Window {
public:
    // Room for two lines of the draw's text: the longest draws (seven
    // numbers and three supplementaries) do not fit one line at the
    // window's first width.
    static constexpr int kDrawLineHeight = 36;


    ResultsWindow(int w, int h, const char* title) : Fl_Double_Window(w, h, title) {}

    // Runs at every move or change of size. The base class sets the window's own size first, then
    // the children are placed from `w` and `h` alone, so repeated resizing adds up no rounding
    // errors.
    void resize(int x, int y, int w, int h) override
    {
        Fl_Double_Window::resize(x, y, w, h);
        // Until makeResultsWindow() has set all five pointers the layout is incomplete and the
        // children stay as they were made.
        if (!title || !line || !report || !save || !close)
            return;
        title->resize(0, 0, w, 50);
        line->resize(5, 50, w - 10, kDrawLineHeight);
        // Starts at 86 and ends 35 pixels above the lower edge, just clear of the buttons at h -
        // 30. At the first height of 380 it is 380 - 85 - 36 = 259 high; at 500 it is 379 high and
        // ends at 465, with the buttons at 470.
        report->resize(5, 50 + kDrawLineHeight, w - 5, h - 85 - kDrawLineHeight);
        save->resize(15, h - 30, 85, 25);
        close->resize(w - 100, h - 30, 85, 25);
    }

    // These point to children of the window, which the window deletes with itself; the pointers
    // own nothing.
    Fl_Widget* title = nullptr;
    Fl_Widget* line = nullptr;
    Fl_Widget* report = nullptr;
    Fl_Widget* save = nullptr;
    Fl_Widget* close = nullptr;
};

// "Mmm dd yyyy" as the compiler gives it, without the blank that pads a
// one-digit day.
std::string buildDate()
{
    // Position 4 holds the first of the two places for the day: a blank in "Mar  7", which is
    // taken out, and the digit 1 in "Mar 17", which stays. Date and time are those at which this
    // file was compiled, so they do not move when other files alone are rebuilt.
    std::string date = __DATE__;
    if (date.size() > 4 && date[4] == ' ')
        date.erase(4, 1);
    return date + "  " + __TIME__;
}

}  // namespace

// PELLORA_VERSION has to be a string literal, because it is joined to the literals beside it at
// compile time.
std::string aboutText()
{
    return "Pellora\nVersion " PELLORA_VERSION "\nBuild date : " + buildDate() + "\n";
}

// ---- operations with a body of their own -------------------------------------

void UserInterface::showNumberPad()
{
    if (numberPadWindow)
        numberPadWindow->show();
}

void UserInterface::showLicense()
{
    if (licenseWindow)
        licenseWindow->show();
}

void UserInterface::keepGamesAsTicket() {}

void UserInterface::chooseHighContrast(bool) {}

// Brings the check mark in line with a setting that was made elsewhere. Setting or clearing the
// item runs no callback, so this does not lead back into chooseHighContrast(). The item is found
// by its callback, which keeps working if the menu is reordered.
void UserInterface::showHighContrastChosen(bool on)
{
    for (Fl_Menu_Item* item = optionsMenu; item->label(); ++item)
        if (item->callback() == cbHighContrast) {
            if (on)
                item->set();
            else
                item->clear();
        }
}

void UserInterface::quit()
{
    // Only the windows of the main session; the event loop ends once every
    // shown window is hidden.
    Fl_Window* sessionWindows[] = {mainWindow, tattsDivisionsWindow, resultsWindow, tattsFormWindow};
    // Hiding leaves the windows in existence; deleting them is left to destroyWindows(). A pointer
    // that is null is passed over.
    for (Fl_Window* window : sessionWindows)
        if (window)
            window->hide();
}

void UserInterface::showAbout()
{
    showMessage(aboutText(), "About Pellora");
}

// Shows the numbers up to `highest` and hides the rest: with 40, the buttons 1 to 40 are shown and
// 41 to 47 hidden. The buttons lie in two arrays, so 45 is padButtons[44] and 46 is
// padExtraButtons[0]. Whether a button is lit does not change, even when it is hidden.
void UserInterface::showPadNumbers(int highest)
{
    for (int n = 1; n <= 47; ++n) {
        Fl_Light_Button* button = n <= 45 ? padButtons[n - 1] : padExtraButtons[n - 46];
        if (!button)
            continue;
        n <= highest ? button->show() : button->hide();
    }
}

UserInterface::UserInterface() = default;
UserInterface::~UserInterface() = default;

// Gathers the windows from the single members, the tabs and the list of today's divisions. Some of
// them may not exist, so nulls are added like the others and taken out in one pass at the end,
// which keeps the order of the rest.
std::vector<Fl_Window*> UserInterface::windows() const
{
    std::vector<Fl_Window*> all = {mainWindow, resultsWindow, helpWindow, numberPadWindow, licenseWindow};
    for (const GameTabWidgets& tab : tabWidgets) {
        all.push_back(tab.formWindow);
        all.push_back(tab.divisionsWindow);
    }
    all.insert(all.end(), todaysDivisionsWindow.begin(), todaysDivisionsWindow.end());
    all.erase(std::remove(all.begin(), all.end(), nullptr), all.end());
    return all;
}

void UserInterface::destroyWindows()
{
    // The list is a copy made by windows(), so the loop does not depend on the containers cleared
    // below. Deleting a window also deletes the widgets inside it.
    for (Fl_Window* window : windows())
        delete window;
    // Emptied after the deletes, so that no tab entry is left with pointers to widgets that are
    // gone.
    todaysDivisionsWindow.clear();
    tabWidgets.clear();
}

// ---- the builder -------------------------------------------------------------

Fl_Double_Window* UserInterface::makeWindows()
{
    // Has to come first: it fills tabWidgets, and the loop over the tabs below would otherwise
    // find nothing to build.
    makeMainWindow();

    makeResultsWindow();
    makeHelpWindow();
    for (GameTabWidgets& tab : tabWidgets)
        makeTabWindows(tab);
    // A sheet marked `today` gets a window in a list of its own, laid out for its number of lines.
    // The others go to the tab they name, in that tab's layout; a sheet whose tab has no widgets
    // gets no window.
    for (const DivisionsSheet& sheet : divisionsSheets()) {
        if (sheet.today)
            todaysDivisionsWindow.push_back(
                makeDivisionsWindow(sheet, todaysDivisionsLayout(static_cast<int>(sheet.lines.size()))));
        else if (GameTabWidgets* tab = widgetsOf(sheet.tab))
            tab->divisionsWindow = makeDivisionsWindow(sheet, tab->layout->divisions);
    }
    makeNumberPadWindow();
    makeLicenseWindow();
    nameTabWidgets();
    // The caller receives the licence window, not the main one; the others are reached through
    // their members.
    return licenseWindow;
}

void UserInterface::makeMainWindow()
{
    // The window is the open group until its end(), so what is made in between becomes its child.
    // The order of creation is the order in which the children are drawn and in which the keyboard
    // moves through them.
    mainWindow = new Fl_Window(670, 625, "Pellora");
    mainWindow->user_data(this);
    mainWindow->color(kTeal);

    auto* banner = new Fl_Box(0, 0, 670, 45, "Pellora");
    banner->box(FL_DOWN_BOX);
    banner->color(kBlue);
    banner->selection_color(kWhite);
    banner->labeltype(FL_SHADOW_LABEL);
    banner->labelfont(FL_HELVETICA_BOLD);
    banner->labelsize(26);
    banner->labelcolor(kRed);

    makeMenuBarButton(570, 55, 100, 25, "Quit", cbQuit)->tooltip(kQuitTip);
    makeMenu(5, 55, 75, 25, "File", fileMenu, FL_ALT + 'f', kFileMenuTip);
    makeMenuBarButton(415, 55, 80, 25, "About", cbAbout)->selection_color(kCyan);

    Fl_Button* generate = makeButton(5, 85, 125, 35, "Generate Numbers", 137, cbGenerateNumbers);
    Fl_Button* check = makeButton(135, 85, 135, 35, "Check Numbers", 138, cbCheckNumbers);
    for (Fl_Button* action : {generate, check}) {
        action->selection_color(0);
        action->labelfont(FL_HELVETICA_BOLD);
        action->labelcolor(FL_RED);
        action->align(FL_ALIGN_WRAP);
    }
    generate->tooltip(kGenerateTip);
    check->tooltip(kCheckTip);

    numberOfGames = new Fl_Value_Input(460, 85, 95, 30, "Number of Games");
    numberOfGames->color(0);
    numberOfGames->textfont(FL_HELVETICA_BOLD);
    numberOfGames->textsize(16);
    numberOfGames->textcolor(kYellow);
    numberOfGames->tooltip(kNumberOfGamesTip);

    makeMenu(80, 55, 90, 25, "Options", optionsMenu, FL_ALT + 'o', kOptionsMenuTip);
    Fl_Button* help = makeMenuBarButton(330, 55, 85, 25, "Help", cbShowHelp);
    help->shortcut(FL_F + 1);
    help->tooltip(kHelpTip);

    // Stays the open group until its end(), so the tabs built in the loop become its children.
    gameTabs = new Fl_Tabs(0, 125, 670, 605);
    gameTabs->box(FL_THIN_DOWN_BOX);
    gameTabs->labeltype(FL_NO_LABEL);
    gameTabs->callback(cbTabChosen);
    // Drops the entries of an earlier build, so that the vector holds one entry for each tab made
    // below.
    tabWidgets.clear();
    tabWidgets.reserve(tabGames().size());
    for (const TabGame& game : tabGames()) {
        tabWidgets.push_back(makeGameTab(game));
        if (tabWidgets.back().layout->resizableTab)
            gameTabs->resizable(tabWidgets.back().tab);
    }
    gameTabs->end();

    // The menu button uses the array of m_divisionsMenu in place, so the menu is complete before
    // data() is taken. Adding to it or clearing it later could leave the button with a dangling
    // pointer.
    makeDivisionsMenu();
    makeMenu(170, 55, 160, 25, "Winning Divisions", m_divisionsMenu.data(), FL_ALT + 'w', kDivisionsMenuTip);
    makeMenuBarButton(490, 55, 80, 25, "License", cbShowLicense)->selection_color(kCyan);

    mainWindow->end();
    mainWindow->callback(cbCloseMainWindow);
}

// ---- secondary windows ---------------------------------------------------------

Fl_Double_Window* UserInterface::beginSecondaryWindow(int w, int h, const char* title, bool modal, bool coloured)
{
    // A new window becomes the open group and is returned that way: what the caller makes next
    // goes into it, and the caller has to call end().
    auto* window = new Fl_Double_Window(w, h, title);
    window->user_data(this);
    if (coloured)
        window->color(kTeal);
    if (modal)
        window->set_modal();
    return window;
}

void UserInterface::makeResultsWindow()
{
    auto* window = new ResultsWindow(415, 380, "Results");
    window->user_data(this);
    window->color(kTeal);
    window->set_modal();
    resultsWindow = window;
    window->close = makeEngravedButton(315, 350, "Close", hideWindowOf);

    auto* title = new Fl_Box(0, 0, 415, 50, "RESULTS");
    title->box(FL_DOWN_BOX);
    title->color(137);
    title->labeltype(FL_SHADOW_LABEL);
    title->labelfont(FL_HELVETICA_BOLD);
    title->labelsize(28);
    title->labelcolor(kYellow);
    window->title = title;

    // The draw the report checked, above it; a long one wraps to a second
    // line rather than losing its last numbers.
    checkedDrawLine = new Fl_Box(5, 50, 410, ResultsWindow::kDrawLineHeight);
    checkedDrawLine->box(FL_FLAT_BOX);
    checkedDrawLine->color(0);
    checkedDrawLine->labelcolor(2);
    checkedDrawLine->labelfont(FL_HELVETICA_BOLD);
    checkedDrawLine->labelsize(13);
    checkedDrawLine->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP | FL_ALIGN_WRAP);
    window->line = checkedDrawLine;

    const int lineHeight = ResultsWindow::kDrawLineHeight;
    // The height of 295 - 36 = 259 is the one ResultsWindow::resize() works out for the first
    // size, so the report does not jump at the first resize.
    resultsDisplay = new Fl_Text_Display(5, 50 + lineHeight, 410, 295 - lineHeight);
    resultsDisplay->box(FL_DOWN_BOX);
    resultsDisplay->color(0);
    resultsDisplay->labelcolor(2);
    resultsDisplay->textfont(FL_SCREEN);
    resultsDisplay->textcolor(2);
    // The display does not own the buffer, which has to outlive it.
    resultsDisplay->buffer(resultsBuffer);
    window->report = resultsDisplay;

    Fl_Button* save = makeEngravedButton(15, 350, "Save", cbSaveResults);
    // "Save" in the File menu has the same key. This window is modal, so while it is shown the key
    // comes here and saves the report instead of the games.
    save->shortcut(FL_CTRL + 's');
    save->tooltip(kSaveReportTip);
    window->save = save;
    // The window places its widgets itself (ResultsWindow::resize), so no
    // child is the resizable one; the size range lets the player enlarge it.
    window->resizable(nullptr);
    window->size_range(415, 380);
    resultsWindow->end();
}

void UserInterface::makeHelpWindow()
{
    // Not modal, so the main window still takes input while the manual is open.
    helpWindow = beginSecondaryWindow(555, 440, "HELP / MANUAL", false);

    auto* title = new Fl_Box(15, 5, 535, 40, "HELP / MANUAL");
    title->box(FL_DOWN_BOX);
    title->color(kBlue);
    title->labeltype(FL_SHADOW_LABEL);
    title->labelfont(FL_HELVETICA_BOLD);
    title->labelsize(26);
    title->labelcolor(kYellow);

    makeEngravedButton(230, 405, "Close", hideWindowOf);
    helpView = new Fl_Help_View(15, 45, 535, 355);
    loadHelp();
    helpWindow->end();
}

void UserInterface::makeNumberPadWindow()
{
    // Not modal either: the player can change tabs in the main window while the pad is open.
    numberPadWindow = beginSecondaryWindow(350, 250, "Number Entry", false, false);
    for (int n = 1; n <= 45; ++n) {
        // Eight buttons to a row, counted from 0. For 19, (19 - 1) % 8 = 2 and (19 - 1) / 8 = 2,
        // which puts the button at x = 15 + 80 = 95 and y = 25 + 50 = 75.
        const int column = (n - 1) % 8;
        const int row = (n - 1) / 8;
        auto* button = new Fl_Light_Button(15 + 40 * column, 25 + 25 * row, 40, 25);
        // The text is a temporary, so the button needs a copy; label() would keep a pointer to
        // freed memory.
        button->copy_label(std::to_string(n).c_str());
        button->callback(cbTogglePadNumber, asUserValue(n));
        padButtons[n - 1] = button;
    }
    auto* ok = new Fl_Button(40, 210, 60, 30, "OK");
    ok->labeltype(FL_EMBOSSED_LABEL);
    ok->callback(cbEnterPadNumbers);
    ok->tooltip(kPadOkTip);
    // Hiding the pad keeps the buttons as they are for the next opening.
    auto* cancel = new Fl_Button(255, 210, 60, 30, "Cancel");
    cancel->labeltype(FL_EMBOSSED_LABEL);
    cancel->callback(hideWindowOf);
    // 46 and 47, in the places the grid gives them, for the games of 1..47.
    for (int n = 46; n <= 47; ++n) {
        // Both continue the sixth row after 45, which stands at x = 175: 46 comes to x = 215 and
        // 47 to x = 255, at y = 150.
        auto* button = new Fl_Light_Button(15 + 40 * ((n - 1) % 8), 25 + 25 * ((n - 1) / 8), 40, 25);
        button->copy_label(std::to_string(n).c_str());
        button->callback(cbTogglePadNumber, asUserValue(n));
        // Out of sight until showPadNumbers() is called with 46 or more.
        button->hide();
        padExtraButtons[n - 46] = button;
    }
    numberPadWindow->end();
}

void UserInterface::makeLicenseWindow()
{
    licenseWindow = beginSecondaryWindow(590, 570, "License", false);

    auto* title = new Fl_Box(0, 0, 590, 55, "License");
    title->box(FL_ENGRAVED_BOX);
    title->color(15);
    title->labeltype(FL_ENGRAVED_LABEL);
    title->labelsize(36);
    title->labelcolor(kCyan);

    auto* text = new Fl_Text_Display(0, 55, 585, 465);
    text->box(FL_DOWN_BOX);
    text->color(0);
    text->textfont(FL_SCREEN);
    text->textsize(12);
    text->textcolor(kCyan);
    // Shown from a buffer the display does not own, so the text can be put into it before or after
    // this call.
    text->buffer(licenseBuffer);

    auto* close = makeButton(250, 540, 145, 25, "Close", 31, hideWindowOf);
    close->labeltype(FL_EMBOSSED_LABEL);
    licenseWindow->end();
}
