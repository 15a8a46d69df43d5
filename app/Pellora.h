#pragma once

#include "games/GameType.h"
#include "history/Settings.h"
#include "ui/Look.h"
#include "ui/UserInterface.h"
#include "ui/WindowOpener.h"

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DrawHistory;
class DrawHistoryManager;
class Fl_Input;
class Fl_Text_Buffer;
class Fl_Value_Input;
class LottoGame;
class PelloraException;
class MyTicketsController;
class StatisticsController;
class TicketsController;
struct ResultsGame;
struct TicketFormat;

// The main controller: implements every operation of the main window on top
// of the widget tree, and owns one batch of games per tab, the text buffers
// and the results store. It owns the controllers of the other windows too,
// and opens them when a window asks (it is every layout's WindowOpener).
//
// The operations are spread over several source files by concern:
// Pellora.cpp (construction, tabs, clearing), GenerateCheck.cpp,
// NumberEntry.cpp, GameFiles.cpp, ResultsText.cpp, DrawResults.cpp and
// Session.cpp (the title, and the question before Quit).
class Pellora : public UserInterface, public WindowOpener {
public:
    // Takes ownership of `history`. `dataFolder` is where the results files
    // are kept.
    Pellora(DrawHistory* history, const std::string& dataFolder);
    ~Pellora();

    Pellora(const Pellora&) = delete;
    Pellora& operator=(const Pellora&) = delete;

    // The game of the tab on top, NO_GAME when it is none of the five.
    GameType currentGame();
    // Brings the tab of TATTS, OZLOTTO, POWERBALL, LOTTOSTRIKE or SETFORLIFE
    // to the top; other values do nothing.
    void selectGameTab(GameType game);

    // Start-up of the windows: builds every window, shows the main window
    // and fills the five entry forms. Once, right after construction.
    void openWindows();

    // Fill the entry forms' groups with their 16-row grids; once, after
    // makeWindows().
    // At start, after openWindows(): when results of a game are stored and
    // a draw is missing from them, asks once whether to update those games
    // now ("Update" runs the Results Manager's update on them), unless the
    // player answered "Don't Ask Again" in an earlier run.
    void offerResultsUpdate();

    void buildTattslottoForm();
    void buildOzLottoForm();
    void buildPowerballForm();
    void buildLottoStrikeForm();
    void buildSetForLifeForm();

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

    // The windows of the other controllers.
    void showResultsManager() override;
    void showTickets() override;
    void showMyTickets() override;
    void showStatistics(int resultIndex) override;
    void showKeepWindow(const TicketFormat& format, const std::string& entries,
                        const ResultsGame* results) override;

    void tabFormatChosen(int game) override;
    // Lights the pad buttons of the current tab's game (1..47 for today's
    // Oz Lotto) before showing it.
    void showNumberPad() override;

    // The format of the games a tab plays; null for NO_GAME and MONWED_TATTS.
    const TicketFormat* tabFormat(GameType game) const;
    // Makes the tab play `format` (one of its formats): a tab of other games
    // starts empty, its draw fields at 0, its fields, form and choice
    // following the format. Does nothing for a format of another tab.
    void setTabFormat(GameType game, const TicketFormat& format);
    // The games of the tab on top offered to the keep window of My Tickets.
    void keepGamesAsTicket() override;
    // Checks the kept tickets against the stored results and tells the
    // player, in one box, of the results not told before, with a button
    // that opens My Tickets; at start and after every update or import. A
    // tickets database that cannot be used is shown in the error box.
    void announceKeptTickets();
    // After an update or import: an open Statistics window counts the
    // draws again, then the kept tickets are announced.
    void resultsStored();
    // Keeps the choice for later runs and puts every window in that look.
    void chooseHighContrast(bool on) override;
    // Every window in the look the settings name (the standard one at first).
    void applyLook();
    bool highContrast() const { return m_settings.highContrast; }

    // For tests and the benchmark: the batch and the games text of a tab.
    LottoGame* game(GameType game);
    Fl_Text_Buffer* gamesBuffer(GameType game);
    DrawHistoryManager* resultsManager() { return m_manager.get(); }
    TicketsController* ticketsWindow() { return m_tickets.get(); }
    MyTicketsController* myTicketsWindow() { return m_myTickets.get(); }
    StatisticsController* statisticsWindow() { return m_statistics.get(); }
    const std::bitset<48>& padSelection() const { return m_padSelection; }

private:
    // The widgets and the batch of one game tab.
    struct TabParts {
        std::unique_ptr<LottoGame>* batch;
        Fl_Text_Buffer* buffer;
        Fl_Value_Input* const* drawFields;   // the winning numbers
        Fl_Value_Input* const* extraFields;  // the supplementaries, bonus numbers or the Powerball
        Fl_Value_Input* drawNumber;          // null on the Lotto Strike tab
        bool clearExtras;                    // "Clear Lottery Results" empties the extra fields
        const TicketFormat* format = nullptr;  // the tab's games
        int drawCount = 0;                   // winning-number fields
        int extraCount = 0;                  // extra fields
    };
    // The parts of the tab of `game`; false for NO_GAME and MONWED_TATTS.
    bool tabParts(GameType game, TabParts& parts);
    // The owning slot of a tab's batch; null for NO_GAME and MONWED_TATTS.
    std::unique_ptr<LottoGame>* gameSlot(GameType game);
    // Appends the games of `game` not shown yet to its tab's text, in one
    // step so that a million games cost one copy into the buffer.
    void appendListing(GameType game);
    // Reads the tab's draw fields and gives them to its batch, which throws
    // PelloraException when the draw is not a valid one.
    void handDrawTo(GameType type, LottoGame& games);
    // The values of the tab's draw fields: the winning numbers, then the
    // supplementaries or the Powerball.
    std::vector<int> drawFieldValues(const TabParts& parts) const;
    // The line above a report naming the draw in the tab's fields: the
    // stored draw "Use Draw Results" put there, or "Typed draw".
    std::string describeCheckedDraw(GameType type);
    // "Use Draw Results" with a stored draw of an era whose games the tab's
    // games are not: the reason, and the Tickets window offered.
    void refuseDrawOfAnotherEra(const PelloraException& reason, bool ticketsCanCheck);
    // After an entry form went in whole: hides it and shows the new games.
    void finishFormEntry(GameType game, Fl_Double_Window* form);
    // Shows the tab's format in its choice and lays out its draw fields and
    // form for it.
    void showTabFormat(GameType game);
    // Rebuilds a form's grid with a column per number a game of the tab's
    // format holds.
    void buildForm(GameType game);
    // Adds the filled rows of a form with `add`; see addFormRows.
    void enterForm(GameType game, Fl_Input* const* fields, int columns, Fl_Double_Window* form,
                   const std::function<void(const std::vector<int>&)>& add);

    // What the session knows of a tab's batch beyond its games.
    struct TabHistory {
        std::string file;          // last opened or saved there; empty: none
        bool typedUnsaved = false;  // games typed in since it was generated, opened or saved
    };
    // The record of a tab; null for NO_GAME and MONWED_TATTS.
    TabHistory* tabHistory(GameType game);
    // The tab's batch was made afresh (generated or cleared): no file, nothing typed.
    void startedAfresh(GameType game);
    // The tab's batch was read from or written to `path`.
    void keptInFile(GameType game, const std::string& path);
    // Games were typed in on the tab if it now holds more than `before`.
    void noteTypedGames(GameType game, int before);
    // The main window's title names the file of the tab on top.
    void showTitle();

    Fl_Input* m_tattsForm[16][6] = {};
    Fl_Input* m_ozlottoForm[16][7] = {};
    Fl_Input* m_powerballForm[16][8] = {};  // seven numbers and the Powerball at most
    Fl_Input* m_lottostrikeForm[16][4] = {};
    Fl_Input* m_setforlifeForm[16][8] = {};
    // The rows of each entry form (by game, TATTS to SETFORLIFE) added since
    // it was last opened.
    std::array<std::bitset<16>, 5> m_formRowsAdded;
    std::bitset<48> m_padSelection;  // 1..47; position 0 is never set
    // The format each tab plays, by GameType (TATTS to SETFORLIFE).
    std::array<const TicketFormat*, 5> m_tabFormat{};
    // The draw fields of the Oz Lotto and Powerball tabs as one row each,
    // the fields for today's games included.
    Fl_Value_Input* m_ozExtras[3] = {};
    Fl_Value_Input* m_powerballNumbers[7] = {};
    std::unique_ptr<LottoGame> m_tattsGame;
    std::unique_ptr<LottoGame> m_ozlottoGame;
    std::unique_ptr<LottoGame> m_powerballGame;
    std::unique_ptr<LottoGame> m_lottostrikeGame;
    std::unique_ptr<LottoGame> m_setforlifeGame;
    bool m_ensurePowerball = false;
    std::unique_ptr<DrawHistory> m_history;
    // Declared after the store it reads and downloads through, so it goes first.
    std::unique_ptr<DrawHistoryManager> m_manager;
    // The windows the Results Manager's "Tickets" and "Statistics" open;
    // they read the store too.
    std::unique_ptr<TicketsController> m_tickets;
    std::unique_ptr<StatisticsController> m_statistics;
    std::unique_ptr<MyTicketsController> m_myTickets;
    std::string m_dataFolder;
    // The player's choices kept between runs, and the folder they are kept in.
    std::string m_configFolder;
    Settings m_settings;
    bool m_offeredUpdate = false;
    LookKeeper m_look;  // the start-up question comes once a run
    // Keeps m_settings; tells the player when they could not be kept.
    void keepSettings();
    std::array<TabHistory, 5> m_tabHistory;  // by GameType, TATTS to SETFORLIFE
    // The stored draw "Use Draw Results" last put into a tab's fields: its
    // name ("Draw 4699, Sat 1/Aug/2026") and the values it filled in, by
    // GameType.
    struct UsedDraw {
        std::string name;
        std::vector<int> values;
    };
    std::array<UsedDraw, 5> m_usedDraw;
    // The line naming the draw of the report in the Results window.
    std::string m_checkedDraw;
};

// The main window's title for a tab whose games were last opened from or
// saved to `path`: "Pellora — <file name>", or "Pellora" without one.
std::string mainWindowTitle(const std::string& path);

// Reads a value field of the window as the operations do: the value
// truncated toward zero, clamped to the int range.
int fieldValue(const Fl_Value_Input* field);
