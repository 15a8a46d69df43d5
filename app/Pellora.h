#pragma once

#include "app/GameTab.h"
#include "app/PlayerSettings.h"
#include "app/ResultsNotices.h"
#include "app/WindowControllers.h"
#include "games/GameType.h"
#include "ui/Look.h"
#include "ui/UserInterface.h"

#include <bitset>
#include <memory>
#include <string>
#include <vector>

class DrawHistory;
class DrawHistoryManager;
class Fl_Text_Buffer;
class LottoGame;
class MyTicketsController;
class PelloraException;
class StatisticsController;
class TicketsController;
struct TicketFormat;

// The main controller: implements every operation of the main window on top
// of the widget tree. It holds the game tabs (each its format, batch, fields,
// form, file and the draw it used), the number pad's selection and the
// results store; the controllers of the other windows, the player's
// settings and the notices about the stored results are classes of their
// own that it owns.
//
// The operations are spread over several source files by concern:
// Pellora.cpp (construction, tabs, clearing, the game played, the look),
// GenerateCheck.cpp, NumberEntry.cpp, GameFiles.cpp, ResultsText.cpp,
// DrawResults.cpp and Session.cpp (the title, and the question before Quit).
class Pellora : public UserInterface {
public:
    // Takes ownership of `history`. `dataFolder` is where the results files
    // are kept.
    Pellora(DrawHistory* history, const std::string& dataFolder);
    ~Pellora();

    Pellora(const Pellora&) = delete;
    Pellora& operator=(const Pellora&) = delete;

    // The game of the tab on top, NO_GAME when it is none of the tabs.
    GameType currentGame();
    // Brings the tab of `game` to the top; a game no tab plays does nothing.
    void selectGameTab(GameType game);

    // Start-up of the windows: builds every window, shows the main window
    // and fills the entry forms. Once, right after construction.
    void openWindows();

    // At start, after openWindows(): when results of a game are stored and
    // a draw is missing from them, asks once whether to update those games
    // now ("Update" runs the Results Manager's update on them), unless the
    // player answered "Don't Ask Again" in an earlier run.
    void offerResultsUpdate();

    int openGames() override;
    // File/Open without the chooser: the games of a saved-game file onto
    // its tab, or the error box; 0 when opened, -1 otherwise.
    int openGamesFile(const std::string& path);
    int saveGames() override;
    void clearLotteryResults() override;
    void checkNumbers() override;
    int generateNumbers() override;
    void clearNumbers() override;
    void updateNumberOfGames() override;
    void enterTattslottoForm() override;
    void enterOzLottoForm() override;
    void enterPowerballForm() override;
    void enterLottoStrikeForm() override;
    void enterSetForLifeForm() override;
    // The five tabs' forms go in through the five operations above; the form
    // of any other tab straight to its rows.
    void enterNumberForm(int game) override;
    void saveResults() override;
    void enterPadNumbers() override;
    void clearNumberPad() override;
    void loadHelp() override;
    void showLicense() override;
    void toggleEnsurePowerball() override;
    void showNumberForm(int game) override;
    void togglePadNumber(unsigned number) override;
    void useDrawResults(int resultIndex) override;
    // Before the session ends: for each tab that holds games typed in and
    // never saved, the current tab first, brings the tab to the top and asks
    // whether to save them. "Save" runs File/Save on it; "Discard" goes on.
    // False when the player cancels or a save did not happen.
    bool confirmQuit() override;
    void currentTabChanged() override;

    void tabFormatChosen(int game) override;
    // Lights the pad buttons of the current tab's game (1..47 for today's
    // Oz Lotto) before showing it.
    void showNumberPad() override;

    // The format of the games a tab plays; null for a game no tab plays.
    const TicketFormat* tabFormat(GameType game) const;
    // Makes the tab play `format` (one of its formats): a tab of other games
    // starts empty, its draw fields at 0, its fields, form and choice
    // following the format. Does nothing for a format of another tab.
    void setTabFormat(GameType game, const TicketFormat& format);
    // The games of the tab on top offered to the keep window of My Tickets.
    void keepGamesAsTicket() override;
    // Keeps the choice for later runs and puts every window in that look.
    void chooseHighContrast(bool on) override;
    // Every window in the look the settings name (the standard one at first).
    void applyLook();
    bool highContrast() const { return m_settings.highContrast(); }

    // For tests and the benchmark: the batch of a tab.
    LottoGame* game(GameType game);
    DrawHistoryManager* resultsManager() { return &m_windows->resultsManager(); }
    TicketsController* ticketsWindow() { return &m_windows->tickets(); }
    MyTicketsController* myTicketsWindow() { return &m_windows->myTickets(); }
    StatisticsController* statisticsWindow() { return &m_windows->statistics(); }
    const std::bitset<48>& padSelection() const { return m_padSelection; }

private:
    // The tab of `game`; null for a game no tab plays.
    GameTab* tabOf(int game);
    const GameTab* tabOf(int game) const;
    GameTab* currentTab() { return tabOf(currentGame()); }
    // Shows the tab's format in its choice and lays out its draw fields and
    // form for it.
    void showTabFormat(GameTab& tab);
    // Adds the filled rows of the tab's form; once every row is in, hides
    // the form and shows the new games. After a refused row none of this
    // happens, so the player can mend the form; the rows that did go in are
    // listed with the next success.
    void enterForm(GameTab& tab);
    // "Use Draw Results" with a stored draw of an era whose games the tab's
    // games are not: the reason, and the Tickets window offered.
    void refuseDrawOfAnotherEra(const PelloraException& reason, bool ticketsCanCheck);
    // The main window's title names the file of the tab on top.
    void showTitle();

    std::vector<GameTab> m_tabs;     // in tab order
    std::bitset<48> m_padSelection;  // 1..47; position 0 is never set
    bool m_ensurePowerball = false;
    std::unique_ptr<DrawHistory> m_history;
    std::string m_dataFolder;
    PlayerSettings m_settings;
    // Declared after the store they read, so they go first.
    std::unique_ptr<WindowControllers> m_windows;
    ResultsNotices m_notices;
    LookKeeper m_look;
    // The line naming the draw of the report in the Results window.
    std::string m_checkedDraw;
};

// The main window's title for a tab whose games were last opened from or
// saved to `path`: "Pellora — <file name>", or "Pellora" without one.
std::string mainWindowTitle(const std::string& path);
