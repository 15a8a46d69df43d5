#pragma once

#include "ui/GameTabWidgets.h"

#include <memory>
#include <string>
#include <vector>

class Fl_Box;
class Fl_Button;
class Fl_Check_Button;
class Fl_Choice;
class Fl_Double_Window;
class Fl_Group;
class Fl_Help_View;
class Fl_Light_Button;
class Fl_Round_Button;
class Fl_Tabs;
class Fl_Text_Buffer;
class Fl_Text_Display;
class Fl_Value_Input;
class Fl_Widget;
class Fl_Window;
class WindowOpener;
struct DivisionsLayout;
struct DivisionsSheet;
struct Fl_Menu_Item;
struct TicketFormat;

// The widget tree of every window of the program. makeWindows() builds the
// main window and the fourteen secondary windows once; afterwards they are
// only shown and hidden. Widgets do no work themselves: each callback climbs
// to its window, whose user data is this object, and calls one of the
// virtual operations below, which the controller implements.
class UserInterface {
public:
    // Opens the windows of the Options menu's "Result Manager", "Tickets"
    // and "My Tickets"; the controller sets it. Nothing while null.
    WindowOpener* opener = nullptr;

    // Owned by the controller, created before makeWindows() attaches them.
    Fl_Text_Buffer* setforlifeBuffer = nullptr;
    Fl_Text_Buffer* ozBuffer = nullptr;
    Fl_Text_Buffer* strikeBuffer = nullptr;
    Fl_Text_Buffer* licenseBuffer = nullptr;
    Fl_Text_Buffer* powerballBuffer = nullptr;
    Fl_Text_Buffer* tattsBuffer = nullptr;
    Fl_Text_Buffer* resultsBuffer = nullptr;

    Fl_Window* mainWindow = nullptr;
    Fl_Value_Input* numberOfGames = nullptr;
    Fl_Tabs* gameTabs = nullptr;

    Fl_Group* tattsTab = nullptr;
    Fl_Value_Input* tattsDraw[6] = {};
    Fl_Value_Input* tattsSupp[2] = {};
    Fl_Text_Display* tattsDisplay = nullptr;
    Fl_Button* tattsFormButton = nullptr;
    Fl_Value_Input* tattsDrawNumber = nullptr;
    Fl_Group* drawDayGroup = nullptr;
    Fl_Round_Button* monWedButton = nullptr;
    Fl_Round_Button* saturdayButton = nullptr;

    Fl_Group* ozTab = nullptr;
    Fl_Value_Input* ozDraw[7] = {};
    Fl_Value_Input* ozSupp[2] = {};
    Fl_Text_Display* ozDisplay = nullptr;
    Fl_Button* ozFormButton = nullptr;
    Fl_Value_Input* ozDrawNumber = nullptr;

    Fl_Group* powerballTab = nullptr;
    Fl_Value_Input* powerballDraw[6] = {};
    Fl_Value_Input* powerballDrawBall = nullptr;
    Fl_Text_Display* powerballDisplay = nullptr;
    Fl_Button* powerballFormButton = nullptr;
    Fl_Check_Button* ensurePowerballButton = nullptr;
    Fl_Value_Input* powerballDrawNumber = nullptr;

    Fl_Group* strikeTab = nullptr;
    Fl_Value_Input* strikeDraw[4] = {};
    Fl_Text_Display* strikeDisplay = nullptr;
    Fl_Button* strikeFormButton = nullptr;

    Fl_Group* setforlifeTab = nullptr;
    Fl_Value_Input* setforlifeDraw[8] = {};
    Fl_Value_Input* setforlifeBonus[2] = {};
    Fl_Text_Display* setforlifeDisplay = nullptr;
    Fl_Button* setforlifeFormButton = nullptr;
    Fl_Value_Input* setforlifeDrawNumber = nullptr;

    Fl_Double_Window* resultsWindow = nullptr;
    Fl_Double_Window* tattsDivisionsWindow = nullptr;
    Fl_Double_Window* helpWindow = nullptr;
    Fl_Help_View* helpView = nullptr;
    Fl_Double_Window* ozDivisionsWindow = nullptr;
    Fl_Double_Window* powerballDivisionsWindow = nullptr;
    Fl_Double_Window* tattsFormWindow = nullptr;
    Fl_Group* tattsFormGroup = nullptr;
    Fl_Double_Window* setforlifeDivisionsWindow = nullptr;
    Fl_Double_Window* ozFormWindow = nullptr;
    Fl_Group* ozFormGroup = nullptr;
    Fl_Double_Window* strikeFormWindow = nullptr;
    Fl_Group* strikeFormGroup = nullptr;
    Fl_Double_Window* setforlifeFormWindow = nullptr;
    Fl_Group* setforlifeFormGroup = nullptr;
    Fl_Double_Window* numberPadWindow = nullptr;
    Fl_Light_Button* padButtons[45] = {};  // element i is the button "i + 1"
    Fl_Double_Window* powerballFormWindow = nullptr;
    Fl_Group* powerballFormGroup = nullptr;
    Fl_Double_Window* strikeDivisionsWindow = nullptr;
    Fl_Double_Window* licenseWindow = nullptr;

    // Beside the widgets laid out above, for the games as they are played
    // today: a third supplementary field on the Oz Lotto tab and a seventh
    // number field on the Powerball tab (both hidden until
    // arrangeDrawFields() shows them), and the pad's buttons 46 and 47
    // (hidden until showPadNumbers() shows them).
    Fl_Value_Input* ozThirdSupp = nullptr;
    Fl_Value_Input* powerballSeventh = nullptr;
    Fl_Light_Button* padExtraButtons[2] = {};  // "46" and "47"
    // The choice of the game a tab plays and, below it, the numbers that
    // game takes; by GameType, null on the Tattslotto and Lotto Strike tabs,
    // whose game has one form. The controller fills them.
    Fl_Choice* formatChoice[5] = {};
    Fl_Box* formatNumbers[5] = {};
    // The tables of winning divisions of the games as they are played
    // today, which the Winning Divisions menu lists before each game's own
    // table (divisionsSheets() in games/Catalogue.h): Saturday Lotto, Oz
    // Lotto, Powerball, Set for Life, in that order.
    std::vector<Fl_Double_Window*> todaysDivisionsWindow;

    // Every game tab's widgets and windows, in tab order. The members above
    // name the widgets of the five tabs the program was first built with;
    // these hold them all.
    std::vector<GameTabWidgets> tabWidgets;
    // The widgets of the tab of `game`; null when no tab plays it.
    GameTabWidgets* widgetsOf(int game);
    // The buffer of the games a tab shows: the controller's for the five
    // tabs (tattsBuffer ... setforlifeBuffer), else one of this object's own.
    Fl_Text_Buffer* gamesBuffer(int game);

    // The Results window's line naming the draw the report checked, and the
    // report's display.
    Fl_Box* checkedDrawLine = nullptr;
    Fl_Text_Display* resultsDisplay = nullptr;

    // The operations the widgets call, in this order. openGames, saveGames
    // and generateNumbers report 0 when done and -1 when cancelled or failed
    // (the player has been told already); the callbacks ignore the result.
    virtual int openGames() = 0;
    virtual int saveGames() = 0;
    virtual void clearLotteryResults() = 0;
    virtual void checkNumbers() = 0;
    virtual int generateNumbers() = 0;
    virtual void clearNumbers() = 0;
    virtual void updateNumberOfGames() = 0;
    virtual void enterTattslottoForm() = 0;
    virtual void enterOzLottoForm() = 0;
    virtual void enterPowerballForm() = 0;
    virtual void enterLottoStrikeForm() = 0;
    virtual void enterSetForLifeForm() = 0;
    // The "OK" of the entry form of the tab of `game`: for the five tabs one
    // of the five operations above.
    virtual void enterNumberForm(int game);
    virtual void saveResults() = 0;
    virtual void showNumberPad();
    virtual void enterPadNumbers() = 0;
    virtual void clearNumberPad() = 0;
    virtual void loadHelp() = 0;
    virtual void showLicense();
    virtual void toggleEnsurePowerball() = 0;
    // game: a GameType in tab order, 0 Tattslotto, 1 Oz Lotto, 2 Powerball,
    // 3 Lotto Strike, 4 Set For Life.
    virtual void showNumberForm(int game) = 0;
    virtual void togglePadNumber(unsigned number) = 0;
    // resultIndex: the first lottery of the tab (0 Tattslotto, 1 Oz Lotto,
    // 2 Powerball, 3 Set For Life); the tab's choice of draw may say another.
    virtual void useDrawResults(int resultIndex) = 0;
    // Options "Keep These Games as My Ticket...": the tab's games kept as a
    // new ticket of My Tickets. Nothing here.
    virtual void keepGamesAsTicket();

    // The player chose another game in a tab's format choice; game a
    // GameType.
    virtual void tabFormatChosen(int game) { (void)game; }
    // Options "High Contrast", a check item: the look of every window.
    virtual void chooseHighContrast(bool on);
    // Shows the "High Contrast" item checked or not.
    void showHighContrastChosen(bool on);

    // Asked before "Quit", File "Exit", Ctrl+Q or the main window's close
    // box ends the session: false keeps the program running as it is. The
    // controller asks here about games the player would lose.
    virtual bool confirmQuit() { return true; }
    // Called after updateNumberOfGames() when the player brings another tab
    // to the top.
    virtual void currentTabChanged() {}

    // Builds every window, hidden, and returns the last one built (the
    // licence window). Call once, after the text buffers exist.
    Fl_Double_Window* makeWindows();

    // "Quit" and File "Exit", once confirmQuit() agreed: hides the main
    // window and the three secondary windows that belong to its session;
    // the event loop ends once no window is shown.
    void quit();

    // The "About" box.
    void showAbout();

    // Winning Divisions menu; game a GameType in tab order for the tab's own
    // table, todaysSheetShown + its index for a table of today's games;
    // other values do nothing.
    void showDivisions(int game);
    // The Winning Divisions menu's value of today's first table.
    static constexpr int todaysSheetShown = 10;

    // Lays out a tab's draw fields for the draws of `format`: as many fields
    // as its winning numbers and its extra numbers, where the tab's layout
    // places them for that many, the extra fields headed and tipped as the
    // format calls them. The Oz Lotto tab shows a third supplementary for
    // today's game, the Powerball tab a seventh number, the Set for Life tab
    // hides its eighth number; the forms of the classic games are exactly
    // the tabs' first layout. Game a GameType.
    void arrangeDrawFields(int game, const TicketFormat& format);

    // Shows the pad's buttons 1..highest (at most 47) and hides the rest.
    void showPadNumbers(int highest);

    // Every window makeWindows() built.
    std::vector<Fl_Window*> windows() const;

    // Deletes every window makeWindows() built, as the object is torn down;
    // the widget pointers are not used again. Call it before deleting the
    // text buffers, because a text display detaches from its buffer when it
    // is deleted.
    void destroyWindows();

protected:
    UserInterface();
    // Never deleted through this type: the controller derives from it.
    ~UserInterface();
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;

private:
    void makeMainWindow();
    // One game tab, inside the tab bar, from its catalogue row.
    GameTabWidgets makeGameTab(const TabGame& game);
    // The tab's entry form and its own table of divisions, after the main
    // window.
    void makeTabWindows(GameTabWidgets& tab);
    Fl_Double_Window* makeDivisionsWindow(const DivisionsSheet& sheet, const DivisionsLayout& layout);
    // The Winning Divisions menu's items, one per table.
    void makeDivisionsMenu();
    // Points the members named after the five tabs' widgets at them.
    void nameTabWidgets();
    Fl_Double_Window* beginSecondaryWindow(int w, int h, const char* title, bool modal, bool coloured = true);
    void makeResultsWindow();
    void makeHelpWindow();
    void makeNumberPadWindow();
    void makeLicenseWindow();

    std::vector<std::unique_ptr<Fl_Text_Buffer>> m_ownBuffers;  // of the tabs beyond the five
    std::vector<std::string> m_divisionsLabels;
    std::vector<Fl_Menu_Item> m_divisionsMenu;
};

// The four lines of the "About" box.
std::string aboutText();
