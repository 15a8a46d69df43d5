// "Generate Numbers" and "Check Numbers".
#include "app/Pellora.h"

#include "base/PelloraException.h"
#include "app/ShowError.h"
#include "games/Batches.h"

#include <FL/Fl_Box.H>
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

std::vector<int> Pellora::drawFieldValues(const TabParts& parts) const
{
    std::vector<int> values = fieldValues(parts.drawFields, parts.drawCount);
    if (parts.extraFields) {
        const std::vector<int> extras = fieldValues(parts.extraFields, parts.extraCount);
        values.insert(values.end(), extras.begin(), extras.end());
    }
    return values;
}

std::string Pellora::describeCheckedDraw(GameType type)
{
    TabParts parts;
    if (!tabParts(type, parts))
        return std::string();
    const std::vector<int> values = drawFieldValues(parts);
    const UsedDraw& used = m_usedDraw[type];
    const std::string name = !used.name.empty() && used.values == values ? used.name : "Typed draw";
    const auto split = values.begin() + parts.drawCount;
    return name + ": " +
           parts.format->describeDraw(std::vector<int>(values.begin(), split), std::vector<int>(split, values.end()));
}

void Pellora::checkNumbers()
{
    resultsBuffer->text("");
    m_checkedDraw.clear();
    if (checkedDrawLine)
        checkedDrawLine->copy_label("");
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
        m_checkedDraw = describeCheckedDraw(type);
        if (checkedDrawLine)
            checkedDrawLine->copy_label(m_checkedDraw.c_str());
        resultsBuffer->append(report.c_str());
        resultsWindow->show();
    } catch (const PelloraException& error) {
        showError(error);
    }
}
