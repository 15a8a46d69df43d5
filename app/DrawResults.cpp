// "Use Draw Results": a stored draw and its prizes for a tab.
#include "app/Pellora.h"

#include "games/LottoGame.h"
#include "history/DrawHistory.h"
#include "ui/Dialogs.h"

#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Value_Input.H>

#include <string>
#include <vector>

namespace {

constexpr int saturdayTatts = 0;
constexpr int mondayWednesdayTatts = 4;

// Writes values[0..count) into the fields; a value the stored line lacks
// shows as 0.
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
    // Where the stored draw goes on each tab. The Tattslotto tab takes the
    // Monday/Wednesday results when that draw day is chosen.
    struct Target {
        Fl_Value_Input* drawNumber;
        Fl_Value_Input* const* numbers;
        int numberCount;
        Fl_Value_Input* powerball;  // Powerball only
        Fl_Value_Input* const* supplementaries;  // none for Powerball
        LottoGame* games;
    };
    Target target{};
    switch (resultIndex) {
    case saturdayTatts:
    case mondayWednesdayTatts:
        if (resultIndex == saturdayTatts && monWedButton && monWedButton->value())
            resultIndex = mondayWednesdayTatts;
        target = {tattsDrawNumber, tattsDraw, 6, nullptr, tattsSupp, m_tattsGame.get()};
        break;
    case 1:
        target = {ozDrawNumber, ozDraw, 7, nullptr, ozSupp, m_ozlottoGame.get()};
        break;
    case 2:
        target = {powerballDrawNumber, powerballDraw, 6, powerballDrawBall, nullptr, m_powerballGame.get()};
        break;
    case 3:
        target = {setforlifeDrawNumber, setforlifeDraw, 8, nullptr, setforlifeBonus, m_setforlifeGame.get()};
        break;
    default:
        return;
    }

    int drawNumber = fieldValue(target.drawNumber);
    if (drawNumber == 0) {
        drawNumber = m_history->latestDrawNumber(resultIndex);
        target.drawNumber->value(drawNumber);
    }

    const std::vector<int> balls = m_history->balls(resultIndex, drawNumber);
    if (balls.empty()) {
        showMessage("There are no results available for draw " + std::to_string(drawNumber) +
                        ".  Try downloading the latest results and trying again.",
                    "Invalid draw.");
        return;
    }
    const std::vector<int> supplementaries = m_history->supplementaries(resultIndex, drawNumber);
    target.games->setPrizes(m_history->dividends(resultIndex, drawNumber));

    fillFields(target.numbers, target.numberCount, balls);
    if (target.powerball)
        fillFields(&target.powerball, 1, balls, target.numberCount);
    if (target.supplementaries)
        fillFields(target.supplementaries, 2, supplementaries);
}
