// "Use Draw Results": a stored draw and its prizes for a tab.
#include "app/Pellora.h"

#include "base/PelloraException.h"
#include "app/ShowError.h"
#include "games/Catalogue.h"
#include "games/LottoGame.h"
#include "history/DrawHistory.h"
#include "history/Freshness.h"
#include "ui/Dialogs.h"

#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Value_Input.H>

#include <string>
#include <vector>

namespace {

constexpr int mondayWednesdayTatts = 4;

// Writes values[first..first + count) into the fields; a value the stored
// line lacks shows as 0.
void fillFields(Fl_Value_Input* const* fields, int count, const std::vector<int>& values, int first = 0)
{
    for (int i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(first) + static_cast<std::size_t>(i);
        fields[i]->value(at < values.size() ? values[at] : 0);
    }
}

}  // namespace

void Pellora::useDrawResults(int resultIndex)
{
    const ResultsGame* results = resultsGame(resultIndex);
    if (!results)
        return;
    // The Tattslotto tab takes the Monday/Wednesday results when that draw
    // day is chosen.
    if (results->tab() == TATTS && monWedButton && monWedButton->value())
        results = resultsGame(mondayWednesdayTatts);
    const int index = results->resultIndex;
    TabParts parts;
    if (!tabParts(results->tab(), parts))
        return;

    int drawNumber = fieldValue(parts.drawNumber);
    if (drawNumber == 0) {
        drawNumber = m_history->latestDrawNumber(index);
        parts.drawNumber->value(drawNumber);
    }

    const std::vector<int> balls = m_history->balls(index, drawNumber);
    if (balls.empty()) {
        showMessage("There are no results available for draw " + std::to_string(drawNumber) +
                        ".  Try downloading the latest results and trying again.",
                    "Invalid draw.");
        return;
    }
    // The tab plays a game the draw's era checks: an empty tab playing
    // another changes to the era's own; a tab holding games of another form
    // refuses the draw whole rather than check them by rules they were not
    // played under.
    const DrawEra& era = results->eraOf(drawNumber);
    if (era.format && !era.checks(*parts.format) && era.format->family == results->tab() &&
        (*parts.batch)->gameCount() == 0) {
        setTabFormat(results->tab(), *era.format);
        tabParts(results->tab(), parts);
    }
    try {
        (*parts.batch)->useEra(*results, era, drawNumber);
    } catch (const PelloraException& error) {
        refuseDrawOfAnotherEra(error, era.format != nullptr);
        return;
    }
    (*parts.batch)->setPrizes(m_history->dividends(index, drawNumber));

    fillFields(parts.drawFields, parts.drawCount, balls);
    if (parts.format->hasPowerball())
        fillFields(parts.extraFields, 1, balls, parts.drawCount);
    else
        fillFields(parts.extraFields, parts.extraCount, m_history->supplementaries(index, drawNumber));

    // Remembered so that the report names the draw while the fields hold it.
    const std::string date = dateWithWeekday(m_history->drawDate(index, drawNumber));
    m_usedDraw[results->tab()] = {"Draw " + std::to_string(drawNumber) + (date.empty() ? "" : ", " + date),
                                  drawFieldValues(parts)};
}

void Pellora::refuseDrawOfAnotherEra(const PelloraException& reason, bool ticketsCanCheck)
{
    const std::string text = std::string(reason.what()) + "\n\n" + reason.detail();
    if (!ticketsCanCheck) {
        showError(reason);
        return;
    }
    const std::string offer = "\n\nClear Numbers, or choose the game this draw played under, to check games "
                              "of its own form here; the Tickets window checks games of every form against "
                              "the draws they fit.";
    if (askChoice(text + offer, "Close", "Open Tickets", nullptr, "Another form of the game") == 1)
        showTickets();
}
