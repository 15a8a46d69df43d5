// "Generate Numbers" and "Check Numbers".
#include "app/Pellora.h"

#include "app/PelloraException.h"
#include "app/ShowError.h"
#include "games/LottostrikeGame.h"
#include "games/OzlottoGame.h"
#include "games/PowerballGame.h"
#include "games/SetforlifeGame.h"
#include "games/TattslottoGame.h"

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Value_Input.H>

#include <memory>
#include <string>
#include <vector>

namespace {

// The largest batch a player may generate (2 to the power 20).
constexpr unsigned kMostGames = 1048576;

std::vector<int> fieldValues(Fl_Value_Input* const* fields, int count)
{
    std::vector<int> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        values.push_back(fieldValue(fields[i]));
    return values;
}

}  // namespace

std::unique_ptr<LottoGame> Pellora::newBatch(GameType type, int count) const
{
    switch (type) {
    case TATTS: return std::make_unique<tattslottoGame>(count);
    case OZLOTTO: return std::make_unique<ozlottoGame>(count);
    case POWERBALL: return std::make_unique<powerballGame>(count, m_ensurePowerball);
    case LOTTOSTRIKE: return std::make_unique<lottostrikeGame>(count);
    case SETFORLIFE: return std::make_unique<setforlifeGame>(count);
    default: return nullptr;
    }
}

int Pellora::generateNumbers()
{
    try {
        const int count = fieldValue(numberOfGames);
        if (count == 0)
            throw PelloraException("How many games?",
                                   "Please enter the number of games you wish to generate numbers for.");
        // Taken as unsigned, a negative count is far above the limit too.
        if (static_cast<unsigned>(count) > kMostGames) {
            numberOfGames->value(0);
            throw PelloraException("Can't do more than a million or so games", " ");
        }

        const GameType type = currentGame();
        clearLotteryResults();
        std::unique_ptr<LottoGame>* slot = gameSlot(type);
        if (slot == nullptr)
            return 0;
        // The old batch and its text go before the new batch is made, so a
        // million games replacing a million games never sit in memory twice.
        slot->reset();
        gamesBuffer(type)->text("");
        *slot = newBatch(type, count);
        appendListing(type);
        return 0;
    } catch (const PelloraException& error) {
        showError(error);
        return -1;
    }
}

void Pellora::handDrawTo(GameType type, LottoGame& games)
{
    switch (type) {
    case TATTS: {
        games.setDrawNumbers(fieldValues(tattsDraw, 6));
        games.setSupplementaries(fieldValue(tattsSupp[0]), fieldValue(tattsSupp[1]));
        break;
    }
    case OZLOTTO: {
        games.setDrawNumbers(fieldValues(ozDraw, 7));
        games.setSupplementaries(fieldValue(ozSupp[0]), fieldValue(ozSupp[1]));
        break;
    }
    case POWERBALL: {
        const std::vector<int> n = fieldValues(powerballDraw, 6);
        static_cast<powerballGame&>(games).setPowerballDraw(n[0], n[1], n[2], n[3], n[4], n[5],
                                                            fieldValue(powerballDrawBall));
        break;
    }
    case LOTTOSTRIKE:
        games.setDrawNumbers(fieldValues(strikeDraw, 4));
        break;
    case SETFORLIFE:
        games.setDrawNumbers(fieldValues(setforlifeDraw, 8));
        games.setSupplementaries(fieldValue(setforlifeBonus[0]), fieldValue(setforlifeBonus[1]));
        break;
    default:
        break;
    }
}

void Pellora::checkNumbers()
{
    resultsBuffer->text("");
    try {
        const GameType type = currentGame();
        LottoGame* games = game(type);
        if (games == nullptr)
            throw PelloraException("Unknown game type", "Please report this error to the program's author");
        if (games->gameCount() == 0)
            throw PelloraException("No games to check.", " ");
        handDrawTo(type, *games);
        // A report of several megabytes goes into the buffer in one copy.
        const std::string report = games->check();
        resultsBuffer->append(report.c_str());
        resultsWindow->show();
    } catch (const PelloraException& error) {
        showError(error);
    }
}
