/*
 * Counts how often numbers were drawn for one game over one period and shows the result as a
 * summary line, a chart and a table. Choosing a game refills the periods and picks the last one;
 * choosing a period leads to refresh(), which does the counting. The menu positions are the shared
 * state: they index the list of games and m_periods, so menus and lists must be filled in the same
 * order.
 */
#include "app/StatisticsController.h"

#include "base/PrintableText.h"
#include "history/DrawHistory.h"
#include "ui/NumberChart.h"
#include "ui/NumberTable.h"
#include "ui/WindowParts.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>

#include <string>
#include <utility>

namespace {

// What the table heads the second count with, in a narrow column.
const char* extraHeading(const DrawEra& era)
{
    if (era.hasPowerball())
        return "Powerball";
    return era.bonusNumbers ? "Bonus" : "Supp.";
}

// Counted in place of the stored draws when the file belongs to another game.
const std::vector<DrawRecord> noRecords;

// The line above the chart: what was counted, or why nothing was.
std::string summaryText(const ResultsGame& game, const NumberStatistics& s, const Outcome& ofGame)
{
    // Tested first, because a file of another game also gives zero draws and would otherwise be
    // reported as having none stored.
    if (!ofGame.ok())
        return "Nothing counted: the stored results are not of this game. " + ofGame.reason() + ".";
    std::string summary;
    if (s.draws == 0)
        summary = std::string("No ") + game.title + " draws of these rules are stored.";
    else
        summary = groupedPlural(s.draws, "draw", "draws") + " counted, from draw " + std::to_string(s.firstDraw) +
                  " (" + s.firstDate.toString() + ") to draw " + std::to_string(s.lastDraw) + " (" +
                  s.lastDate.toString() + ").";
    // Added even when no draw was counted, so a period with only incomplete draws explains its
    // zero.
    if (s.incomplete > 0)
        summary += " Left out: " + groupedPlural(s.incomplete, "draw", "draws") +
                   " whose numbers the results file does not hold completely.";
    return summary + " These counts describe past draws only: every draw is made afresh, and no number is more "
                     "likely to come out because of them.";
}

}  // namespace

StatisticsController::StatisticsController(const DrawHistory* history) : m_history(history)
{
    // The window comes first, as the loop and chooseGame() use its widgets.
    makeWindow();
    for (const ResultsGame& game : resultsGames())
        m_gameChoice->add(menuLabel(game.title).c_str());
    chooseGame(0);
}

StatisticsController::~StatisticsController()
{
    delete m_window;
}

void StatisticsController::gameChosen()
{
    chooseGame(m_gameChoice->value());
}

void StatisticsController::periodChosen()
{
    choosePeriod(m_periodChoice->value());
}

const ResultsGame& StatisticsController::chosenGame() const
{
    // With nothing picked the menu gives -1, which is no game, and the first game stands in.
    const ResultsGame* game = resultsGame(m_gameChoice->value());
    return game ? *game : resultsGames().front();
}

void StatisticsController::show()
{
    refresh();
    m_window->show();
}

void StatisticsController::chooseGame(int resultIndex)
{
    if (!resultsGame(resultIndex))
        return;
    // The order matters: fillPeriods() reads the game from this menu, and choosePeriod() needs the
    // new periods. Four periods select index 3; none gives -1, which choosePeriod() ignores.
    m_gameChoice->value(resultIndex);
    fillPeriods();
    choosePeriod(static_cast<int>(m_periods.size()) - 1);
}

void StatisticsController::fillPeriods()
{
    m_periods = drawPeriods(chosenGame());
    m_periodChoice->clear();
    for (const DrawPeriod& period : m_periods)
        m_periodChoice->add(menuLabel(period.title).c_str());
}

void StatisticsController::choosePeriod(int period)
{
    if (period < 0 || period >= static_cast<int>(m_periods.size()))
        return;
    m_periodChoice->value(period);
    refresh();
}

void StatisticsController::refresh()
{
    // The menu may have no valid choice, and then the display stays as it was.
    const int chosen = m_periodChoice->value();
    if (chosen < 0 || chosen >= static_cast<int>(m_periods.size()))
        return;
    const ResultsGame& game = chosenGame();
    const DrawPeriod& period = m_periods[static_cast<std::size_t>(chosen)];
    // Another game's draws are not counted as this game's.
    const Outcome ofGame = m_history->storedFileOfGame(game.resultIndex);
    // Counted anew from the store on each call, so newly stored draws show after a refresh.
    m_statistics = numberStatistics(game, period, ofGame.ok() ? m_history->records(game.resultIndex) : noRecords);

    const std::string summary = summaryText(game, m_statistics, ofGame);
    // The summary is a local string, so the label must copy it.
    m_summary->copy_label(summary.c_str());
    m_window->redraw();

    const DrawEra& era = *period.era;
    // A copy, so m_statistics keeps its own counts; the chart uses it first because the table then
    // takes it over by move.
    std::vector<NumberCount> counts = m_statistics.numbers;
    m_chart->setCounts(counts, extraName(era));
    m_table->setCounts(std::move(counts), extraHeading(era));
}
