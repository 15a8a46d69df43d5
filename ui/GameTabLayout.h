#pragma once

// Where the widgets of each game tab of the main window stand, in pixels,
// with the colours they are drawn in, and where those of the tab's entry
// form and of its table of divisions stand. What the widgets say and which
// of them a tab has come from the tab's catalogue row (games/Catalogue.h);
// this is only their place. The five tabs keep the places they always had;
// a tab the catalogue gains later is laid out by rule.

#include "games/Catalogue.h"
#include "games/GameType.h"

#include <FL/Enumerations.H>

#include <vector>

struct TabBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool any() const { return w > 0; }
};

// A row of draw fields for a draw of `count` numbers: from `x`, `step`
// apart, each `w` wide.
struct FieldRun {
    int count = 0;
    int x = 0;
    int step = 40;
    int w = 35;
};

// Where the parts of a table of winning divisions stand. Its parts are made
// in this order: `linesBeforeHeading` lines, the heading, then
// `linesBeforeClose` more lines, the Close button, the other lines.
struct DivisionsLayout {
    int w = 505, h = 0;
    TabBox heading;
    int headingSize = 28;
    int lineX = 15;
    int firstLineY = 70;  // the lines stand 30 apart
    TabBox close;
    int linesBeforeHeading = 0;
    int linesBeforeClose = 0;
};

struct TabLayout {
    // The tab: its colours and height (its top and width are every tab's).
    Fl_Color colour = FL_BACKGROUND_COLOR;
    Fl_Color selection = FL_BACKGROUND_COLOR;
    int height = 475;
    // The winning numbers: the framed group and its row of fields, laid out
    // by the run for the draw's count, else by the first run.
    TabBox numbers;
    int fieldsY = 180;
    std::vector<FieldRun> numberRuns;
    int lastFieldWidth = 0;  // the last field of the first run, when it is wider
    // The extra numbers: supplementaries, bonus numbers or the Powerball.
    TabBox extras;
    int extrasY = 180;
    int extrasH = 30;
    std::vector<FieldRun> extraRuns;
    // The games, and the buttons that type them in.
    TabBox display;
    bool displayResizes = true;  // the tab's resizable widget
    TabBox formButton;
    TabBox padButton;
    Fl_Color buttonColour = FL_BACKGROUND_COLOR;
    TabBox ensurePowerball;
    // "Use Draw Results" (140 x 25) and the draw number it takes.
    TabBox drawNumber;
    int useDrawX = 0, useDrawY = 0;
    bool useDrawBeforeNumber = false;
    // The choice of the lottery whose draw it takes, one button for each, in
    // the order they are made.
    TabBox dayChoices;
    struct DayButton {
        int resultIndex;
        TabBox box;
    };
    std::vector<DayButton> dayButtons;
    // The choice of the game played, where the tab plays more than one.
    int choiceX = 440, choiceY = 395;
    bool resizableTab = false;  // the tab bar's resizable child
    // Its entry form: the grid's group and the "OK" button.
    int formGroupWidth = 410;
    int formOkX = 25;
    DivisionsLayout divisions;

    // The run that lays out a row of `count` fields.
    static const FieldRun& runFor(const std::vector<FieldRun>& runs, int count);
};

// The layout of the tab of `tab`.
const TabLayout& tabLayout(const TabGame& tab);

// The layout of a table of today's divisions of `lines` lines.
DivisionsLayout todaysDivisionsLayout(int lines);
