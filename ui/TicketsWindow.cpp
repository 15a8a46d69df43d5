/*
 * Builds the Tickets window and the small entry window, and turns their widgets' events into calls
 * on the controller. makeWindow() opens the main window, lets two helpers fill its left and right
 * panels, closes it and then builds the entry window, so each helper depends on the group that is
 * open when it runs. Both windows carry the same object as user data, and a callback therefore
 * reaches the same controller from either. The controller's text buffer must be there before the
 * build, since the editor is attached to it.
 */
#include "ui/TicketsWindow.h"

#include "ui/NetChart.h"
#include "ui/WinsTable.h"
#include "ui/WindowParts.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Text_Editor.H>

namespace {

// The window's full size; it may be made larger, and no smaller.
constexpr int kWidth = 1000;
constexpr int kHeight = 720;
// The tickets on the left, the outcome on the right.
constexpr int kPanelSplit = 400;

// ---- callbacks: the window behind the widget acts ------------------------

void cbChooseFormat(Fl_Widget* w, void*) { if (auto* o = ownerOf<TicketsWindow>(w)) o->chooseFormat(); }
void cbOpenTickets(Fl_Widget* w, void*) { if (auto* o = ownerOf<TicketsWindow>(w)) o->openTickets(); }
void cbSaveTickets(Fl_Widget* w, void*) { if (auto* o = ownerOf<TicketsWindow>(w)) o->saveTickets(); }
void cbClearTickets(Fl_Widget* w, void*) { if (auto* o = ownerOf<TicketsWindow>(w)) o->clearTickets(); }
void cbShowEntryWindow(Fl_Widget* w, void*) { if (auto* o = ownerOf<TicketsWindow>(w)) o->showEntryWindow(); }
void cbShowWheelDialog(Fl_Widget* w, void*) { if (auto* o = ownerOf<TicketsWindow>(w)) o->showWheelDialog(); }
// This button and the PowerHit box stand in the entry window, not in the Tickets window; the climb
// works there too because both windows hold the same user data.
void cbAddEntry(Fl_Widget* w, void*) { if (auto* o = ownerOf<TicketsWindow>(w)) o->addEntry(); }
void cbTogglePowerHit(Fl_Widget* w, void*) { if (auto* o = ownerOf<TicketsWindow>(w)) o->togglePowerHit(); }
void cbChooseDraws(Fl_Widget* w, void*) { if (auto* o = ownerOf<TicketsWindow>(w)) o->chooseDraws(); }
void cbCheck(Fl_Widget* w, void*) { if (auto* o = ownerOf<TicketsWindow>(w)) o->check(); }
void cbKeepAsMyTicket(Fl_Widget* w, void*) { if (auto* o = ownerOf<TicketsWindow>(w)) o->keepAsMyTicket(); }
void cbCancel(Fl_Widget* w, void*) { if (auto* o = ownerOf<TicketsWindow>(w)) o->cancel(); }
void cbSaveReport(Fl_Widget* w, void*) { if (auto* o = ownerOf<TicketsWindow>(w)) o->saveReport(); }
void cbExportTable(Fl_Widget* w, void*) { if (auto* o = ownerOf<TicketsWindow>(w)) o->exportTable(); }
void cbCloseWindow(Fl_Widget* w, void*) { if (auto* o = ownerOf<TicketsWindow>(w)) o->closeWindow(); }

// ---- recurring looks -------------------------------------------------------

// A heading of the summary, in the look of the Results Manager's "Latest
// Draw Number".
void makeHeading(int x, int y, int w, const char* label)
{
    auto* heading = new Fl_Box(x, y, w, 25, label);
    heading->box(FL_BORDER_BOX);
    heading->color(palette::heading);
    heading->labeltype(FL_ENGRAVED_LABEL);
    heading->labelsize(14);
}

// The choices of draws exclude one another because radio buttons of one parent group do: picking
// one turns the others off. They must therefore stay together in drawsGroup.
Fl_Round_Button* makeDrawChoice(int x, int y, int w, const char* label)
{
    auto* choice = new Fl_Round_Button(x, y, w, 25, label);
    choice->type(FL_RADIO_BUTTON);
    choice->down_box(FL_ROUND_DOWN_BOX);
    choice->callback(cbChooseDraws);
    return choice;
}

// No callback is given here; when() just sets that one would run at each edit instead of on
// leaving the field. The value is text and may be empty, so whoever reads it has to convert and
// check it.
Fl_Int_Input* makeDrawNumber(int x, int y, const char* label = nullptr)
{
    auto* input = new Fl_Int_Input(x, y, 90, 25, label);
    input->when(FL_WHEN_CHANGED);
    return input;
}

}  // namespace

Fl_Double_Window* TicketsWindow::makeWindow()
{
    // Both are top-level windows, whatever group happens to be open.
    Fl_Group* const openGroup = Fl_Group::current();
    Fl_Group::current(nullptr);

    ticketsWindow = new Fl_Double_Window(kWidth, kHeight, "Tickets");
    ticketsWindow->user_data(this);
    ticketsWindow->color(palette::window);
    // Replaces the toolkit's default of hiding the window, so the close box and the "Close" button
    // end in the same closeWindow().
    ticketsWindow->callback(cbCloseWindow);
    makeBanner(kWidth, "Check Tickets Against the Stored Draws");
    makeTicketsPanel();
    makeResultsPanel();
    ticketsWindow->end();
    // The player can shrink the window to 900 by 640, which is 100 and 80 less than it is built
    // at; no upper limit is set.
    ticketsWindow->size_range(kWidth - 100, kHeight - 80);

    // The end() above left no group open, so this window also becomes a top-level one instead of a
    // child of the Tickets window.
    makeEntryWindow();

    Fl_Group::current(openGroup);
    return ticketsWindow;
}

void TicketsWindow::makeTicketsPanel()
{
    auto* panel = new Fl_Group(0, 25, kPanelSplit, kHeight - 25);

    formatChoice = new Fl_Choice(75, 35, 180, 25, "Format");
    formatChoice->callback(cbChooseFormat);
    formatChoice->when(FL_WHEN_CHANGED);
    openButton = makeButton(260, 35, 65, 25, "Open...", cbOpenTickets);
    openButton->tooltip("Open a ticket file: games saved by Pellora, or System and PowerHit entries");
    saveButton = makeButton(330, 35, 65, 25, "Save...", cbSaveTickets);
    saveButton->tooltip("Save these tickets as a ticket file");

    resultsChoice = new Fl_Choice(75, 65, 320, 25, "Results");
    resultsChoice->tooltip("The stored draws the tickets are checked against");

    ticketsHint = new Fl_Box(10, 92, 385, 40);
    ticketsHint->box(FL_NO_BOX);
    ticketsHint->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP);
    ticketsHint->labelsize(12);

    // In the look of the games displays of the main window's tabs.
    ticketsEditor = new Fl_Text_Editor(10, 135, 385, 335);
    ticketsEditor->box(FL_THIN_DOWN_BOX);
    ticketsEditor->color(0);
    ticketsEditor->selection_color(palette::selection);
    ticketsEditor->textfont(FL_SCREEN);
    ticketsEditor->textcolor(palette::gamesText);
    ticketsEditor->cursor_color(palette::gamesText);
    // The editor shows the controller's buffer without owning it: text put into the buffer appears
    // here, and the buffer must outlive the editor, whose destructor still detaches itself from
    // it.
    ticketsEditor->buffer(ticketsBuffer);

    addEntryButton = makeButton(10, 475, 185, 25, "Add System or PowerHit...", cbShowEntryWindow);
    wheelButton = makeButton(200, 475, 120, 25, "Make a Wheel...", cbShowWheelDialog);
    clearButton = makeButton(325, 475, 70, 25, "Clear", cbClearTickets);
    clearButton->tooltip("Remove every ticket from the list");

    drawsGroup = new Fl_Group(10, 525, 385, 105, "Draws");
    drawsGroup->box(FL_ENGRAVED_FRAME);
    drawsGroup->align(FL_ALIGN_TOP_LEFT);
    latestDraw = makeDrawChoice(20, 528, 200, "Latest draw");
    oneDraw = makeDrawChoice(20, 552, 90, "Draw");
    drawNumberInput = makeDrawNumber(115, 552);
    drawRange = makeDrawChoice(20, 576, 90, "Draws");
    fromInput = makeDrawNumber(115, 576);
    // A box of its own, not the field's label: the label of a field out of
    // reach is drawn faint, and "to" reads as part of the choice either way.
    auto* to = new Fl_Box(210, 576, 25, 25, "to");
    to->box(FL_NO_BOX);
    toInput = makeDrawNumber(235, 576);
    allDraws = makeDrawChoice(20, 600, 200, "All stored draws");
    // Turns the other choices off as well, so it comes after they exist. It runs no callback:
    // chooseDraws() has not been called for this first state.
    latestDraw->setonly();
    drawsGroup->end();

    priceInput = new Fl_Input(140, 645, 90, 25, "Price per game  $");
    priceInput->tooltip("What one game cost, in dollars (1.35); leave it empty to see no cost and no net");
    keepButton = makeButton(240, 645, 155, 25, "Keep as My Ticket...", cbKeepAsMyTicket);
    keepButton->tooltip("Keep these tickets in My Tickets, to be checked after every update");

    checkButton = makeButton(10, 685, 100, 30, "Check", cbCheck);
    checkButton->color(palette::checkButton);
    checkButton->selection_color(0);
    checkButton->labelfont(FL_HELVETICA_BOLD);
    checkButton->labelcolor(palette::checkText);
    progressBar = new Fl_Progress(115, 685, 205, 30);
    progressBar->selection_color(palette::progressBar);
    progressBar->minimum(0);
    progressBar->maximum(1);
    progressBar->value(0);
    progressBar->labelsize(12);
    // A long status (an opened file's name) takes two lines.
    progressBar->align(FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    cancelButton = makeButton(325, 685, 70, 30, "Cancel", cbCancel);
    cancelButton->deactivate();

    // The editor takes the extra height, so the rows below it move down with the lower edge and
    // the rows above stay where they are.
    panel->resizable(ticketsEditor);
    panel->end();
}

void TicketsWindow::makeResultsPanel()
{
    const int left = kPanelSplit + 10;
    auto* panel = new Fl_Group(kPanelSplit, 25, kWidth - kPanelSplit, kHeight - 25);

    // Two columns of figures, then the best win and the longest drought
    // across the whole width: their texts are the longest.
    const int headingWidth = 125;
    const int figureWidth = 190;
    // With left at 410 and right at 990, the second column starts at 410 + 125 + 190 + 5 = 730.
    // Its figures are 990 - 730 - 125 = 135 wide, and those across the whole width 990 - 410 - 125
    // = 455.
    const int right = kWidth - 10;
    const int secondColumn = left + headingWidth + figureWidth + 5;
    // Pairs a heading with the address of the member that is to hold its figure. The loop below
    // stores the new widget through that address, so a further figure needs a row here and a
    // member, and no other code.
    const struct {
        const char* heading;
        Fl_Output** figure;
        int x;
        int y;
        int width;
    } figures[] = {
        {"Draws checked", &drawsOutput, left, 35, figureWidth},
        {"Games played", &gamesOutput, left, 60, figureWidth},
        {"Cost", &costOutput, left, 85, figureWidth},
        {"Won", &wonOutput, secondColumn, 35, right - secondColumn - headingWidth},
        {"Net", &netOutput, secondColumn, 60, right - secondColumn - headingWidth},
        {"Draws skipped", &skippedOutput, secondColumn, 85, right - secondColumn - headingWidth},
        {"Best win", &bestOutput, left, 110, right - left - headingWidth},
        {"Longest drought", &droughtOutput, left, 135, right - left - headingWidth},
    };
    for (const auto& f : figures) {
        makeHeading(f.x, f.y, headingWidth, f.heading);
        *f.figure = makeFigure(f.x + headingWidth, f.y, f.width);
    }
    noteBox = new Fl_Box(left, 162, right - left, 34);
    noteBox->box(FL_NO_BOX);
    noteBox->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP);
    noteBox->labelsize(12);

    // The label stands above the table, in the 22 pixels between the lower edge of noteBox (162 +
    // 34 = 196) and the table's top at 218.
    winsTable = new WinsTable(left, 218, kWidth - 10 - left, 245, "Wins by Draw");
    winsTable->box(FL_THIN_DOWN_FRAME);
    winsTable->color(49);
    winsTable->labelsize(16);
    winsTable->align(FL_ALIGN_TOP);
    // Ends at 470 + 205 = 675, the same as the stretch box below (218 + 457). A change to either
    // height has to be carried over to that box.
    netChart = new NetChart(left, 470, kWidth - 10 - left, 205);
    // The table and the chart share what the window grows by.
    panel->resizable(makeStretch(left, 218, kWidth - 10 - left, 457));

    auto* buttons = new Fl_Group(kPanelSplit, 680, kWidth - kPanelSplit, 40);
    saveReportButton = makeButton(left, 685, 125, 30, "Save report...", cbSaveReport);
    saveReportButton->tooltip("Save the report of every winning draw and the summary as text");
    exportButton = makeButton(left + 130, 685, 125, 30, "Export...", cbExportTable);
    exportButton->tooltip("Save every win as TAB-separated values, one line per draw, entry and division");
    // The empty room from 670 to 870 absorbs extra width, so the two save buttons stay at the left
    // and "Close" at the right.
    buttons->resizable(makeStretch(left + 260, 685, 200, 30));
    makeButton(kWidth - 110, 685, 100, 30, "Close", cbCloseWindow);
    buttons->end();

    panel->end();
    // Extra width goes to this panel alone and the tickets panel keeps its 400 pixels; both panels
    // span the same height, so both grow downwards.
    ticketsWindow->resizable(panel);
}

void TicketsWindow::makeEntryWindow()
{
    entryWindow = new Fl_Double_Window(430, 190, "Add a System or PowerHit Entry");
    entryWindow->user_data(this);
    entryWindow->color(palette::window);
    entryWindow->set_modal();

    entryHint = new Fl_Box(10, 10, 410, 40);
    entryHint->box(FL_NO_BOX);
    entryHint->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP);
    entryNumbers = new Fl_Input(100, 55, 320, 25, "Numbers");
    entryNumbers->tooltip("The numbers of the entry, separated by blanks or commas");
    entryPowerball = new Fl_Int_Input(100, 90, 60, 25, "Powerball");
    entryPowerHit = new Fl_Check_Button(175, 90, 245, 25, "PowerHit: every Powerball");
    entryPowerHit->down_box(FL_DOWN_BOX);
    entryPowerHit->callback(cbTogglePowerHit);

    entryAddButton = new Fl_Return_Button(100, 150, 100, 30, "Add");
    entryAddButton->callback(cbAddEntry);
    // Goes straight to the shared hide callback and not to cancel(), which belongs to the "Cancel"
    // beside the progress bar.
    makeButton(320, 150, 100, 30, "Cancel", hideWindowOf);
    entryWindow->end();
}
