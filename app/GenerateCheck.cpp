// "Generate Numbers" and "Check Numbers".
#include "app/Pellora.h"

#include "app/PelloraException.h"
#include "app/ShowError.h"
#include "games/Batches.h"

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Value_Input.H>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<int> fieldValues(Fl_Value_Input* const* fields, int count)
{
    std::vector<int> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        values.push_back(fieldValue(fields[i]));
    return values;
}

}  // namespace

int Pellora::generateNumbers()
{
    try {
        const int count = fieldValue(numberOfGames);
        requireGameCount(count, [this] { numberOfGames->value(0); });

        const GameType type = currentGame();
        clearLotteryResults();
        TabParts parts;
        if (!tabParts(type, parts))
            return 0;
        // The old batch and its text go before the new batch is made, so a
        // million games replacing a million games never sit in memory twice.
        parts.batch->reset();
        parts.buffer->text("");
        *parts.batch = generateBatch(*parts.format, count, m_ensurePowerball);
        startedAfresh(type);
        appendListing(type);
        return 0;
    } catch (const PelloraException& error) {
        showError(error);
        return -1;
    }
}

void Pellora::handDrawTo(GameType type, LottoGame& games)
{
    TabParts parts;
    if (!tabParts(type, parts))
        return;
    games.setDraw(fieldValues(parts.drawFields, parts.drawCount), fieldValues(parts.extraFields, parts.extraCount));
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
