#include "app/Pellora.h"

#include "app/PelloraException.h"
#include "app/ShowError.h"
#include "games/LottostrikeGame.h"
#include "games/OzlottoGame.h"
#include "games/PowerballGame.h"
#include "games/SetforlifeGame.h"
#include "games/TattslottoGame.h"
#include "history/DrawHistory.h"
#include "history/DrawHistoryManager.h"

#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>

#include <climits>
#include <cmath>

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
    : m_history(history), m_dataFolder(dataFolder)
{
    tattsBuffer = newDisplayBuffer();
    ozBuffer = newDisplayBuffer();
    powerballBuffer = newDisplayBuffer();
    strikeBuffer = newDisplayBuffer();
    licenseBuffer = newDisplayBuffer();
    resultsBuffer = newDisplayBuffer();
    setforlifeBuffer = newDisplayBuffer();

    m_tattsGame = std::make_unique<tattslottoGame>();
    m_ozlottoGame = std::make_unique<ozlottoGame>();
    m_powerballGame = std::make_unique<powerballGame>();
    m_lottostrikeGame = std::make_unique<lottostrikeGame>();
    m_setforlifeGame = std::make_unique<setforlifeGame>();

    m_manager = std::make_unique<DrawHistoryManager>(m_history.get(), m_dataFolder);
    historyManager = m_manager.get();
    m_manager->makeWindow();
    m_manager->refreshLatest();
}

Pellora::~Pellora()
{
    // The displays refer to the buffers, so the windows go first.
    destroyWindows();
    historyManager = nullptr;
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
    mainWindow->show();
    buildOzLottoForm();
    buildTattslottoForm();
    buildPowerballForm();
    buildLottoStrikeForm();
    buildSetForLifeForm();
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
    if (game >= TATTS && game <= SETFORLIFE && gameTabs)
        gameTabs->value(tabs[game]);
}

std::unique_ptr<LottoGame>* Pellora::gameSlot(GameType game)
{
    switch (game) {
    case TATTS: return &m_tattsGame;
    case OZLOTTO: return &m_ozlottoGame;
    case POWERBALL: return &m_powerballGame;
    case LOTTOSTRIKE: return &m_lottostrikeGame;
    case SETFORLIFE: return &m_setforlifeGame;
    default: return nullptr;
    }
}

LottoGame* Pellora::game(GameType game)
{
    auto* slot = gameSlot(game);
    return slot ? slot->get() : nullptr;
}

Fl_Text_Buffer* Pellora::gamesBuffer(GameType game)
{
    switch (game) {
    case TATTS: return tattsBuffer;
    case OZLOTTO: return ozBuffer;
    case POWERBALL: return powerballBuffer;
    case LOTTOSTRIKE: return strikeBuffer;
    case SETFORLIFE: return setforlifeBuffer;
    default: return nullptr;
    }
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
    switch (currentGame()) {
    case TATTS:
        setFieldsToZero(tattsDraw, 6);
        setFieldsToZero(tattsSupp, 2);
        tattsDrawNumber->value(0);
        break;
    case OZLOTTO:
        setFieldsToZero(ozDraw, 7);
        setFieldsToZero(ozSupp, 2);
        ozDrawNumber->value(0);
        break;
    case POWERBALL:
        setFieldsToZero(powerballDraw, 6);
        powerballDrawBall->value(0);
        powerballDrawNumber->value(0);
        break;
    case LOTTOSTRIKE:
        setFieldsToZero(strikeDraw, 4);
        break;
    case SETFORLIFE:
        // The bonus numbers are kept.
        setFieldsToZero(setforlifeDraw, 8);
        setforlifeDrawNumber->value(0);
        break;
    default:
        break;
    }
}

void Pellora::clearNumbers()
{
    const GameType type = currentGame();
    switch (type) {
    case TATTS: m_tattsGame = std::make_unique<tattslottoGame>(); break;
    case OZLOTTO: m_ozlottoGame = std::make_unique<ozlottoGame>(); break;
    case POWERBALL: m_powerballGame = std::make_unique<powerballGame>(); break;
    case LOTTOSTRIKE: m_lottostrikeGame = std::make_unique<lottostrikeGame>(); break;
    case SETFORLIFE: m_setforlifeGame = std::make_unique<setforlifeGame>(); break;
    default: break;
    }
    if (Fl_Text_Buffer* buffer = gamesBuffer(type))
        buffer->text("");
    numberOfGames->value(0);
}

void Pellora::updateNumberOfGames()
{
    LottoGame* games = game(currentGame());
    if (games && games->gameCount() > 0)
        numberOfGames->value(games->gameCount());
}

void Pellora::toggleEnsurePowerball()
{
    m_ensurePowerball = !m_ensurePowerball;
}
