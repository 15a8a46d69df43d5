#include "ui/UserInterface.h"

#include "base/Version.h"
#include "games/Catalogue.h"
#include "ui/WindowOpener.h"
#include "ui/WindowParts.h"
#include "ui/Dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

// Colour indexes of the toolkit's default colour map that the windows use.
constexpr Fl_Color kTeal = 14;
constexpr Fl_Color kBlue = 4;
constexpr Fl_Color kRed = 1;
constexpr Fl_Color kYellow = 3;
constexpr Fl_Color kCyan = 6;
constexpr Fl_Color kWhite = 7;
constexpr Fl_Color kNumberField = 58;
constexpr Fl_Color kExtraField = 59;
constexpr Fl_Color kNumberGroup = 6;
constexpr Fl_Color kExtraGroup = 222;
constexpr Fl_Color kCloseButton = 22;

// ---- finding the object behind a widget ----------------------------------

// Every window carries the UserInterface as its user data; a widget reaches
// it through the window it sits in (menu items start from their menu
// button).
UserInterface* ownerOf(Fl_Widget* widget)
{
    Fl_Window* window = widget->as_window() ? widget->as_window() : widget->window();
    return window ? static_cast<UserInterface*>(window->user_data()) : nullptr;
}

// The small integer a widget or menu item carries as its user value.
int valueOf(void* userValue)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(userValue));
}

void* asUserValue(int value)
{
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(value));
}

// ---- static callbacks ------------------------------------------------------

void cbOpenGames(Fl_Widget* w, void*) { if (auto* ui = ownerOf(w)) ui->openGames(); }
void cbSaveGames(Fl_Widget* w, void*) { if (auto* ui = ownerOf(w)) ui->saveGames(); }
void cbClearLotteryResults(Fl_Widget* w, void*) { if (auto* ui = ownerOf(w)) ui->clearLotteryResults(); }
void cbCheckNumbers(Fl_Widget* w, void*) { if (auto* ui = ownerOf(w)) ui->checkNumbers(); }
void cbGenerateNumbers(Fl_Widget* w, void*) { if (auto* ui = ownerOf(w)) ui->generateNumbers(); }
void cbClearNumbers(Fl_Widget* w, void*) { if (auto* ui = ownerOf(w)) ui->clearNumbers(); }
void cbTabChosen(Fl_Widget* w, void*)
{
    if (auto* ui = ownerOf(w)) {
        ui->updateNumberOfGames();
        ui->currentTabChanged();
    }
}
void cbEnterTattslottoForm(Fl_Widget* w, void*) { if (auto* ui = ownerOf(w)) ui->enterTattslottoForm(); }
void cbEnterOzLottoForm(Fl_Widget* w, void*) { if (auto* ui = ownerOf(w)) ui->enterOzLottoForm(); }
void cbEnterPowerballForm(Fl_Widget* w, void*) { if (auto* ui = ownerOf(w)) ui->enterPowerballForm(); }
void cbEnterLottoStrikeForm(Fl_Widget* w, void*) { if (auto* ui = ownerOf(w)) ui->enterLottoStrikeForm(); }
void cbEnterSetForLifeForm(Fl_Widget* w, void*) { if (auto* ui = ownerOf(w)) ui->enterSetForLifeForm(); }
void cbSaveResults(Fl_Widget* w, void*) { if (auto* ui = ownerOf(w)) ui->saveResults(); }
void cbShowNumberPad(Fl_Widget* w, void*) { if (auto* ui = ownerOf(w)) ui->showNumberPad(); }
void cbEnterPadNumbers(Fl_Widget* w, void*) { if (auto* ui = ownerOf(w)) ui->enterPadNumbers(); }
void cbShowLicense(Fl_Widget* w, void*) { if (auto* ui = ownerOf(w)) ui->showLicense(); }
void cbToggleEnsurePowerball(Fl_Widget* w, void*) { if (auto* ui = ownerOf(w)) ui->toggleEnsurePowerball(); }
void cbQuit(Fl_Widget* w, void*)
{
    if (auto* ui = ownerOf(w))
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
void cbAbout(Fl_Widget* w, void*) { if (auto* ui = ownerOf(w)) ui->showAbout(); }
// The windows of other layouts open through the opener.
WindowOpener* openerOf(Fl_Widget* w)
{
    UserInterface* ui = ownerOf(w);
    return ui ? ui->opener : nullptr;
}
void cbResultManager(Fl_Widget* w, void*) { if (auto* opener = openerOf(w)) opener->showResultsManager(); }
void cbShowTickets(Fl_Widget* w, void*) { if (auto* opener = openerOf(w)) opener->showTickets(); }
void cbShowMyTickets(Fl_Widget* w, void*) { if (auto* opener = openerOf(w)) opener->showMyTickets(); }
void cbKeepGamesAsTicket(Fl_Widget* w, void*) { if (auto* ui = ownerOf(w)) ui->keepGamesAsTicket(); }
void cbHighContrast(Fl_Widget* w, void*)
{
    // The toolkit has turned the check item over before the call.
    const Fl_Menu_Item* item = static_cast<Fl_Menu_*>(w)->mvalue();
    if (auto* ui = ownerOf(w))
        ui->chooseHighContrast(item && item->value());
}

void cbShowHelp(Fl_Widget* w, void*)
{
    if (auto* ui = ownerOf(w))
        if (ui->helpWindow)
            ui->helpWindow->show();
}

// The widget's user value is the game number (tab order).
void cbShowNumberForm(Fl_Widget* w, void* game)
{
    if (auto* ui = ownerOf(w))
        ui->showNumberForm(valueOf(game));
}

// The widget's user value is the result index.
void cbUseDrawResults(Fl_Widget* w, void* resultIndex)
{
    if (auto* ui = ownerOf(w))
        ui->useDrawResults(valueOf(resultIndex));
}

// The button's user value is its number, 1..45.
void cbTogglePadNumber(Fl_Widget* w, void* number)
{
    if (auto* ui = ownerOf(w))
        ui->togglePadNumber(static_cast<unsigned>(valueOf(number)));
}

// The choice's user value is the game number (tab order).
void cbFormatChosen(Fl_Widget* w, void* game)
{
    if (auto* ui = ownerOf(w))
        ui->tabFormatChosen(valueOf(game));
}

// The menu item's user value is the game number (tab order).
void cbShowDivisions(Fl_Widget* w, void* game)
{
    if (auto* ui = ownerOf(w))
        ui->showDivisions(valueOf(game));
}

// "Close" and "Cancel": hide the window the button sits in.
void cbCloseWindow(Fl_Widget* w, void*)
{
    if (Fl_Window* window = w->window())
        window->hide();
}

// ---- menus -----------------------------------------------------------------

// The keys of the menu items, shown beside them in the menus.
Fl_Menu_Item fileMenu[] = {
    {"Open", FL_CTRL + 'o', cbOpenGames, nullptr, 0, FL_NORMAL_LABEL, 0, 14, 0},
    {"Save", FL_CTRL + 's', cbSaveGames, nullptr, 0, FL_NORMAL_LABEL, 0, 14, 0},
    {"Exit", FL_CTRL + 'q', cbQuit, nullptr, 0, FL_NORMAL_LABEL, 0, 14, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
};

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

// Each game's table as it is played today comes before its classic one;
// Lotto Strike has one. Today's tables are named from the catalogue as the
// window is built (nameTodaysSheets).
Fl_Menu_Item divisionsMenu[] = {
    {"", 0, cbShowDivisions, asUserValue(UserInterface::todaysSheetShown + 0), 0,
     FL_NORMAL_LABEL, 0, 14, 0},
    {"Tattslotto", 0, cbShowDivisions, asUserValue(0), 0, FL_NORMAL_LABEL, 0, 14, 0},
    {"", 0, cbShowDivisions, asUserValue(UserInterface::todaysSheetShown + 1), 0,
     FL_NORMAL_LABEL, 0, 14, 0},
    {"Oz Lotto", 0, cbShowDivisions, asUserValue(1), 0, FL_NORMAL_LABEL, 0, 14, 0},
    {"", 0, cbShowDivisions, asUserValue(UserInterface::todaysSheetShown + 2), 0,
     FL_NORMAL_LABEL, 0, 14, 0},
    {"Powerball", 0, cbShowDivisions, asUserValue(2), 0, FL_NORMAL_LABEL, 0, 14, 0},
    {"Lotto Strike", 0, cbShowDivisions, asUserValue(3), 0, FL_NORMAL_LABEL, 0, 14, 0},
    {"", 0, cbShowDivisions, asUserValue(UserInterface::todaysSheetShown + 3), 0,
     FL_NORMAL_LABEL, 0, 14, 0},
    {"Set For Life", 0, cbShowDivisions, asUserValue(4), 0, FL_NORMAL_LABEL, 0, 14, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
};

// Names the items of today's tables from the catalogue. The labels stay as
// long as the menu: the catalogue's names never change during a run.
void nameTodaysSheets()
{
    static std::string labels[UserInterface::todaysSheetCount];
    for (Fl_Menu_Item* item = divisionsMenu; item->label(); ++item) {
        const int sheet = valueOf(item->user_data()) - UserInterface::todaysSheetShown;
        if (sheet < 0 || sheet >= UserInterface::todaysSheetCount)
            continue;
        labels[sheet] = menuLabel(UserInterface::todaysSheetTitle(sheet));
        item->label(labels[sheet].c_str());
    }
}

// ---- tooltips ------------------------------------------------------------------

// For the widgets whose purpose their label does not tell, or that have a
// key of their own.
const char* const kDrawNumberTip = "Draw number to fetch with Use Draw Results; 0 = the latest draw";
const char* const kUseDrawTip = "Fill in this draw's numbers and its prizes from the downloaded results";
const char* const kDrawDayTip = "The draw Use Draw Results takes: Saturday Lotto, or Monday and Wednesday Lotto";
const char* const kNumberOfGamesTip =
    "How many games Generate Numbers makes (1 to 1,048,576); shows the tab's count after games are entered "
    "or opened";
const char* const kGenerateTip = "Replace this tab's games with Number of Games random games (Ctrl+G)";
const char* const kCheckTip = "Check this tab's games against the draw in its number fields (Ctrl+K)";
const char* const kEnsurePowerballTip =
    "When generating, give every run of as many games as there are Powerballs (20 today, 45 for the Classic "
    "game) every Powerball once, so such a run is sure to hold the one drawn";
const char* const kStrikeDrawTip = "A number of the draw: the four in the order they were drawn";
const char* const kDrawTip = "A winning number of the draw that Check Numbers checks against";
const char* const kSuppTip = "A supplementary number of the draw";
const char* const kBonusTip = "A bonus number of the draw";
const char* const kPowerballTip = "The Powerball of the draw";
const char* const kGamesTip = "This tab's games: generated, entered or opened";
const char* const kQuitTip = "Quit Pellora (Ctrl+Q)";
const char* const kHelpTip = "The player's manual (F1)";
const char* const kFileMenuTip = "Open and save games files (Alt+F)";
const char* const kOptionsMenuTip =
    "Generate, check and clear games; the Results Manager, Tickets and My Tickets (Alt+O)";
const char* const kDivisionsMenuTip = "What each division of each game needs (Alt+W)";
const char* const kSaveReportTip = "Save this report as a text file (Ctrl+S)";
const char* const kFormOkTip = "Add every filled row to the tab's games";
const char* const kPadOkTip = "Add the lit numbers as one game to the current tab";
const char* const kFormatTip =
    "The game this tab plays: as it is drawn today, or as it was drawn before. Generate, the forms, the pad, "
    "Check, Save and Open follow it";

// ---- recurring widget looks --------------------------------------------------

// A menu button that also opens on Alt and its letter, as a menu bar's
// menus do.
class KeyedMenuButton : public Fl_Menu_Button {
public:
    KeyedMenuButton(int x, int y, int w, int h, const char* label, int opensOn)
        : Fl_Menu_Button(x, y, w, h, label), m_opensOn(opensOn)
    {
    }

    int handle(int event) override
    {
        if (event == FL_SHORTCUT && Fl::test_shortcut(m_opensOn)) {
            popup();
            return 1;
        }
        return Fl_Menu_Button::handle(event);
    }

private:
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

Fl_Menu_Button* makeMenu(int x, int y, int w, int h, const char* label, Fl_Menu_Item* items, int opensOn,
                         const char* tip)
{
    auto* menu = new KeyedMenuButton(x, y, w, h, label, opensOn);
    menu->color(kTeal);
    menu->menu(items);
    menu->tooltip(tip);
    return menu;
}

Fl_Button* makeEntryButton(int x, int y, int w, int h, const char* label, Fl_Color colour,
                           Fl_Callback* callback, void* userValue = nullptr)
{
    Fl_Button* button = makeButton(x, y, w, h, label, colour, callback, userValue);
    button->align(FL_ALIGN_WRAP);
    return button;
}

Fl_Button* makeUseDrawButton(int x, int y, int resultIndex)
{
    auto* button = new Fl_Button(x, y, 140, 25, "Use Draw Results");
    button->callback(cbUseDrawResults, asUserValue(resultIndex));
    button->tooltip(kUseDrawTip);
    return button;
}

Fl_Value_Input* makeDrawNumberField(int x, int y, int w, int h)
{
    auto* field = new Fl_Value_Input(x, y, w, h);
    field->tooltip(kDrawNumberTip);
    return field;
}

// A draw field of the main numbers.
Fl_Value_Input* makeNumberField(int x, int y, int w = 35, int h = 30)
{
    auto* field = new Fl_Value_Input(x, y, w, h);
    field->color(kNumberField);
    field->textsize(16);
    field->textcolor(kYellow);
    field->tooltip(kDrawTip);
    return field;
}

// A draw field of the supplementary or bonus numbers.
Fl_Value_Input* makeExtraField(int x, int y, const char* tip)
{
    auto* field = new Fl_Value_Input(x, y, 35, 30);
    field->tooltip(tip);
    field->color(kExtraField);
    field->selection_color(kNumberField);
    field->labelcolor(kYellow);
    field->textsize(16);
    field->textcolor(kYellow);
    return field;
}

// The framed group that holds a row of draw fields, titled above.
Fl_Group* beginFieldGroup(int x, int y, int w, int h, const char* label, Fl_Color colour)
{
    auto* group = new Fl_Group(x, y, w, h, label);
    group->box(FL_PLASTIC_DOWN_BOX);
    group->color(colour);
    group->labelsize(16);
    return group;
}

template <int N>
void makeNumberRow(Fl_Value_Input* (&fields)[N], const int (&xs)[N], int y)
{
    for (int i = 0; i < N; ++i)
        fields[i] = makeNumberField(xs[i], y);
}

Fl_Text_Display* makeGamesDisplay(int x, int y, int w, int h, const char* label, Fl_Text_Buffer* buffer)
{
    auto* display = new Fl_Text_Display(x, y, w, h, label);
    display->box(FL_THIN_DOWN_BOX);
    display->color(0);
    display->selection_color(0);
    display->labeltype(FL_ENGRAVED_LABEL);
    display->labelsize(22);
    display->labelcolor(80);
    display->textfont(FL_SCREEN);
    display->textcolor(2);
    display->buffer(buffer);
    display->tooltip(kGamesTip);
    return display;
}

Fl_Group* beginTab(const char* label, Fl_Color colour, int h = 475)
{
    auto* tab = new Fl_Group(0, 145, 670, h, label);
    tab->box(FL_DOWN_BOX);
    tab->color(colour);
    tab->labeltype(FL_EMBOSSED_LABEL);
    return tab;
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

Fl_Button* makeCloseButton(int x, int y, int w, int h)
{
    auto* button = new Fl_Button(x, y, w, h, "Close");
    button->callback(cbCloseWindow);
    return button;
}

Fl_Box* makeDivisionTitle(int x, int y, int w, int h, const char* label)
{
    auto* title = new Fl_Box(x, y, w, h, label);
    title->box(FL_DOWN_BOX);
    title->color(kBlue);
    title->labelsize(28);
    title->labelcolor(kYellow);
    return title;
}

// One line of a divisions table: a small frameless box whose label is drawn
// to its right.
Fl_Box* makeDivisionLine(int x, int y, const char* label)
{
    auto* line = new Fl_Box(x, y, 15, 20, label);
    line->box(FL_NO_BOX);
    line->labelsize(18);
    line->align(FL_ALIGN_RIGHT);
    return line;
}

template <int N>
void makeDivisionLines(int x, const int (&ys)[N], const char* const (&labels)[N])
{
    for (int i = 0; i < N; ++i)
        makeDivisionLine(x, ys[i], labels[i]);
}

// A tab's choice of the game it plays, titled above, with a box below that
// the controller fills with the numbers the chosen game takes.
Fl_Choice* makeFormatChoice(int x, int y, int game, Fl_Box*& numbers)
{
    auto* choice = new Fl_Choice(x, y, 150, 25, "Game played:");
    choice->align(FL_ALIGN_TOP_LEFT);
    choice->labelsize(13);
    choice->tooltip(kFormatTip);
    choice->callback(cbFormatChosen, asUserValue(game));
    numbers = new Fl_Box(x, y + 28, 150, 40);
    numbers->labelsize(13);
    numbers->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    return choice;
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

    void resize(int x, int y, int w, int h) override
    {
        Fl_Double_Window::resize(x, y, w, h);
        if (!title || !line || !report || !save || !close)
            return;
        title->resize(0, 0, w, 50);
        line->resize(5, 50, w - 10, kDrawLineHeight);
        report->resize(5, 50 + kDrawLineHeight, w - 5, h - 85 - kDrawLineHeight);
        save->resize(15, h - 30, 85, 25);
        close->resize(w - 100, h - 30, 85, 25);
    }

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
    std::string date = __DATE__;
    if (date.size() > 4 && date[4] == ' ')
        date.erase(4, 1);
    return date + "  " + __TIME__;
}

}  // namespace

std::string UserInterface::todaysSheetTitle(int sheet)
{
    return resultsGame(todaysSheetGames[sheet])->todaysTitle();
}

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
    for (Fl_Window* window : sessionWindows)
        if (window)
            window->hide();
}

void UserInterface::showAbout()
{
    showMessage(aboutText(), "About Pellora");
}

void UserInterface::showDivisions(int game)
{
    const int sheet = game - todaysSheetShown;
    if (sheet >= 0 && sheet < todaysSheetCount) {
        if (todaysDivisionsWindow[sheet])
            todaysDivisionsWindow[sheet]->show();
        return;
    }
    Fl_Double_Window* windows[] = {tattsDivisionsWindow, ozDivisionsWindow, powerballDivisionsWindow,
                                   strikeDivisionsWindow, setforlifeDivisionsWindow};
    if (game < 0 || game >= 5 || !windows[game])
        return;
    windows[game]->show();
}

void UserInterface::arrangeDrawFields(int game, int numbers, int extras, const char* extraLabel)
{
    switch (game) {
    case 1: {
        // Three supplementaries share the group the classic game's two sit in.
        const bool three = extras >= 3;
        const int xs[2][3] = {{395, 435, 475}, {380, 420, 460}};
        Fl_Value_Input* fields[] = {ozSupp[0], ozSupp[1], ozThirdSupp};
        for (int i = 0; i < 3; ++i)
            fields[i]->position(xs[three][i], fields[i]->y());
        three ? ozThirdSupp->show() : ozThirdSupp->hide();
        break;
    }
    case 2: {
        // Seven numbers: narrower fields, closer together, in the same group.
        const bool seven = numbers >= 7;
        for (int i = 0; i < 6; ++i)
            powerballDraw[i]->resize(seven ? 23 + 36 * i : 35 + 40 * i, 180, seven ? 32 : 35, 30);
        seven ? powerballSeventh->show() : powerballSeventh->hide();
        break;
    }
    case 4:
        numbers >= 8 ? setforlifeDraw[7]->show() : setforlifeDraw[7]->hide();
        if (extraLabel && setforlifeBonus[0]->parent()) {
            setforlifeBonus[0]->parent()->copy_label(extraLabel);
            for (Fl_Value_Input* field : setforlifeBonus)
                field->tooltip(std::string(extraLabel) == "Bonus" ? kBonusTip : kSuppTip);
        }
        break;
    default: return;
    }
    if (gameTabs)
        gameTabs->redraw();
}

void UserInterface::showPadNumbers(int highest)
{
    for (int n = 1; n <= 47; ++n) {
        Fl_Light_Button* button = n <= 45 ? padButtons[n - 1] : padExtraButtons[n - 46];
        if (!button)
            continue;
        n <= highest ? button->show() : button->hide();
    }
}

void UserInterface::destroyWindows()
{
    Fl_Window* windows[] = {mainWindow,       resultsWindow,         tattsDivisionsWindow,
                            helpWindow,       ozDivisionsWindow,     powerballDivisionsWindow,
                            tattsFormWindow,  setforlifeDivisionsWindow, ozFormWindow,
                            strikeFormWindow, setforlifeFormWindow,  numberPadWindow,
                            powerballFormWindow, strikeDivisionsWindow, licenseWindow};
    for (Fl_Window* window : windows)
        delete window;
    for (Fl_Double_Window*& window : todaysDivisionsWindow) {
        delete window;
        window = nullptr;
    }
}

// ---- the builder -------------------------------------------------------------

Fl_Double_Window* UserInterface::makeWindows()
{
    makeMainWindow();

    makeResultsWindow();
    tattsDivisionsWindow = makeTattsDivisionsWindow();
    makeHelpWindow();
    ozDivisionsWindow = makeOzDivisionsWindow();
    powerballDivisionsWindow = makePowerballDivisionsWindow();
    tattsFormWindow = makeFormWindow("Tattslotto Number", tattsFormGroup, 405, "Enter Tattslotto Numbers", 40,
                                     cbEnterTattslottoForm);
    setforlifeDivisionsWindow = makeSetForLifeDivisionsWindow();
    ozFormWindow = makeFormWindow("Ozlotto Number", ozFormGroup, 410, "Enter Ozlotto Numbers", 25, cbEnterOzLottoForm);
    strikeFormWindow = makeFormWindow("Lotto Strike Number", strikeFormGroup, 410, "Enter Lotto Strike Numbers", 25,
                                      cbEnterLottoStrikeForm);
    setforlifeFormWindow = makeFormWindow("Set For Life Number", setforlifeFormGroup, 405,
                                          "Enter Set For Life Numbers", 25, cbEnterSetForLifeForm);
    makeNumberPadWindow();
    powerballFormWindow = makeFormWindow("Powerball Number", powerballFormGroup, 405, "Enter Powerball Numbers", 25,
                                         cbEnterPowerballForm);
    strikeDivisionsWindow = makeStrikeDivisionsWindow();
    makeLicenseWindow();
    for (int i = 0; i < todaysSheetCount; ++i)
        todaysDivisionsWindow[i] = makeTodaysDivisionsWindow(todaysDivisions[i]);
    return licenseWindow;
}

void UserInterface::makeMainWindow()
{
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

    gameTabs = new Fl_Tabs(0, 125, 670, 605);
    gameTabs->box(FL_THIN_DOWN_BOX);
    gameTabs->labeltype(FL_NO_LABEL);
    gameTabs->callback(cbTabChosen);
    makeTattsTab();
    makeOzTab();
    makePowerballTab();
    makeStrikeTab();
    makeSetForLifeTab();
    gameTabs->resizable(strikeTab);
    gameTabs->end();

    nameTodaysSheets();
    makeMenu(170, 55, 160, 25, "Winning Divisions", divisionsMenu, FL_ALT + 'w', kDivisionsMenuTip);
    makeMenuBarButton(490, 55, 80, 25, "License", cbShowLicense)->selection_color(kCyan);

    mainWindow->end();
    mainWindow->callback(cbCloseMainWindow);
}

void UserInterface::makeTattsTab()
{
    Fl_Group* group = nullptr;
    tattsTab = beginTab("Tattslotto/Gold Lotto/X Lotto", FL_DARK_CYAN);
    tattsTab->selection_color(29);

    group = beginFieldGroup(20, 170, 280, 45, "Lottery Numbers", kNumberGroup);
    makeNumberRow(tattsDraw, {45, 85, 125, 165, 205, 245}, 180);
    group->end();

    group = beginFieldGroup(315, 170, 135, 45, "Supplementaries", kExtraGroup);
    tattsSupp[0] = makeExtraField(335, 180, kSuppTip);
    tattsSupp[1] = makeExtraField(375, 180, kSuppTip);
    group->end();

    tattsDisplay = makeGamesDisplay(15, 250, 410, 355, "Lottery Numbers", tattsBuffer);
    tattsFormButton = makeEntryButton(440, 235, 120, 60, "Enter numbers with form", kTeal, cbShowNumberForm,
                                      asUserValue(0));
    makeEntryButton(440, 305, 120, 60, "Enter numbers with buttons", kTeal, cbShowNumberPad);
    tattsDrawNumber = makeDrawNumberField(460, 160, 60, 25);
    makeUseDrawButton(455, 205, 0);

    drawDayGroup = new Fl_Group(525, 145, 145, 60);
    monWedButton = new Fl_Round_Button(530, 175, 135, 25, "Mon, Wed Lotto");
    saturdayButton = new Fl_Round_Button(530, 145, 140, 30, "Saturday Lotto");
    for (Fl_Round_Button* day : {monWedButton, saturdayButton}) {
        day->type(FL_RADIO_BUTTON);
        day->down_box(FL_ROUND_DOWN_BOX);
        day->tooltip(kDrawDayTip);
    }
    saturdayButton->value(1);
    drawDayGroup->end();

    tattsTab->end();
}

void UserInterface::makeOzTab()
{
    Fl_Group* group = nullptr;
    ozTab = beginTab("OzLotto", FL_DARK_GREEN);

    group = beginFieldGroup(20, 170, 335, 45, "Oz Lotto Numbers", kNumberGroup);
    makeNumberRow(ozDraw, {45, 85, 125, 165, 205, 245, 285}, 180);
    group->end();

    group = beginFieldGroup(375, 170, 125, 45, "Supplementaries", kExtraGroup);
    ozSupp[0] = makeExtraField(395, 180, kSuppTip);
    ozSupp[1] = makeExtraField(435, 180, kSuppTip);
    ozThirdSupp = makeExtraField(460, 180, kSuppTip);
    ozThirdSupp->hide();
    group->end();

    ozDisplay = makeGamesDisplay(15, 250, 410, 355, "Oz Lotto Numbers", ozBuffer);
    ozFormButton = makeEntryButton(440, 235, 120, 60, "Enter numbers with form", 10, cbShowNumberForm, asUserValue(1));
    makeEntryButton(440, 305, 120, 60, "Enter numbers with buttons", 10, cbShowNumberPad);
    ozDrawNumber = makeDrawNumberField(555, 155, 70, 25);
    makeUseDrawButton(530, 180, 1);
    formatChoice[1] = makeFormatChoice(440, 395, 1, formatNumbers[1]);

    ozTab->resizable(ozDisplay);
    ozTab->end();
    ozTab->hide();
}

void UserInterface::makePowerballTab()
{
    Fl_Group* group = nullptr;
    // Taller than the other tabs: with its bottom on the tab bar's bottom
    // edge the toolkit draws the tabs along the top.
    powerballTab = beginTab("Powerball", 187, 585);

    group = beginFieldGroup(20, 170, 260, 45, "Powerball Numbers", kNumberGroup);
    makeNumberRow(powerballDraw, {35, 75, 115, 155, 195, 235}, 180);
    powerballSeventh = makeNumberField(239, 180, 32, 30);
    powerballSeventh->hide();
    group->end();

    Fl_Group* ballGroup = beginFieldGroup(300, 170, 90, 55, "Powerball", kBlue);
    ballGroup->labeltype(FL_ENGRAVED_LABEL);
    powerballDrawBall = new Fl_Value_Input(320, 175, 50, 45);
    powerballDrawBall->tooltip(kPowerballTip);
    powerballDrawBall->color(kExtraField);
    powerballDrawBall->selection_color(kNumberField);
    powerballDrawBall->labelsize(16);
    powerballDrawBall->labelcolor(kCyan);
    powerballDrawBall->textfont(FL_HELVETICA_BOLD);
    powerballDrawBall->textsize(18);
    powerballDrawBall->textcolor(kCyan);
    ballGroup->end();

    powerballDisplay = makeGamesDisplay(15, 250, 410, 355, "Powerball Numbers", powerballBuffer);
    powerballFormButton = makeEntryButton(440, 235, 120, 60, "Enter Powerball Numbers to play", 12, cbShowNumberForm,
                                          asUserValue(2));

    ensurePowerballButton = new Fl_Check_Button(400, 145, 185, 60, "Ensure Powerball");
    ensurePowerballButton->down_box(FL_DOWN_BOX);
    ensurePowerballButton->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    ensurePowerballButton->callback(cbToggleEnsurePowerball);
    ensurePowerballButton->tooltip(kEnsurePowerballTip);

    makeUseDrawButton(515, 200, 2);
    powerballDrawNumber = makeDrawNumberField(395, 200, 120, 25);
    formatChoice[2] = makeFormatChoice(440, 395, 2, formatNumbers[2]);

    powerballTab->resizable(powerballDisplay);
    powerballTab->end();
    powerballTab->hide();
}

void UserInterface::makeStrikeTab()
{
    Fl_Group* group = nullptr;
    strikeTab = beginTab("Lotto Strike", 11);
    strikeTab->selection_color(29);

    group = beginFieldGroup(20, 165, 215, 50, "Lotto Strike Numbers", kNumberGroup);
    makeNumberRow(strikeDraw, {45, 85, 125, 165}, 175);
    strikeDraw[3]->size(40, 30);
    for (Fl_Value_Input* field : strikeDraw)
        field->tooltip(kStrikeDrawTip);
    group->end();

    strikeDisplay = makeGamesDisplay(15, 250, 410, 355, "Lotto Strike Numbers", strikeBuffer);
    strikeFormButton = makeEntryButton(440, 235, 120, 60, "Enter numbers with form", kYellow, cbShowNumberForm,
                                       asUserValue(3));

    strikeTab->resizable(strikeDisplay);
    strikeTab->end();
    strikeTab->hide();
}

void UserInterface::makeSetForLifeTab()
{
    Fl_Group* group = nullptr;
    setforlifeTab = beginTab("Set for life", FL_CYAN);

    group = beginFieldGroup(5, 170, 345, 45, "Set For Life Numbers", kNumberGroup);
    makeNumberRow(setforlifeDraw, {20, 60, 100, 140, 180, 220, 260, 300}, 180);
    group->end();

    group = beginFieldGroup(355, 170, 135, 45, "Bonus", kExtraGroup);
    setforlifeBonus[0] = makeExtraField(375, 180, kBonusTip);
    setforlifeBonus[1] = makeExtraField(415, 180, kBonusTip);
    group->end();

    setforlifeDisplay = makeGamesDisplay(15, 250, 485, 355, "Set For Life Numbers", setforlifeBuffer);
    setforlifeFormButton = makeEntryButton(510, 235, 120, 60, "Enter numbers with form", 219, cbShowNumberForm,
                                           asUserValue(4));
    makeEntryButton(510, 300, 120, 60, "Enter numbers with buttons", 219, cbShowNumberPad);
    makeUseDrawButton(510, 185, 3);
    setforlifeDrawNumber = makeDrawNumberField(510, 160, 140, 25);
    formatChoice[4] = makeFormatChoice(510, 395, 4, formatNumbers[4]);

    setforlifeTab->resizable(setforlifeDisplay);
    setforlifeTab->end();
    setforlifeTab->hide();
}

// ---- secondary windows ---------------------------------------------------------

Fl_Double_Window* UserInterface::beginSecondaryWindow(int w, int h, const char* title, bool modal, bool coloured)
{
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
    window->close = makeEngravedButton(315, 350, "Close", cbCloseWindow);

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
    resultsDisplay = new Fl_Text_Display(5, 50 + lineHeight, 410, 295 - lineHeight);
    resultsDisplay->box(FL_DOWN_BOX);
    resultsDisplay->color(0);
    resultsDisplay->labelcolor(2);
    resultsDisplay->textfont(FL_SCREEN);
    resultsDisplay->textcolor(2);
    resultsDisplay->buffer(resultsBuffer);
    window->report = resultsDisplay;

    Fl_Button* save = makeEngravedButton(15, 350, "Save", cbSaveResults);
    save->shortcut(FL_CTRL + 's');
    save->tooltip(kSaveReportTip);
    window->save = save;
    // The window places its widgets itself (ResultsWindow::resize), so no
    // child is the resizable one; the size range lets the player enlarge it.
    window->resizable(nullptr);
    window->size_range(415, 380);
    resultsWindow->end();
}

Fl_Double_Window* UserInterface::makeTattsDivisionsWindow()
{
    Fl_Double_Window* window = beginSecondaryWindow(505, 295, "Tattslotto Divisions", true);
    makeDivisionLines(15, {70, 100, 130, 160, 190, 220},
                      {"Division 1 : 6 numbers", "Division 2 : 5 numbers and a supplementary",
                       "Division 3 : 5 numbers", "Division 4 : 4 numbers",
                       "Division 5 : 3 numbers and a supplementary", "Division 6 : 1 number and 2 supplementaries"});
    makeDivisionTitle(25, 10, 470, 40, "Tattslotto Winning Divisions");
    makeCloseButton(400, 255, 95, 30);
    window->end();
    return window;
}

void UserInterface::makeHelpWindow()
{
    helpWindow = beginSecondaryWindow(555, 440, "HELP / MANUAL", false);

    auto* title = new Fl_Box(15, 5, 535, 40, "HELP / MANUAL");
    title->box(FL_DOWN_BOX);
    title->color(kBlue);
    title->labeltype(FL_SHADOW_LABEL);
    title->labelfont(FL_HELVETICA_BOLD);
    title->labelsize(26);
    title->labelcolor(kYellow);

    makeEngravedButton(230, 405, "Close", cbCloseWindow);
    helpView = new Fl_Help_View(15, 45, 535, 355);
    loadHelp();
    helpWindow->end();
}

Fl_Double_Window* UserInterface::makeOzDivisionsWindow()
{
    Fl_Double_Window* window = beginSecondaryWindow(495, 355, "OzLotto Divisions", true);
    makeDivisionLines(15, {70, 100, 130, 160, 190, 220, 250},
                      {"Division 1 : 7 numbers", "Division 2 : 6 numbers and a supplementary",
                       "Division 3 : 6 numbers", "Division 4 : 5 numbers and a supplementary",
                       "Division 5 : 5 numbers", "Division 6 : 4 numbers",
                       "Division 7 : 3 numbers and a supplementary"});
    makeDivisionTitle(25, 10, 450, 40, "Ozlotto Winning Divisions");
    makeCloseButton(385, 295, 95, 30);
    window->end();
    return window;
}

Fl_Double_Window* UserInterface::makePowerballDivisionsWindow()
{
    Fl_Double_Window* window = beginSecondaryWindow(480, 405, "Divisions", true);
    makeDivisionTitle(0, 0, 480, 40, "Powerball Winning Divisions");
    makeCloseButton(190, 340, 95, 30);
    makeDivisionLines(25, {80, 110, 140, 170, 200, 230, 260, 290},
                      {"Division 1 : 6 numbers and the powerball", "Division 2 : 6 numbers",
                       "Division 3 : 5 numbers and the powerball", "Division 4 : 5 numbers",
                       "Division 5 : 4 numbers and the powerball", "Division 6 : 3 numbers and the powerball",
                       "Division 7 : 4 numbers", "Division 8 : 2 numbers and the powerball"});
    window->end();
    return window;
}

Fl_Double_Window* UserInterface::makeSetForLifeDivisionsWindow()
{
    Fl_Double_Window* window = beginSecondaryWindow(495, 375, "Divisions", true);
    makeDivisionLines(15, {70, 100, 130, 160, 190, 220, 250},
                      {"Division 1 : 8 numbers", "Division 2 : 7 numbers and 1 bonus number",
                       "Division 3 : 7 numbers", "Division 4 : 6 numbers and 1 or 2 bonus numbers",
                       "Division 5 : 6 numbers", "Division 6 : 5 numbers and 1 or 2 bonus numbers",
                       "Division 7 : 5 numbers"});
    makeDivisionTitle(0, 0, 495, 40, "Set For Life Winning Divisions");
    makeCloseButton(165, 325, 95, 30);
    makeDivisionLine(15, 280, "Division 8 : 4 numbers and 1 or 2 bonus numbers");
    window->end();
    return window;
}

Fl_Double_Window* UserInterface::makeStrikeDivisionsWindow()
{
    Fl_Double_Window* window = beginSecondaryWindow(490, 240, "Lotto Strike Divisions", true);
    makeDivisionLines(15, {70, 100, 130, 160},
                      {"Division 1 : All 4 of the 1st four numbers in order",
                       "Division 2 : 3 of the first four numbers in order",
                       "Division 3 : 2 of the first 4 numbers in order", "Division 4 : 1 of the first 4 numbers"});
    makeDivisionTitle(25, 10, 445, 40, "Lotto Strike Winning Divisions");
    makeCloseButton(360, 190, 95, 35);
    window->end();
    return window;
}

Fl_Double_Window* UserInterface::makeFormWindow(const char* title, Fl_Group*& group, int groupWidth,
                                                const char* groupLabel, int okX, Fl_Callback* okCallback)
{
    Fl_Double_Window* window = beginSecondaryWindow(430, 565, title, false);
    // Left empty: the controller fills in the grid of fields once at start.
    group = new Fl_Group(10, 20, groupWidth, 510, groupLabel);
    group->end();
    makeButton(okX, 535, 105, 20, "OK", kTeal, okCallback)->tooltip(kFormOkTip);
    makeButton(305, 535, 105, 20, "Cancel", kTeal, cbCloseWindow);
    window->end();
    return window;
}

void UserInterface::makeNumberPadWindow()
{
    numberPadWindow = beginSecondaryWindow(350, 250, "Number Entry", false, false);
    for (int n = 1; n <= 45; ++n) {
        const int column = (n - 1) % 8;
        const int row = (n - 1) / 8;
        auto* button = new Fl_Light_Button(15 + 40 * column, 25 + 25 * row, 40, 25);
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
    cancel->callback(cbCloseWindow);
    // 46 and 47, in the places the grid gives them, for the games of 1..47.
    for (int n = 46; n <= 47; ++n) {
        auto* button = new Fl_Light_Button(15 + 40 * ((n - 1) % 8), 25 + 25 * ((n - 1) / 8), 40, 25);
        button->copy_label(std::to_string(n).c_str());
        button->callback(cbTogglePadNumber, asUserValue(n));
        button->hide();
        padExtraButtons[n - 46] = button;
    }
    numberPadWindow->end();
}

// A table of today's divisions in the look of the classic ones: a title,
// a line per division, a Close button below.
Fl_Double_Window* UserInterface::makeTodaysDivisionsWindow(const DivisionsSheet& sheet)
{
    const int lines = static_cast<int>(sheet.lines.size());
    const int height = 70 + 30 * lines + 50;
    Fl_Double_Window* window = beginSecondaryWindow(505, height, nullptr, true);
    window->copy_label((sheet.title + " Divisions").c_str());
    auto* title = makeDivisionTitle(0, 0, 505, 40, nullptr);
    title->copy_label((sheet.title + " Winning Divisions").c_str());
    title->labelsize(24);
    for (int i = 0; i < lines; ++i)
        makeDivisionLine(15, 60 + 30 * i, nullptr)->copy_label(sheet.lines[static_cast<std::size_t>(i)].c_str());
    makeCloseButton(205, height - 45, 95, 30);
    window->end();
    return window;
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
    text->buffer(licenseBuffer);

    auto* close = makeButton(250, 540, 145, 25, "Close", 31, cbCloseWindow);
    close->labeltype(FL_EMBOSSED_LABEL);
    licenseWindow->end();
}
