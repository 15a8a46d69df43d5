/*
 * Sets up the main window's controller, links each game tab to its widgets and keeps the tabs, the
 * shared count field and the look in step. Construction makes the text buffers, the tabs and the
 * links to the other windows; openWindows() must follow before widgets can be used. Most
 * operations then find the tab on top by comparing widget pointers and act on that tab's batch or
 * format. A change of game runs from tabFormatChosen(), which asks the player, through
 * setTabFormat(), which changes the tab, to showTabFormat(), which brings the widgets into line.
 */
#include "app/Pellora.h"

#include "app/DrawHistoryManager.h"
#include "app/ShowError.h"
#include "base/PelloraException.h"
#include "games/Batches.h"
#include "games/TicketText.h"
#include "games/Tickets.h"
#include "history/DrawHistory.h"
#include "ui/Dialogs.h"
#include "ui/GameTabWidgets.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>

#include <string>
#include <vector>

namespace {

// Display-only buffers: undo is off, since FLTK 1.3 keeps every removed byte
// in an undo buffer that it never frees.
Fl_Text_Buffer* newDisplayBuffer()
{
    auto* buffer = new Fl_Text_Buffer(0, 1024);
    buffer->canUndo(0);
    return buffer;
}

}  // namespace

Pellora::Pellora(DrawHistory* history, const std::string& dataFolder)
    : m_history(history), m_dataFolder(dataFolder),
      m_windows(std::make_unique<WindowControllers>(*m_history, m_dataFolder)),
      m_notices(*m_history, *m_windows, m_settings)
{
    // The buffers are made here and deleted in the destructor; the windows only refer to them.
    tattsBuffer = newDisplayBuffer();
    ozBuffer = newDisplayBuffer();
    powerballBuffer = newDisplayBuffer();
    strikeBuffer = newDisplayBuffer();
    licenseBuffer = newDisplayBuffer();
    resultsBuffer = newDisplayBuffer();
    setforlifeBuffer = newDisplayBuffer();

    // Each tab plays its game as it is drawn today until the player chooses
    // an earlier form of it.
    m_tabs.reserve(tabGames().size());
    for (const TabGame& game : tabGames())
        m_tabs.emplace_back(game);

    // Fresh results reach every window that shows them: an open Statistics
    // window counts them, and the kept tickets are checked against them.
    m_windows->resultsManager().resultsChanged = [this] {
        m_windows->resultsStored();
        m_notices.announceKeptTickets();
    };
    // Every window that opens another's asks the controllers' opener.
    opener = m_windows.get();
}

Pellora::~Pellora()
{
    // The displays refer to the buffers, so the windows go first.
    destroyWindows();
    m_windows.reset();
    delete tattsBuffer;
    delete ozBuffer;
    delete powerballBuffer;
    delete strikeBuffer;
    delete licenseBuffer;
    delete resultsBuffer;
    delete setforlifeBuffer;
}

void Pellora::openWindows()
{
    // The widgets must exist before widgetsOf() can hand them to the tabs.
    makeWindows();
    for (GameTab& tab : m_tabs) {
        GameTabWidgets* widgets = widgetsOf(tab.game());
        tab.attach(*widgets);
        // The menu is filled in the order of formatsOfTabGame(), so a menu position is also an
        // index into that list. showTabFormat() and tabFormatChosen() both count on this.
        if (Fl_Choice* choice = widgets->formatChoice) {
            choice->clear();
            for (const TicketFormat* format : formatsOfTabGame(tab.game()))
                choice->add(format->played, 0, nullptr);
        }
        showTabFormat(tab);
    }
    mainWindow->show();
    for (GameTab& tab : m_tabs)
        tab.buildForm();
    // Comes after the entry forms are built, so that their widgets take the look too.
    applyLook();
    m_notices.announceKeptTickets();
}

void Pellora::offerResultsUpdate()
{
    m_notices.offerUpdate();
}

void Pellora::chooseHighContrast(bool on)
{
    // The setting changes first because applyLook() reads it back from there.
    m_settings.chooseHighContrast(on);
    applyLook();
}

void Pellora::applyLook()
{
    const Look look = m_settings.highContrast() ? Look::highContrast : Look::standard;
    showHighContrastChosen(m_settings.highContrast());
    // Two lists are walked because the main controller's windows and those of the other
    // controllers are kept apart.
    for (Fl_Window* window : windows())
        m_look.apply(look, window);
    for (Fl_Widget* window : m_windows->windows())
        m_look.apply(look, window);
}

// The pointer leads into m_tabs, so it holds only as long as that vector is not resized.
GameTab* Pellora::tabOf(int game)
{
    for (GameTab& tab : m_tabs)
        if (tab.game() == game)
            return &tab;
    return nullptr;
}

const GameTab* Pellora::tabOf(int game) const
{
    for (const GameTab& tab : m_tabs)
        if (tab.game() == game)
            return &tab;
    return nullptr;
}

GameType Pellora::currentGame()
{
    // Before the windows are made there may be no tab group, which counts as no game.
    Fl_Widget* shown = gameTabs ? gameTabs->value() : nullptr;
    if (shown == nullptr)
        return NO_GAME;
    for (const GameTab& tab : m_tabs)
        if (tab.widgets() && shown == tab.widgets()->tab)
            return tab.game();
    return NO_GAME;
}

void Pellora::selectGameTab(GameType game)
{
    const GameTab* tab = tabOf(game);
    if (tab && tab->widgets() && gameTabs) {
        gameTabs->value(tab->widgets()->tab);
        // Setting the tab from code runs no FLTK callback, so the title has to be brought up to
        // date here.
        showTitle();
    }
}

LottoGame* Pellora::game(GameType game)
{
    GameTab* tab = tabOf(game);
    return tab ? &tab->batch() : nullptr;
}

void Pellora::clearLotteryResults()
{
    if (GameTab* tab = currentTab())
        tab->clearDraw();
}

void Pellora::clearNumbers()
{
    if (GameTab* tab = currentTab()) {
        tab->clearBatch();
        showTitle();
    }
    // The count field is shared by all tabs and goes to 0 even when no game tab is on top.
    numberOfGames->value(0);
}

void Pellora::updateNumberOfGames()
{
    const GameTab* tab = currentTab();
    // An empty batch leaves the field as it stands instead of writing 0 into it.
    if (tab && tab->batch().gameCount() > 0)
        numberOfGames->value(tab->batch().gameCount());
}

const TicketFormat* Pellora::tabFormat(GameType game) const
{
    const GameTab* tab = tabOf(game);
    return tab ? &tab->format() : nullptr;
}

void Pellora::showTabFormat(GameTab& tab)
{
    GameTabWidgets* widgets = tab.widgets();
    Fl_Choice* choice = widgets ? widgets->formatChoice : nullptr;
    if (!choice)
        return;
    // Formats are told apart by address, not by content, so the tab must hold one of the very
    // objects this list points to.
    const std::vector<const TicketFormat*> formats = formatsOfTabGame(tab.game());
    for (std::size_t i = 0; i < formats.size(); ++i)
        if (formats[i] == &tab.format())
            choice->value(static_cast<int>(i));
    // The text is a temporary string, so the label has to take a copy.
    widgets->formatNumbers->copy_label(tab.format().numbersTaken().c_str());
    arrangeDrawFields(tab.game(), tab.format());
}

void Pellora::setTabFormat(GameType game, const TicketFormat& format)
{
    GameTab* tab = tabOf(game);
    // A format of another family is turned away before anything changes.
    if (!tab || format.family != game)
        return;
    if (&tab->format() != &format) {
        tab->setFormat(format);
        showTitle();
        // A form made anew for the other game takes the look of the rest.
        if (tab->widgets())
            m_look.apply(m_settings.highContrast() ? Look::highContrast : Look::standard, tab->widgets()->formWindow);
    }
    // Runs even when the format is unchanged, which puts the choice and the draw fields back in
    // line with the tab.
    showTabFormat(*tab);
}

void Pellora::tabFormatChosen(int game)
{
    GameTab* tab = tabOf(game);
    Fl_Choice* choice = tab && tab->widgets() ? tab->widgets()->formatChoice : nullptr;
    if (!choice)
        return;
    const TicketFormat& current = tab->format();
    const std::vector<const TicketFormat*> formats = formatsOfTabGame(tab->game());
    const int chosen = choice->value();
    // Fl_Choice gives -1 when nothing is picked. Picking the format already played also ends here,
    // so it neither asks nor clears.
    if (chosen < 0 || chosen >= static_cast<int>(formats.size()) || formats[chosen] == &current)
        return;
    const TicketFormat& format = *formats[static_cast<std::size_t>(chosen)];
    // Games of one form cannot be played as another: asked first, so no
    // games are lost by a slip of the mouse.
    const int held = tab->batch().gameCount();
    // The buttons answer by position, Cancel 0 and "Clear and change" 1, and only 1 goes on. An
    // empty tab is changed without asking.
    if (held > 0 &&
        askChoice("This tab holds " + std::to_string(held) + " " + current.title + (held == 1 ? " game" : " games") +
                      ", which " + format.title + " cannot play.\nClear them and play " + format.title + "?",
                  "Cancel", "Clear and change", nullptr, "Change the game played") != 1) {
        // The menu already shows the refused pick, so it is set back to the format the tab still
        // plays.
        showTabFormat(*tab);
        return;
    }
    setTabFormat(tab->game(), format);
    // Uses the count taken before the change. The shared field is zeroed only if this tab is on
    // top, as it otherwise belongs to another tab.
    if (held > 0 && currentGame() == tab->game())
        numberOfGames->value(0);
}

void Pellora::keepGamesAsTicket()
{
    GameTab* tab = currentTab();
    if (!tab)
        return;
    try {
        Tickets tickets(tab->format());
        tickets.addGames(tab->batch());
        // Tested after the games are added, so an empty batch gets a plain message and no keep
        // window.
        if (tickets.entryCount() == 0) {
            showMessage("This tab holds no games to keep.", "Keep These Games as My Ticket");
            return;
        }
        opener->showKeepWindow(tab->format(), ticketText(tickets), nullptr);
    } catch (const PelloraException& error) {
        showError(error);
    }
}

void Pellora::toggleEnsurePowerball()
{
    // Flips the flag without reading a widget, so it must be called exactly once for each change
    // of the control.
    m_ensurePowerball = !m_ensurePowerball;
}
