// The game tabs of the main window, their entry forms and the tables of
// winning divisions: each made by one builder from its catalogue row
// (games/Catalogue.h) and its layout (ui/GameTabLayout.h).
#include "ui/UserInterface.h"

#include "games/Catalogue.h"
#include "ui/GameTabLayout.h"
#include "ui/WindowParts.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Value_Input.H>

#include <algorithm>
#include <string>

namespace {

// Colour indexes of the toolkit's default colour map that the tabs use.
constexpr Fl_Color kTeal = 14;
constexpr Fl_Color kBlue = 4;
constexpr Fl_Color kYellow = 3;
constexpr Fl_Color kCyan = 6;
constexpr Fl_Color kNumberField = 58;
constexpr Fl_Color kExtraField = 59;
// Holds the same index as kCyan, so remapping entry 6 in the colour map changes both this group's
// background and the Powerball field's text.
constexpr Fl_Color kNumberGroup = 6;
constexpr Fl_Color kExtraGroup = 222;

// For the widgets whose purpose their label does not tell.
const char* const kDrawNumberTip = "Draw number to fetch with Use Draw Results; 0 = the latest draw";
const char* const kUseDrawTip = "Fill in this draw's numbers and its prizes from the downloaded results";
const char* const kDrawDayTip = "The draw Use Draw Results takes: Saturday Lotto, or Monday and Wednesday Lotto";
const char* const kEnsurePowerballTip =
    "When generating, give every run of as many games as there are Powerballs (20 today, 45 for the Classic "
    "game) every Powerball once, so such a run is sure to hold the one drawn";
const char* const kOrderedDrawTip = "A number of the draw: the four in the order they were drawn";
const char* const kDrawTip = "A winning number of the draw that Check Numbers checks against";
const char* const kSuppTip = "A supplementary number of the draw";
const char* const kBonusTip = "A bonus number of the draw";
const char* const kPowerballTip = "The Powerball of the draw";
const char* const kGamesTip = "This tab's games: generated, entered or opened";
const char* const kFormOkTip = "Add every filled row to the tab's games";
const char* const kFormatTip =
    "The game this tab plays: as it is drawn today, or as it was drawn before. Generate, the forms, the pad, "
    "Check, Save and Open follow it";

// ---- callbacks: each finds the UserInterface through its window ----------------

// The widget's user value is the tab's game.
void cbShowNumberForm(Fl_Widget* w, void* game)
{
    // The callback only holds the clicked widget, so the object is looked up through its window;
    // when the lookup yields null the click does nothing.
    if (auto* ui = ownerOf<UserInterface>(w))
        ui->showNumberForm(userValueOf(game));
}

// Takes no game value: one pad window serves all the tabs, so the button does not say which tab it
// sits on.
void cbShowNumberPad(Fl_Widget* w, void*)
{
    if (auto* ui = ownerOf<UserInterface>(w))
        ui->showNumberPad();
}

// The widget's user value is the result index.
void cbUseDrawResults(Fl_Widget* w, void* resultIndex)
{
    if (auto* ui = ownerOf<UserInterface>(w))
        ui->useDrawResults(userValueOf(resultIndex));
}

void cbToggleEnsurePowerball(Fl_Widget* w, void*)
{
    if (auto* ui = ownerOf<UserInterface>(w))
        ui->toggleEnsurePowerball();
}

// The choice's user value is the tab's game.
void cbFormatChosen(Fl_Widget* w, void* game)
{
    if (auto* ui = ownerOf<UserInterface>(w))
        ui->tabFormatChosen(userValueOf(game));
}

// The "OK" of a form; its user value is the tab's game.
void cbEnterForm(Fl_Widget* w, void* game)
{
    if (auto* ui = ownerOf<UserInterface>(w))
        ui->enterNumberForm(userValueOf(game));
}

// The menu item's user value is the table's (see showDivisions).
void cbShowDivisions(Fl_Widget* w, void* table)
{
    if (auto* ui = ownerOf<UserInterface>(w))
        ui->showDivisions(userValueOf(table));
}

// ---- recurring widget looks --------------------------------------------------

Fl_Group* beginTab(const char* label, const TabLayout& layout)
{
    // Constructing an Fl_Group makes it the current group, so every widget created afterwards
    // becomes its child until end() is called. The caller must make that call. The label is kept
    // as a pointer, so its text must outlive the tab.
    auto* tab = new Fl_Group(0, 145, 670, layout.height, label);
    tab->box(FL_DOWN_BOX);
    tab->color(layout.colour);
    tab->selection_color(layout.selection);
    tab->labeltype(FL_EMBOSSED_LABEL);
    return tab;
}

// The framed group that holds a row of draw fields, titled above.
Fl_Group* beginFieldGroup(const TabBox& box, const char* label, Fl_Color colour)
{
    // Also becomes the current group. The caller ends it once the row of fields is made, otherwise
    // the next widgets of the tab would land inside this frame.
    auto* group = new Fl_Group(box.x, box.y, box.w, box.h, label);
    group->box(FL_PLASTIC_DOWN_BOX);
    group->color(colour);
    group->labelsize(16);
    return group;
}

// A draw field of the winning numbers.
Fl_Value_Input* makeNumberField(int x, int y, int w, int h, const char* tip)
{
    auto* field = new Fl_Value_Input(x, y, w, h);
    field->color(kNumberField);
    field->textsize(16);
    field->textcolor(kYellow);
    // tooltip() stores the pointer without copying the text, which is why the tips passed here are
    // constants that live as long as the program.
    field->tooltip(tip);
    return field;
}

// A draw field of the supplementaries or bonus numbers.
Fl_Value_Input* makeExtraField(int x, int y, int w, int h, const char* tip)
{
    auto* field = new Fl_Value_Input(x, y, w, h);
    field->tooltip(tip);
    field->color(kExtraField);
    field->selection_color(kNumberField);
    field->labelcolor(kYellow);
    field->textsize(16);
    field->textcolor(kYellow);
    return field;
}

// The draw's Powerball.
Fl_Value_Input* makePowerballField(int x, int y, int w, int h)
{
    auto* field = new Fl_Value_Input(x, y, w, h);
    field->tooltip(kPowerballTip);
    field->color(kExtraField);
    field->selection_color(kNumberField);
    field->labelsize(16);
    field->labelcolor(kCyan);
    field->textfont(FL_HELVETICA_BOLD);
    field->textsize(18);
    field->textcolor(kCyan);
    return field;
}

Fl_Text_Display* makeGamesDisplay(const TabBox& box, const char* label, Fl_Text_Buffer* buffer)
{
    auto* display = new Fl_Text_Display(box.x, box.y, box.w, box.h, label);
    display->box(FL_THIN_DOWN_BOX);
    display->color(0);
    display->selection_color(0);
    display->labeltype(FL_ENGRAVED_LABEL);
    display->labelsize(22);
    display->labelcolor(80);
    display->textfont(FL_SCREEN);
    display->textcolor(2);
    display->buffer(buffer);
    display->tooltip(kGamesTip);
    return display;
}

// The user value stays null for callbacks that ignore it, such as the one that opens the number
// pad.
Fl_Button* makeEntryButton(const TabBox& box, const char* label, Fl_Color colour, Fl_Callback* callback,
                           void* userValue = nullptr)
{
    auto* button = new Fl_Button(box.x, box.y, box.w, box.h, label);
    button->color(colour);
    button->callback(callback, userValue);
    // FL_ALIGN_WRAP names no side, so the label stays centred on the button and a long one breaks
    // into several lines.
    button->align(FL_ALIGN_WRAP);
    return button;
}

Fl_Value_Input* makeDrawNumberField(const TabBox& box)
{
    auto* field = new Fl_Value_Input(box.x, box.y, box.w, box.h);
    field->tooltip(kDrawNumberTip);
    return field;
}

Fl_Button* makeUseDrawButton(int x, int y, int resultIndex)
{
    auto* button = new Fl_Button(x, y, 140, 25, "Use Draw Results");
    // The result index travels inside the callback's pointer argument, and cbUseDrawResults
    // unpacks it with userValueOf(). It is a result index, not a game number; the two numberings
    // differ for Set For Life.
    button->callback(cbUseDrawResults, asUserValue(resultIndex));
    button->tooltip(kUseDrawTip);
    return button;
}

// A tab's choice of the game it plays, titled above, with a box below that
// the controller fills with the numbers the chosen game takes.
Fl_Choice* makeFormatChoice(int x, int y, int game, Fl_Box*& numbers)
{
    auto* choice = new Fl_Choice(x, y, 150, 25, "Game played:");
    choice->align(FL_ALIGN_TOP_LEFT);
    choice->labelsize(13);
    choice->tooltip(kFormatTip);
    choice->callback(cbFormatChosen, asUserValue(game));
    // The choice ends at y + 25, so this box starts 3 pixels below it. It is handed back through
    // the reference parameter because the function already returns the choice.
    numbers = new Fl_Box(x, y + 28, 150, 40);
    numbers->labelsize(13);
    // Without FL_ALIGN_INSIDE the text would be drawn outside the box, and wrapping keeps it
    // within the 150 pixel width.
    numbers->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    return choice;
}

// How many extra fields a draw of `format` fills: its supplementaries or its
// Powerball.
int extrasOf(const TicketFormat& format)
{
    // A Powerball takes precedence: such a format counts one extra field whatever its
    // supplementaries say.
    return format.hasPowerball() ? 1 : format.supplementaries;
}

// Returns one of the constant tips, so the result can be given straight to tooltip(), which keeps
// only the pointer.
const char* extraTip(const TicketFormat& format)
{
    if (format.hasPowerball())
        return kPowerballTip;
    // The title is turned into a std::string so that its text is compared and not its address. It
    // must not be null. A title other than "Bonus" gets the supplementary tip.
    return std::string(format.extrasTitle) == "Bonus" ? kBonusTip : kSuppTip;
}

// Field `i` of a row laid out for `count` numbers.
TabBox fieldBox(const std::vector<FieldRun>& runs, int count, int i, int y, int h, int lastWidth)
{
    // The run is held by reference because the next line compares its address with that of the
    // first run.
    const FieldRun& run = TabLayout::runFor(runs, count);
    // The special width applies only to the last field of the first run, and only while the row is
    // laid out by that run. If the first run has count 8 and lastWidth is 50, field 7 is 50 wide
    // and fields 0 to 6 keep run.w. A lastWidth of 0 turns the rule off.
    const int w = lastWidth > 0 && i == runs.front().count - 1 && &run == &runs.front() ? lastWidth : run.w;
    // Fields stand at equal steps: with run.x 20 and run.step 50, field 3 starts at x = 170.
    return {run.x + run.step * i, y, w, h};
}

// Makes `most` fields of a row, the first `shown` where the row stands for
// that many, the others where it stands for `most`, hidden.
template <class Make>
std::vector<Fl_Value_Input*> makeFieldRow(const std::vector<FieldRun>& runs, int shown, int most, int y, int h,
                                          int lastWidth, Make make)
{
    // Must run while the row's group is current, since make() creates each field as a child of
    // that group.
    std::vector<Fl_Value_Input*> fields;
    for (int i = 0; i < most; ++i) {
        // With shown 6 and most 7, fields 0 to 5 take their places in a row of six, and field 6
        // takes the seventh place in a row of seven. It stays hidden until placeFieldRow() lays
        // the row out again.
        const TabBox box = fieldBox(runs, i < shown ? shown : most, i, y, h, lastWidth);
        Fl_Value_Input* field = make(box.x, box.y, box.w, box.h);
        if (i >= shown)
            field->hide();
        // Hidden fields are stored too, so an index means the same field whichever format is
        // chosen.
        fields.push_back(field);
    }
    return fields;
}

// Shows the first `count` fields where the row stands for that many, and
// hides the rest.
void placeFieldRow(const std::vector<Fl_Value_Input*>& fields, const std::vector<FieldRun>& runs, int count, int y,
                   int h, int lastWidth)
{
    // The loop is bounded by the fields that exist, so a count above that shows them all and
    // creates none. A count of 0 hides the whole row.
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        Fl_Value_Input* field = fields[static_cast<std::size_t>(i)];
        if (i >= count) {
            // A hidden field keeps its old position, which does no harm because it is placed anew
            // before it is next shown.
            field->hide();
            continue;
        }
        const TabBox box = fieldBox(runs, count, i, y, h, lastWidth);
        field->resize(box.x, box.y, box.w, box.h);
        field->show();
    }
}

// A table's title box, and one of its lines: a small frameless box whose
// label is drawn to its right.
Fl_Box* makeDivisionTitle(const TabBox& box, const std::string& label, int size)
{
    auto* title = new Fl_Box(box.x, box.y, box.w, box.h);
    // The widget takes its own copy of the text, so the sheet the string came from may go away
    // while the window stays.
    title->copy_label(label.c_str());
    title->box(FL_DOWN_BOX);
    title->color(kBlue);
    title->labelsize(size);
    title->labelcolor(kYellow);
    return title;
}

Fl_Box* makeDivisionLine(int x, int y, const std::string& label)
{
    auto* line = new Fl_Box(x, y, 15, 20);
    line->copy_label(label.c_str());
    line->box(FL_NO_BOX);
    line->labelsize(18);
    line->align(FL_ALIGN_RIGHT);
    return line;
}

}  // namespace

// Builds the tab from top to bottom, relying on the toolkit's current group: what is created
// between beginTab() and the final end() belongs to the tab, and the inner groups open and close
// in between. The first layout is that of the classic format, and arrangeDrawFields() changes it
// later.
GameTabWidgets UserInterface::makeGameTab(const TabGame& game)
{
    const TabLayout& layout = tabLayout(game);
    const TicketFormat& own = game.classicFormat();
    // Fields are made for the largest format the tab offers, so a change of format only moves,
    // shows or hides them. With formats of 6 and 7 numbers, seven fields are made.
    int mostNumbers = 0;
    int mostExtras = 0;
    for (const TicketFormat* format : formatsOfTabGame(game.game)) {
        mostNumbers = std::max(mostNumbers, format->drawSize);
        mostExtras = std::max(mostExtras, extrasOf(*format));
    }
    void* const gameValue = asUserValue(game.game);

    GameTabWidgets tab;
    // The tab keeps the addresses of its catalogue row and layout, not copies, so both must live
    // as long as the tab is used. makeTabWindows() and arrangeDrawFields() read them again.
    tab.game = &game;
    tab.layout = &layout;
    // For a game beyond the five this creates the buffer, as the tab is not in tabWidgets yet.
    // Once it is there, gamesBuffer() returns this same one.
    tab.buffer = gamesBuffer(game.game);
    tab.tab = beginTab(game.label, layout);

    Fl_Group* group = beginFieldGroup(layout.numbers, game.numbersTitle, kNumberGroup);
    const char* const drawTip = own.ordered ? kOrderedDrawTip : kDrawTip;
    tab.drawFields = makeFieldRow(layout.numberRuns, own.drawSize, mostNumbers, layout.fieldsY, 30,
                                  layout.lastFieldWidth,
                                  [drawTip](int x, int y, int w, int h) { return makeNumberField(x, y, w, h, drawTip); });
    // Closes the inner group so that the next widgets go into the tab itself.
    group->end();

    // Tests the largest count over all formats, so a tab gets the group even if only one of its
    // formats has extras. Where none has, no group is made, and arrangeDrawFields() checks for
    // that.
    if (mostExtras > 0) {
        // The classic format decides the look of the extra fields for good; a later change of
        // format alters only their places, title and tips.
        const bool powerball = own.hasPowerball();
        tab.extrasGroup = beginFieldGroup(layout.extras, own.extrasTitle, powerball ? kBlue : kExtraGroup);
        if (powerball)
            tab.extrasGroup->labeltype(FL_ENGRAVED_LABEL);
        const char* const tip = extraTip(own);
        tab.extraFields = makeFieldRow(layout.extraRuns, extrasOf(own), mostExtras, layout.extrasY, layout.extrasH, 0,
                                       [powerball, tip](int x, int y, int w, int h) {
                                           return powerball ? makePowerballField(x, y, w, h)
                                                            : makeExtraField(x, y, w, h, tip);
                                       });
        tab.extrasGroup->end();
    }

    tab.display = makeGamesDisplay(layout.display, game.numbersTitle, tab.buffer);
    tab.formButton = makeEntryButton(layout.formButton, game.formButton, layout.buttonColour, cbShowNumberForm,
                                     gameValue);
    // Both are needed: the game must allow the pad and the layout must give the button a place.
    if (game.numberPad && layout.padButton.any())
        makeEntryButton(layout.padButton, "Enter numbers with buttons", layout.buttonColour, cbShowNumberPad);
    if (own.hasPowerball()) {
        const TabBox& box = layout.ensurePowerball;
        tab.ensurePowerball = new Fl_Check_Button(box.x, box.y, box.w, box.h, "Ensure Powerball");
        tab.ensurePowerball->down_box(FL_DOWN_BOX);
        tab.ensurePowerball->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
        tab.ensurePowerball->callback(cbToggleEnsurePowerball);
        tab.ensurePowerball->tooltip(kEnsurePowerballTip);
    }

    const std::vector<const ResultsGame*> results = game.results();
    if (!results.empty() && layout.drawNumber.any()) {
        // Exactly one of the two branches makes the button. They differ in the order of creation,
        // which is the order in which the keyboard moves through the widgets.
        if (layout.useDrawBeforeNumber)
            makeUseDrawButton(layout.useDrawX, layout.useDrawY, results.front()->resultIndex);
        tab.drawNumber = makeDrawNumberField(layout.drawNumber);
        if (!layout.useDrawBeforeNumber)
            makeUseDrawButton(layout.useDrawX, layout.useDrawY, results.front()->resultIndex);
    }
    if (results.size() > 1) {
        const TabBox& box = layout.dayChoices;
        tab.dayGroup = new Fl_Group(box.x, box.y, box.w, box.h);
        // One slot per lottery in the order of results, not of the layout, and a slot without a
        // button stays null. If the layout lists the second lottery first, its button still goes
        // into slot 1, which nameTabWidgets() relies on.
        tab.dayButtons.resize(results.size());
        for (const TabLayout::DayButton& place : layout.dayButtons) {
            const auto of = std::find_if(results.begin(), results.end(), [&place](const ResultsGame* r) {
                return r->resultIndex == place.resultIndex;
            });
            // A place whose lottery is not among this game's results gets no button.
            if (of == results.end())
                continue;
            auto* day = new Fl_Round_Button(place.box.x, place.box.y, place.box.w, place.box.h, (*of)->dayChoice);
            // Radio buttons exclude one another within their parent, so the days need a group of
            // their own.
            day->type(FL_RADIO_BUTTON);
            day->down_box(FL_ROUND_DOWN_BOX);
            day->tooltip(kDrawDayTip);
            tab.dayButtons[static_cast<std::size_t>(of - results.begin())] = day;
        }
        // The first lottery is chosen at the start, the same one whose result index the Use Draw
        // Results button carries. The slot is null if the layout gave it no place.
        if (tab.dayButtons.front())
            tab.dayButtons.front()->value(1);
        tab.dayGroup->end();
    }
    if (formatsOfTabGame(game.game).size() > 1)
        tab.formatChoice = makeFormatChoice(layout.choiceX, layout.choiceY, game.game, tab.formatNumbers);

    // Growth of the tab then goes to the list of games, while the fields and buttons keep their
    // size.
    if (layout.displayResizes)
        tab.tab->resizable(tab.display);
    tab.tab->end();
    // The first tab is the one shown at start.
    if (&game != &tabGames().front())
        tab.tab->hide();
    return tab;
}

void UserInterface::makeTabWindows(GameTabWidgets& tab)
{
    const TabGame& game = *tab.game;
    const TabLayout& layout = *tab.layout;
    // The new window becomes the current group, and the end() at the bottom closes it.
    tab.formWindow = beginSecondaryWindow(430, 565, game.formTitle, false);
    // Left empty: the controller fills in the grid of fields once at start.
    tab.formGroup = new Fl_Group(10, 20, layout.formGroupWidth, 510, game.formHeading);
    // Ended at once so that the OK and Cancel buttons become children of the window and not of the
    // grid's group.
    tab.formGroup->end();
    auto* ok = new Fl_Button(layout.formOkX, 535, 105, 20, "OK");
    ok->color(kTeal);
    ok->callback(cbEnterForm, asUserValue(game.game));
    ok->tooltip(kFormOkTip);
    auto* cancel = new Fl_Button(305, 535, 105, 20, "Cancel");
    cancel->color(kTeal);
    cancel->callback(hideWindowOf);
    tab.formWindow->end();
}

Fl_Double_Window* UserInterface::makeDivisionsWindow(const DivisionsSheet& sheet, const DivisionsLayout& layout)
{
    Fl_Double_Window* window = beginSecondaryWindow(layout.w, layout.h, nullptr, true);
    // The title is copied because the window outlives the caller's sheet; the window is therefore
    // opened with a null title first.
    window->copy_label(sheet.title.c_str());
    const int lines = static_cast<int>(sheet.lines.size());
    // Shared by the three calls of makeLines, each of which carries on where the one before
    // stopped.
    int made = 0;
    const auto makeLines = [&](int upTo) {
        for (; made < std::min(upTo, lines); ++made)
            makeDivisionLine(layout.lineX, layout.firstLineY + 30 * made, sheet.lines[static_cast<std::size_t>(made)]);
    };
    makeLines(layout.linesBeforeHeading);
    makeDivisionTitle(layout.heading, sheet.heading, layout.headingSize);
    makeLines(made + layout.linesBeforeClose);
    auto* close = new Fl_Button(layout.close.x, layout.close.y, layout.close.w, layout.close.h, "Close");
    close->callback(hideWindowOf);
    makeLines(lines);
    window->end();
    return window;
}

void UserInterface::makeDivisionsMenu()
{
    const std::vector<DivisionsSheet> sheets = divisionsSheets();
    m_divisionsLabels.clear();
    // The menu items point into these strings. Without the reserve, a growing vector would move
    // them and leave earlier items with dangling pointers.
    m_divisionsLabels.reserve(sheets.size());
    m_divisionsMenu.clear();
    int today = 0;
    for (const DivisionsSheet& sheet : sheets) {
        m_divisionsLabels.push_back(menuLabel(sheet.item));
        // Today's tables are numbered from 10 in the order they come, so the first two get 10 and
        // 11, while the others carry their tab's number. That order must match
        // todaysDivisionsWindow, and tab numbers must stay below 10 for showDivisions() to tell
        // the two apart.
        const int table = sheet.today ? todaysSheetShown + today++ : static_cast<int>(sheet.tab);
        m_divisionsMenu.push_back({m_divisionsLabels.back().c_str(), 0, cbShowDivisions, asUserValue(table), 0,
                                   FL_NORMAL_LABEL, 0, 14, 0});
    }
    // An item with null text ends the menu. Take the address of the array only after this, since
    // each push_back may move it.
    m_divisionsMenu.push_back({nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0});
}

void UserInterface::showDivisions(int game)
{
    // A value of 12 gives index 2 among today's tables; 3 gives -7 and falls through to the tab's
    // own table. A value past the last table also falls through, and finds a window only if a tab
    // has that number.
    const int sheet = game - todaysSheetShown;
    if (sheet >= 0 && sheet < static_cast<int>(todaysDivisionsWindow.size())) {
        if (Fl_Double_Window* window = todaysDivisionsWindow[static_cast<std::size_t>(sheet)])
            window->show();
        return;
    }
    if (GameTabWidgets* tab = widgetsOf(game))
        if (tab->divisionsWindow)
            tab->divisionsWindow->show();
}

void UserInterface::arrangeDrawFields(int game, const TicketFormat& format)
{
    GameTabWidgets* tab = widgetsOf(game);
    if (!tab)
        return;
    const TabLayout& layout = *tab->layout;
    // Uses the same height, runs and last width as makeGameTab(), so choosing the classic format
    // again restores the first layout exactly.
    placeFieldRow(tab->drawFields, layout.numberRuns, format.drawSize, layout.fieldsY, 30, layout.lastFieldWidth);
    if (tab->extrasGroup) {
        placeFieldRow(tab->extraFields, layout.extraRuns, extrasOf(format), layout.extrasY, layout.extrasH, 0);
        tab->extrasGroup->copy_label(format.extrasTitle);
        // All the extra fields get the tip, hidden ones included, so none keeps the wording of an
        // earlier format.
        for (Fl_Value_Input* field : tab->extraFields)
            field->tooltip(extraTip(format));
    }
    // The whole tab bar is redrawn because moved and hidden fields would otherwise leave their old
    // image behind. The pointer may still be null while the windows are being built.
    if (gameTabs)
        gameTabs->redraw();
}

// Returns a pointer into tabWidgets, which is valid only until that vector grows or is replaced.
GameTabWidgets* UserInterface::widgetsOf(int game)
{
    for (GameTabWidgets& tab : tabWidgets)
        if (tab.game && tab.game->game == game)
            return &tab;
    return nullptr;
}

Fl_Text_Buffer* UserInterface::gamesBuffer(int game)
{
    switch (game) {
    case TATTS: return tattsBuffer;
    case OZLOTTO: return ozBuffer;
    case POWERBALL: return powerballBuffer;
    case LOTTOSTRIKE: return strikeBuffer;
    case SETFORLIFE: return setforlifeBuffer;
    default: break;
    }
    // This check keeps a tab to one buffer: without it, each later call for the same game would
    // make a new, empty one.
    if (GameTabWidgets* tab = widgetsOf(game))
        return tab->buffer;
    // The vector owns the buffer through a unique_ptr, so adding more buffers moves the owners but
    // not the buffers, and pointers already handed out stay valid.
    m_ownBuffers.push_back(std::make_unique<Fl_Text_Buffer>(0, 1024));
    m_ownBuffers.back()->canUndo(0);
    return m_ownBuffers.back().get();
}

void UserInterface::enterNumberForm(int game)
{
    switch (game) {
    case TATTS: enterTattslottoForm(); break;
    case OZLOTTO: enterOzLottoForm(); break;
    case POWERBALL: enterPowerballForm(); break;
    case LOTTOSTRIKE: enterLottoStrikeForm(); break;
    case SETFORLIFE: enterSetForLifeForm(); break;
    // Games beyond the five do nothing here; a derived class that plays them has to override this
    // method.
    default: break;
    }
}

// Copies pointers as they stand now, so it must run after tabWidgets is filled and the tabs'
// windows are made. When no tab plays a game, its members keep their earlier values.
void UserInterface::nameTabWidgets()
{
    const auto name = [](const std::vector<Fl_Value_Input*>& fields, Fl_Value_Input** named, std::size_t count,
                         std::size_t from = 0) {
        // Fills count members starting at field from, and sets null where the tab has fewer
        // fields, so no stale pointer remains.
        for (std::size_t i = 0; i < count; ++i)
            named[i] = from + i < fields.size() ? fields[from + i] : nullptr;
    };
    if (GameTabWidgets* t = widgetsOf(TATTS)) {
        tattsTab = t->tab;
        name(t->drawFields, tattsDraw, 6);
        name(t->extraFields, tattsSupp, 2);
        tattsDisplay = t->display;
        tattsFormButton = t->formButton;
        tattsDrawNumber = t->drawNumber;
        drawDayGroup = t->dayGroup;
        // Slots follow the order of the game's results. With fewer than two there is no choice of
        // day, and both members become null.
        saturdayButton = t->dayButtons.size() > 1 ? t->dayButtons[0] : nullptr;
        monWedButton = t->dayButtons.size() > 1 ? t->dayButtons[1] : nullptr;
        tattsFormWindow = t->formWindow;
        tattsFormGroup = t->formGroup;
        tattsDivisionsWindow = t->divisionsWindow;
    }
    if (GameTabWidgets* t = widgetsOf(OZLOTTO)) {
        ozTab = t->tab;
        name(t->drawFields, ozDraw, 7);
        name(t->extraFields, ozSupp, 2);
        // Field 2 is the third supplementary; with only two extra fields the member becomes null.
        name(t->extraFields, &ozThirdSupp, 1, 2);
        ozDisplay = t->display;
        ozFormButton = t->formButton;
        ozDrawNumber = t->drawNumber;
        ozFormWindow = t->formWindow;
        ozFormGroup = t->formGroup;
        ozDivisionsWindow = t->divisionsWindow;
    }
    if (GameTabWidgets* t = widgetsOf(POWERBALL)) {
        powerballTab = t->tab;
        name(t->drawFields, powerballDraw, 6);
        // Takes field 6, just after the six that powerballDraw names.
        name(t->drawFields, &powerballSeventh, 1, 6);
        name(t->extraFields, &powerballDrawBall, 1);
        powerballDisplay = t->display;
        powerballFormButton = t->formButton;
        ensurePowerballButton = t->ensurePowerball;
        powerballDrawNumber = t->drawNumber;
        powerballFormWindow = t->formWindow;
        powerballFormGroup = t->formGroup;
        powerballDivisionsWindow = t->divisionsWindow;
    }
    if (GameTabWidgets* t = widgetsOf(LOTTOSTRIKE)) {
        strikeTab = t->tab;
        name(t->drawFields, strikeDraw, 4);
        strikeDisplay = t->display;
        strikeFormButton = t->formButton;
        strikeFormWindow = t->formWindow;
        strikeFormGroup = t->formGroup;
        strikeDivisionsWindow = t->divisionsWindow;
    }
    if (GameTabWidgets* t = widgetsOf(SETFORLIFE)) {
        setforlifeTab = t->tab;
        name(t->drawFields, setforlifeDraw, 8);
        name(t->extraFields, setforlifeBonus, 2);
        setforlifeDisplay = t->display;
        setforlifeFormButton = t->formButton;
        setforlifeDrawNumber = t->drawNumber;
        setforlifeFormWindow = t->formWindow;
        setforlifeFormGroup = t->formGroup;
        setforlifeDivisionsWindow = t->divisionsWindow;
    }
    for (GameTabWidgets& tab : tabWidgets) {
        const int game = tab.game->game;
        // The two arrays have five elements, so the widgets of further tabs are reached only
        // through tabWidgets.
        if (game >= 0 && game < 5) {
            formatChoice[game] = tab.formatChoice;
            formatNumbers[game] = tab.formatNumbers;
        }
    }
}
