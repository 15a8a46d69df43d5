/*
 * Supplies the pixel places of a game tab, written out for five games and worked out from the
 * catalogue row for a further one. The lookup keeps them in one table by game type, adding a
 * computed layout on first request. A box left at zero width stands for a part the tab lacks.
 * Fields are placed in the same coordinates as the group around them, so moving a group means
 * moving its runs too.
 */
#include "ui/GameTabLayout.h"

#include <algorithm>
#include <map>

namespace {

// Colour indexes of the toolkit's default colour map.
constexpr Fl_Color kTeal = 14;
constexpr Fl_Color kYellow = 3;
constexpr Fl_Color kLightGrey = 29;

TabLayout tattsLayout()
{
    TabLayout l;
    l.colour = FL_DARK_CYAN;
    l.selection = kLightGrey;
    l.numbers = {20, 170, 280, 45};
    l.numberRuns = {{6, 45}};
    l.extras = {315, 170, 135, 45};
    l.extraRuns = {{2, 335}};
    l.display = {15, 250, 410, 355};
    l.displayResizes = false;
    l.formButton = {440, 235, 120, 60};
    l.padButton = {440, 305, 120, 60};
    l.buttonColour = kTeal;
    l.drawNumber = {460, 160, 60, 25};
    l.useDrawX = 455;
    l.useDrawY = 205;
    l.dayChoices = {525, 145, 145, 60};
    l.dayButtons = {{4, {530, 175, 135, 25}}, {0, {530, 145, 140, 30}}};
    l.formGroupWidth = 405;
    l.formOkX = 40;
    // All six lines are made before the heading. From y 70 and 30 apart, the sixth stands at 220,
    // above Close at 255.
    l.divisions = {505, 295, {25, 10, 470, 40}, 28, 15, 70, {400, 255, 95, 30}, 6, 0};
    return l;
}

TabLayout ozLayout()
{
    TabLayout l;
    l.colour = FL_DARK_GREEN;
    l.numbers = {20, 170, 335, 45};
    l.numberRuns = {{7, 45}};
    l.extras = {375, 170, 125, 45};
    l.extraRuns = {{2, 395}, {3, 380}};
    l.display = {15, 250, 410, 355};
    l.formButton = {440, 235, 120, 60};
    l.padButton = {440, 305, 120, 60};
    l.buttonColour = 10;
    l.drawNumber = {555, 155, 70, 25};
    l.useDrawX = 530;
    l.useDrawY = 180;
    l.divisions = {495, 355, {25, 10, 450, 40}, 28, 15, 70, {385, 295, 95, 30}, 7, 0};
    return l;
}

TabLayout powerballLayout()
{
    TabLayout l;
    l.colour = 187;
    // Taller than the other tabs: with its bottom on the tab bar's bottom
    // edge the toolkit draws the tabs along the top.
    l.height = 585;
    // The group ends at x 280. Seven fields of the default step and width would need 275 of its
    // 260 pixels; the narrower run ends at 23 + 6 * 36 + 32 = 271.
    l.numbers = {20, 170, 260, 45};
    // Seven numbers: narrower fields, closer together, in the same group.
    l.numberRuns = {{6, 35}, {7, 23, 36, 32}};
    l.extras = {300, 170, 90, 55};
    l.extrasY = 175;
    l.extrasH = 45;
    l.extraRuns = {{1, 320, 0, 50}};
    l.display = {15, 250, 410, 355};
    l.formButton = {440, 235, 120, 60};
    l.buttonColour = 12;
    l.ensurePowerball = {400, 145, 185, 60};
    l.drawNumber = {395, 200, 120, 25};
    l.useDrawX = 515;
    l.useDrawY = 200;
    l.useDrawBeforeNumber = true;
    l.formGroupWidth = 405;
    l.divisions = {480, 405, {0, 0, 480, 40}, 28, 25, 80, {190, 340, 95, 30}, 0, 0};
    return l;
}

TabLayout strikeLayout()
{
    TabLayout l;
    l.colour = 11;
    l.selection = kLightGrey;
    l.numbers = {20, 165, 215, 50};
    l.fieldsY = 175;
    l.numberRuns = {{4, 45}};
    l.lastFieldWidth = 40;
    l.display = {15, 250, 410, 355};
    l.formButton = {440, 235, 120, 60};
    l.buttonColour = kYellow;
    l.resizableTab = true;
    l.divisions = {490, 240, {25, 10, 445, 40}, 28, 15, 70, {360, 190, 95, 35}, 4, 0};
    return l;
}

TabLayout setForLifeLayout()
{
    TabLayout l;
    l.colour = FL_CYAN;
    l.numbers = {5, 170, 345, 45};
    l.numberRuns = {{8, 20}};
    l.extras = {355, 170, 135, 45};
    l.extraRuns = {{2, 375}};
    l.display = {15, 250, 485, 355};
    l.formButton = {510, 235, 120, 60};
    l.padButton = {510, 300, 120, 60};
    l.buttonColour = 219;
    l.drawNumber = {510, 160, 140, 25};
    l.useDrawX = 510;
    l.useDrawY = 185;
    l.useDrawBeforeNumber = true;
    l.choiceX = 510;
    l.formGroupWidth = 405;
    l.divisions = {495, 375, {0, 0, 495, 40}, 28, 15, 70, {165, 325, 95, 30}, 7, 0};
    return l;
}

// A tab the five do not cover, laid out as the Oz Lotto tab is: the
// winning numbers' fields, then the extra numbers', in a row along the top,
// the games below them and the buttons to their right.
TabLayout layoutByRule(const TabGame& tab)
{
    // Takes the largest draw among the tab's games, so the row has room for whichever is played. A
    // Powerball counts as one extra number.
    int numbers = 0;
    int extras = 0;
    bool powerball = false;
    for (const TicketFormat* format : formatsOfTabGame(tab.game)) {
        numbers = std::max(numbers, format->drawSize);
        extras = std::max(extras, format->hasPowerball() ? 1 : format->supplementaries);
        powerball = powerball || format->hasPowerball();
    }
    TabLayout l = ozLayout();
    l.colour = FL_DARK_CYAN;
    // For six numbers the group is 265 wide and ends at 285, the last field ends at 275, and the
    // extras start at 305.
    l.numbers = {20, 170, 40 * numbers + 25, 45};
    l.numberRuns = {{numbers, 40, 40, 35}};
    const int extrasX = l.numbers.x + l.numbers.w + 20;
    if (powerball) {
        l.extras = {extrasX, 170, 90, 55};
        l.extrasY = 175;
        l.extrasH = 45;
        l.extraRuns = {{1, extrasX + 20, 0, 50}};
        l.padButton = {};
    } else {
        // Two extras after six numbers give a group from 305 to 410 with fields at 325 and 365.
        // With none the box is empty, yet one run of count 0 remains, so runFor still has a first
        // run to return.
        l.extras = extras > 0 ? TabBox{extrasX, 170, 40 * extras + 25, 45} : TabBox{};
        l.extraRuns = {{extras, extrasX + 20}};
    }
    if (tab.results().empty())
        l.drawNumber = {};
    if (!tab.numberPad)
        l.padButton = {};
    l.divisions = todaysDivisionsLayout(static_cast<int>(tab.divisionLines.size()));
    return l;
}

}  // namespace

// `runs` must hold at least one run, since front() answers for a count that has no exact match.
const FieldRun& TabLayout::runFor(const std::vector<FieldRun>& runs, int count)
{
    for (const FieldRun& run : runs)
        if (run.count == count)
            return run;
    return runs.front();
}

// The reference stays valid while other layouts are added, because a std::map does not move its
// elements. The key is the game alone: a computed layout is not worked out again if the row's
// lines or results change.
const TabLayout& tabLayout(const TabGame& tab)
{
    static std::map<GameType, TabLayout> layouts = {
        {TATTS, tattsLayout()},     {OZLOTTO, ozLayout()},           {POWERBALL, powerballLayout()},
        {LOTTOSTRIKE, strikeLayout()}, {SETFORLIFE, setForLifeLayout()},
    };
    auto found = layouts.find(tab.game);
    if (found == layouts.end())
        found = layouts.emplace(tab.game, layoutByRule(tab)).first;
    return found->second;
}

// Seven lines give a height of 70 + 210 + 50 = 330, with the last line at y 240 and Close at 285.
// The heading is made first and Close after all the lines.
DivisionsLayout todaysDivisionsLayout(int lines)
{
    DivisionsLayout l;
    l.h = 70 + 30 * lines + 50;
    l.heading = {0, 0, 505, 40};
    l.headingSize = 24;
    l.firstLineY = 60;
    l.close = {205, l.h - 45, 95, 30};
    l.linesBeforeClose = lines;
    return l;
}
