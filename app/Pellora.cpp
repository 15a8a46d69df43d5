#include "app/Pellora.h"

#include "base/PelloraException.h"
#include "base/Resources.h"
#include "app/ShowError.h"
#include "games/Batches.h"
#include "history/DrawHistory.h"
#include "app/MyTicketsController.h"
#include "app/StatisticsController.h"
#include "app/TicketsController.h"
#include "app/WheelController.h"
#include "games/TicketText.h"
#include "games/Tickets.h"
#include "app/DrawHistoryManager.h"
#include "history/TicketStore.h"
#include "history/Freshness.h"
#include "ui/Dialogs.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <climits>
#include <cmath>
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

void setFieldsToZero(Fl_Value_Input* const* fields, int count)
{
    for (int i = 0; i < count; ++i)
        fields[i]->value(0);
}

}  // namespace

int fieldValue(const Fl_Value_Input* field)
{
    const double value = std::trunc(field->value());
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

Pellora::Pellora(DrawHistory* history, const std::string& dataFolder)
    : m_history(history), m_dataFolder(dataFolder), m_configFolder(userConfigFolder()),
      m_settings(readSettings(m_configFolder))
{
    tattsBuffer = newDisplayBuffer();
    ozBuffer = newDisplayBuffer();
    powerballBuffer = newDisplayBuffer();
    strikeBuffer = newDisplayBuffer();
    licenseBuffer = newDisplayBuffer();
    resultsBuffer = newDisplayBuffer();
    setforlifeBuffer = newDisplayBuffer();

    // Each tab plays its game as it is drawn today until the player
    // chooses an earlier form of it.
    for (GameType tab : {TATTS, OZLOTTO, POWERBALL, LOTTOSTRIKE, SETFORLIFE}) {
        m_tabFormat[tab] = formatsOfTabGame(tab).front();
        *gameSlot(tab) = emptyBatch(*m_tabFormat[tab]);
    }

    m_manager = std::make_unique<DrawHistoryManager>(m_history.get(), m_dataFolder);
    m_manager->makeWindow();
    m_manager->refreshLatest();
    m_manager->resultsChanged = [this] { resultsStored(); };

    m_tickets = std::make_unique<TicketsController>(m_history.get());
    m_statistics = std::make_unique<StatisticsController>(m_history.get());
    m_myTickets = std::make_unique<MyTicketsController>(m_history.get());

    // Every window that opens another's asks this controller.
    opener = this;
    m_manager->opener = this;
    m_tickets->opener = this;
}

Pellora::~Pellora()
{
    // The displays refer to the buffers, so the windows go first.
    destroyWindows();
    m_myTickets.reset();
    m_tickets.reset();
    m_statistics.reset();
    m_manager.reset();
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
    makeWindows();
    m_ozExtras[0] = ozSupp[0];
    m_ozExtras[1] = ozSupp[1];
    m_ozExtras[2] = ozThirdSupp;
    for (int i = 0; i < 6; ++i)
        m_powerballNumbers[i] = powerballDraw[i];
    m_powerballNumbers[6] = powerballSeventh;
    for (GameType tab : {OZLOTTO, POWERBALL, SETFORLIFE}) {
        Fl_Choice* choice = formatChoice[tab];
        choice->clear();
        for (const TicketFormat* format : formatsOfTabGame(tab))
            choice->add(format->played, 0, nullptr);
        showTabFormat(tab);
    }
    mainWindow->show();
    buildOzLottoForm();
    buildTattslottoForm();
    buildPowerballForm();
    buildLottoStrikeForm();
    buildSetForLifeForm();
    applyLook();
    announceKeptTickets();
}

// Fresh results reach every window that shows them: an open Statistics
// window counts them, and the kept tickets are checked against them.
void Pellora::resultsStored()
{
    if (m_statistics->window()->shown())
        m_statistics->refresh();
    announceKeptTickets();
}

void Pellora::announceKeptTickets()
{
    const std::string& folder = m_history->dataFolder();
    if (!TicketStore::existsIn(folder))
        return;
    try {
        TicketStore store(folder);
        store.checkTickets(*m_history);
        const std::vector<TicketResult> fresh = store.newResults();
        if (!fresh.empty()) {
            store.markSeen(fresh);
            m_myTickets->noteAnnounced(fresh);
            if (askChoice(newResultsAnnouncement(fresh), "Close", "Open My Tickets", nullptr, "My Tickets") == 1) {
                showMyTickets();
                return;
            }
        }
        // An open My Tickets window shows what the update brought.
        if (m_myTickets->myTicketsWindow->shown())
            m_myTickets->refresh();
    } catch (const PelloraException& error) {
        showError(error);
    }
}

void Pellora::chooseHighContrast(bool on)
{
    m_settings.highContrast = on;
    keepSettings();
    applyLook();
}

void Pellora::applyLook()
{
    const Look look = m_settings.highContrast ? Look::highContrast : Look::standard;
    showHighContrastChosen(m_settings.highContrast);
    std::vector<Fl_Widget*> all;
    for (Fl_Window* window : windows())
        if (std::find(std::begin(todaysDivisionsWindow), std::end(todaysDivisionsWindow), window) ==
            std::end(todaysDivisionsWindow))
            all.push_back(window);
    for (Fl_Widget* window : {static_cast<Fl_Widget*>(m_manager->m_window), static_cast<Fl_Widget*>(m_manager->updateWindow()),
                              static_cast<Fl_Widget*>(m_tickets->ticketsWindow), static_cast<Fl_Widget*>(m_tickets->entryWindow),
                              static_cast<Fl_Widget*>(m_tickets->wheelWindow().wheelWindow),
                              static_cast<Fl_Widget*>(m_myTickets->myTicketsWindow),
                              static_cast<Fl_Widget*>(m_myTickets->keepWindow),
                              static_cast<Fl_Widget*>(m_statistics->window())})
        all.push_back(window);
    for (Fl_Widget* window : all)
        m_look.apply(look, window);
}

void Pellora::keepSettings()
{
    const Outcome kept = writeSettings(m_configFolder, m_settings);
    if (!kept.ok())
        showError(PelloraException("Could not keep the settings for the next run.", kept.reason()));
}

void Pellora::offerResultsUpdate()
{
    if (m_offeredUpdate)
        return;
    m_offeredUpdate = true;
    if (!m_settings.offerUpdateAtStart)
        return;
    // A game with nothing stored is left to the Results Manager, which
    // says what to do on its own.
    const Date now = today();
    std::vector<int> outdated;
    std::string sentences;
    for (int i = 0; i < DrawHistory::resultCount; ++i) {
        if (m_history->drawCount(i) == 0)
            continue;
        // Another game's latest draw says nothing of this game's age, and an
        // update fetches the whole history anew.
        if (!m_history->storedFileOfGame(i).ok()) {
            outdated.push_back(i);
            sentences += std::string(resultsGame(i)->title) +
                         " results: the stored file holds another game's draws, not this game's.\n";
            continue;
        }
        const Date latest = m_history->drawDate(i, 0);
        const Freshness freshness = freshnessOf(*resultsGame(i), latest, now);
        if (!freshness.stale)
            continue;
        outdated.push_back(i);
        sentences += freshnessSentence(*resultsGame(i), m_history->latestDrawNumber(i), latest, freshness) + "\n";
    }
    if (outdated.empty())
        return;
    const int answer = askChoice(sentences + "\nUpdate " + (outdated.size() == 1 ? "it" : "them") + " now?",
                                 "Not Now", "Update", "Don't Ask Again", "Outdated Results");
    if (answer == 2) {
        m_settings.offerUpdateAtStart = false;
        keepSettings();
    } else if (answer == 1) {
        m_manager->updateGames(outdated);
    }
}

GameType Pellora::currentGame()
{
    Fl_Widget* shown = gameTabs ? gameTabs->value() : nullptr;
    if (shown == nullptr)
        return NO_GAME;
    if (shown == tattsTab)
        return TATTS;
    if (shown == ozTab)
        return OZLOTTO;
    if (shown == powerballTab)
        return POWERBALL;
    if (shown == strikeTab)
        return LOTTOSTRIKE;
    if (shown == setforlifeTab)
        return SETFORLIFE;
    return NO_GAME;
}

void Pellora::selectGameTab(GameType game)
{
    Fl_Group* tabs[] = {tattsTab, ozTab, powerballTab, strikeTab, setforlifeTab};
    if (game >= TATTS && game <= SETFORLIFE && gameTabs) {
        gameTabs->value(tabs[game]);
        showTitle();
    }
}

bool Pellora::tabParts(GameType game, TabParts& parts)
{
    switch (game) {
    case TATTS: parts = {&m_tattsGame, tattsBuffer, tattsDraw, tattsSupp, tattsDrawNumber, true}; break;
    case OZLOTTO: parts = {&m_ozlottoGame, ozBuffer, ozDraw, m_ozExtras, ozDrawNumber, true}; break;
    case POWERBALL:
        parts = {&m_powerballGame, powerballBuffer, m_powerballNumbers, &powerballDrawBall, powerballDrawNumber, true};
        break;
    case LOTTOSTRIKE: parts = {&m_lottostrikeGame, strikeBuffer, strikeDraw, nullptr, nullptr, true}; break;
    case SETFORLIFE:
        // The bonus numbers are kept when the draw is cleared.
        parts = {&m_setforlifeGame, setforlifeBuffer, setforlifeDraw, setforlifeBonus, setforlifeDrawNumber, false};
        break;
    default: return false;
    }
    // The tab has a field for every number of its format's draws.
    parts.format = m_tabFormat[game];
    parts.drawCount = parts.format->drawSize;
    parts.extraCount = parts.format->hasPowerball() ? 1 : parts.format->supplementaries;
    return true;
}

std::unique_ptr<LottoGame>* Pellora::gameSlot(GameType game)
{
    TabParts parts;
    return tabParts(game, parts) ? parts.batch : nullptr;
}

LottoGame* Pellora::game(GameType game)
{
    auto* slot = gameSlot(game);
    return slot ? slot->get() : nullptr;
}

Fl_Text_Buffer* Pellora::gamesBuffer(GameType game)
{
    TabParts parts;
    return tabParts(game, parts) ? parts.buffer : nullptr;
}

void Pellora::appendListing(GameType type)
{
    LottoGame* games = game(type);
    Fl_Text_Buffer* buffer = gamesBuffer(type);
    if (!games || !buffer)
        return;
    const std::string text = games->listing();
    if (!text.empty())
        buffer->append(text.c_str());
}

void Pellora::clearLotteryResults()
{
    const GameType type = currentGame();
    TabParts parts;
    if (!tabParts(type, parts))
        return;
    setFieldsToZero(parts.drawFields, parts.drawCount);
    if (parts.clearExtras)
        setFieldsToZero(parts.extraFields, parts.extraCount);
    if (parts.drawNumber)
        parts.drawNumber->value(0);
}

void Pellora::clearNumbers()
{
    const GameType type = currentGame();
    TabParts parts;
    if (tabParts(type, parts)) {
        *parts.batch = emptyBatch(*parts.format);
        parts.buffer->text("");
        startedAfresh(type);
    }
    numberOfGames->value(0);
}

void Pellora::updateNumberOfGames()
{
    LottoGame* games = game(currentGame());
    if (games && games->gameCount() > 0)
        numberOfGames->value(games->gameCount());
}

const TicketFormat* Pellora::tabFormat(GameType game) const
{
    return game >= TATTS && game <= SETFORLIFE ? m_tabFormat[game] : nullptr;
}

void Pellora::showTabFormat(GameType game)
{
    const TicketFormat* format = tabFormat(game);
    Fl_Choice* choice = game >= TATTS && game <= SETFORLIFE ? formatChoice[game] : nullptr;
    if (!format || !choice)
        return;
    const std::vector<const TicketFormat*> formats = formatsOfTabGame(game);
    for (std::size_t i = 0; i < formats.size(); ++i)
        if (formats[i] == format)
            choice->value(static_cast<int>(i));
    formatNumbers[game]->copy_label(format->numbersTaken().c_str());
    arrangeDrawFields(game, *format);
}

void Pellora::setTabFormat(GameType game, const TicketFormat& format)
{
    TabParts parts;
    if (!tabParts(game, parts) || format.family != game)
        return;
    if (parts.format != &format) {
        // The fields of both forms go to 0, the hidden ones included, so a
        // number of the other game never counts unseen.
        TabParts before = parts;
        m_tabFormat[game] = &format;
        tabParts(game, parts);
        setFieldsToZero(before.drawFields, std::max(before.drawCount, parts.drawCount));
        setFieldsToZero(before.extraFields, std::max(before.extraCount, parts.extraCount));
        parts.batch->reset();
        parts.buffer->text("");
        *parts.batch = emptyBatch(format);
        startedAfresh(game);
        buildForm(game);
    }
    showTabFormat(game);
}

void Pellora::tabFormatChosen(int tab)
{
    const GameType game = static_cast<GameType>(tab);
    const TicketFormat* current = tabFormat(game);
    Fl_Choice* choice = current ? formatChoice[game] : nullptr;
    if (!choice)
        return;
    const std::vector<const TicketFormat*> formats = formatsOfTabGame(game);
    const int chosen = choice->value();
    if (chosen < 0 || chosen >= static_cast<int>(formats.size()) || formats[chosen] == current)
        return;
    const TicketFormat& format = *formats[static_cast<std::size_t>(chosen)];
    // Games of one form cannot be played as another: asked first, so no
    // games are lost by a slip of the mouse.
    const int held = game == NO_GAME ? 0 : this->game(game)->gameCount();
    if (held > 0 &&
        askChoice("This tab holds " + std::to_string(held) + " " + current->title + (held == 1 ? " game" : " games") +
                      ", which " + format.title + " cannot play.\nClear them and play " + format.title + "?",
                  "Cancel", "Clear and change", nullptr, "Change the game played") != 1) {
        showTabFormat(game);
        return;
    }
    setTabFormat(game, format);
    if (held > 0 && currentGame() == game)
        numberOfGames->value(0);
}

void Pellora::showResultsManager()
{
    m_manager->m_window->show();
}

void Pellora::showTickets()
{
    m_tickets->show();
}

void Pellora::showMyTickets()
{
    m_myTickets->show();
}

void Pellora::showStatistics(int resultIndex)
{
    m_statistics->chooseGame(resultIndex);
    m_statistics->show();
}

void Pellora::showKeepWindow(const TicketFormat& format, const std::string& entries, const ResultsGame* results)
{
    m_myTickets->offerToKeep(format, entries, results);
}

void Pellora::keepGamesAsTicket()
{
    const GameType type = currentGame();
    TabParts parts;
    if (!tabParts(type, parts))
        return;
    try {
        Tickets tickets(*parts.format);
        tickets.addGames(**parts.batch);
        if (tickets.entryCount() == 0) {
            showMessage("This tab holds no games to keep.", "Keep These Games as My Ticket");
            return;
        }
        showKeepWindow(*parts.format, ticketText(tickets), nullptr);
    } catch (const PelloraException& error) {
        showError(error);
    }
}

void Pellora::toggleEnsurePowerball()
{
    m_ensurePowerball = !m_ensurePowerball;
}
