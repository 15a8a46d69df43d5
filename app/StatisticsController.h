#pragma once

#include "history/NumberStatistics.h"
#include "ui/StatisticsWindow.h"

#include <vector>

class DrawHistory;
struct ResultsGame;

// The "Number Statistics" window's work: the chosen lottery's stored draws
// of one run of rules (drawPeriods), counted number by number and shown as
// the chart and the table. It describes the past and nothing else.
//
// The window is built by the constructor, hidden; show() counts the draws
// afresh and shows it.
class StatisticsController : public StatisticsWindow {
public:
    // `history` is not owned and must outlive the controller.
    explicit StatisticsController(const DrawHistory* history);
    ~StatisticsController() override;
    StatisticsController(const StatisticsController&) = delete;
    StatisticsController& operator=(const StatisticsController&) = delete;

    void show();
    // A lottery by result index, and its latest run of rules.
    void chooseGame(int resultIndex);
    // A run of the chosen lottery's rules, by its place in drawPeriods().
    void choosePeriod(int period);
    // Counts the chosen draws again and shows them.
    void refresh();

    void gameChosen() override;
    void periodChosen() override;

    const NumberStatistics& statistics() const { return m_statistics; }

private:
    void fillPeriods();
    const ResultsGame& chosenGame() const;

    const DrawHistory* m_history;
    std::vector<DrawPeriod> m_periods;
    NumberStatistics m_statistics;
};
