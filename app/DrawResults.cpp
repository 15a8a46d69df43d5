// "Use Draw Results": a stored draw and its prizes for a tab.
#include "app/Pellora.h"

#include "app/ControllerHelpers.h"
#include "app/ShowError.h"
#include "base/PelloraException.h"
#include "games/Catalogue.h"
#include "games/LottoGame.h"
#include "history/DrawHistory.h"
#include "history/Freshness.h"
#include "ui/Dialogs.h"
#include "ui/GameTabWidgets.h"

#include <FL/Fl_Value_Input.H>

#include <string>
#include <vector>

void Pellora::useDrawResults(int resultIndex)
{
    const ResultsGame* results = resultsGame(resultIndex);
    GameTab* tab = results ? tabOf(results->tab()) : nullptr;
    if (!tab || !tab->widgets() || !tab->widgets()->drawNumber)
        return;
    // A tab whose games more than one lottery's draws check takes the draws
    // its choice names (the Tattslotto tab: Saturday, or Monday and
    // Wednesday).
    results = tab->chosenResults(results);
    const int index = results->resultIndex;
    Fl_Value_Input* drawNumberField = tab->widgets()->drawNumber;

    int drawNumber = fieldValue(drawNumberField);
    if (drawNumber == 0) {
        drawNumber = m_history->latestDrawNumber(index);
        drawNumberField->value(drawNumber);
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
    if (era.format && !era.checks(tab->format()) && era.format->family == tab->game() &&
        tab->batch().gameCount() == 0)
        setTabFormat(tab->game(), *era.format);
    try {
        tab->batch().useEra(*results, era, drawNumber);
    } catch (const PelloraException& error) {
        refuseDrawOfAnotherEra(error, era.format != nullptr);
        return;
    }
    tab->batch().setPrizes(m_history->dividends(index, drawNumber));

    // Remembered so that the report names the draw while the fields hold it.
    const std::string date = dateWithWeekday(m_history->drawDate(index, drawNumber));
    tab->fillDraw(balls, m_history->supplementaries(index, drawNumber),
                  "Draw " + std::to_string(drawNumber) + (date.empty() ? "" : ", " + date));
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
        opener->showTickets();
}
