/*
 * Builds the widgets of two windows, the ticket list and a smaller modal one for keeping a ticket,
 * and wires them to the virtual operations of the class. makeWindow() lays out the first, has
 * makeKeepWindow() lay out the second, and returns the first with neither shown. A user's action
 * runs one of the small callbacks, which finds the owning object through ownerOf and calls a
 * single operation on it. The widget pointers stay in the object's members, where the operations
 * can reach them.
 */
#include "ui/MyTicketsWindow.h"

#include "ui/NetChart.h"
#include "ui/WindowParts.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Text_Display.H>

namespace {

constexpr int kWidth = 1120;
constexpr int kHeight = 700;
// The chosen ticket on the left, the totals and the chart on the right.
constexpr int kPaneSplit = 560;

// The widths of the table's columns: the new mark, name, lottery, draws and status.
const int kColumnWidths[] = {45, 150, 200, 350, 0};

// When ownerOf finds no object the event is dropped, here and in the five callbacks below.
void cbChooseTicket(Fl_Widget* w, void*) { if (auto* o = ownerOf<MyTicketsWindow>(w)) o->chooseTicket(); }
void cbRenameTicket(Fl_Widget* w, void*) { if (auto* o = ownerOf<MyTicketsWindow>(w)) o->renameTicket(); }
void cbRemoveTicket(Fl_Widget* w, void*) { if (auto* o = ownerOf<MyTicketsWindow>(w)) o->removeTicket(); }
void cbChooseFirstDraw(Fl_Widget* w, void*) { if (auto* o = ownerOf<MyTicketsWindow>(w)) o->chooseFirstDraw(); }
void cbKeepTicket(Fl_Widget* w, void*) { if (auto* o = ownerOf<MyTicketsWindow>(w)) o->keepTicket(); }
void cbCloseWindow(Fl_Widget* w, void*) { if (auto* o = ownerOf<MyTicketsWindow>(w)) o->closeWindow(); }

}  // namespace

Fl_Double_Window* MyTicketsWindow::makeWindow()
{
    // A new widget joins whatever group is open. Clearing the current group makes the window a
    // top-level one, and the saved group is put back at the end so that a caller in the middle of
    // building its own window can go on.
    Fl_Group* const openGroup = Fl_Group::current();
    Fl_Group::current(nullptr);

    myTicketsWindow = new Fl_Double_Window(kWidth, kHeight, "My Tickets");
    // Stored as a MyTicketsWindow pointer, so code reading it back from void* must cast to this
    // type and not to a derived one.
    myTicketsWindow->user_data(this);
    // The toolkit's light grey, on which black labels read far above 4.5:1.
    myTicketsWindow->color(FL_BACKGROUND_COLOR);
    myTicketsWindow->callback(cbCloseWindow);
    makeBanner(kWidth, "My Tickets");

    // Black on white; the chosen line white on navy, which the toolkit
    // picks by contrast.
    ticketTable = new Fl_Hold_Browser(10, 35, kWidth - 20, 215);
    // The browser keeps this pointer rather than a copy, so the array must outlive it. The 0 ends
    // the list: the four widths take 745 pixels and the fifth column gets the rest.
    ticketTable->column_widths(kColumnWidths);
    ticketTable->column_char('\t');
    ticketTable->textsize(13);
    ticketTable->color(FL_WHITE);
    ticketTable->textcolor(FL_BLACK);
    ticketTable->callback(cbChooseTicket);
    // Runs the callback as the selection moves, by drag or arrow key too, without waiting for the
    // mouse release.
    ticketTable->when(FL_WHEN_CHANGED);

    auto* pane = new Fl_Group(0, 255, kPaneSplit, kHeight - 300);
    nameInput = new Fl_Input(60, 260, 290, 25, "Name");
    nameInput->tooltip("The chosen ticket's name; change it and press Rename");
    renameButton = makeButton(355, 260, 90, 25, "Rename", cbRenameTicket);
    removeButton = makeButton(450, 260, 100, 25, "Remove...", cbRemoveTicket);
    removeButton->tooltip("Remove the chosen ticket with its results (asks first)");
    detailsDisplay = new Fl_Text_Display(10, 295, kPaneSplit - 20, kHeight - 345);
    detailsDisplay->buffer(detailsBuffer);
    detailsDisplay->textfont(FL_COURIER);
    detailsDisplay->textsize(13);
    detailsDisplay->color(FL_WHITE);
    detailsDisplay->textcolor(FL_BLACK);
    pane->resizable(detailsDisplay);
    pane->end();

    auto* totals = new Fl_Group(kPaneSplit, 255, kWidth - kPaneSplit, kHeight - 300);
    // With the present sizes this is (1120 - 560 - 30) / 3 = 176, so the figures are 171 wide and
    // start at x 560, 741 and 922.
    const int figureWidth = (kWidth - kPaneSplit - 30) / 3;
    paidOutput = makeFigure(kPaneSplit, 280, figureWidth - 5, "Paid");
    wonOutput = makeFigure(kPaneSplit + figureWidth + 5, 280, figureWidth - 5, "Won");
    netOutput = makeFigure(kPaneSplit + 2 * (figureWidth + 5), 280, figureWidth - 5, "Net");
    netChart = new NetChart(kPaneSplit, 315, kWidth - kPaneSplit - 10, kHeight - 365);
    totals->resizable(netChart);
    totals->end();

    auto* buttons = new Fl_Group(0, kHeight - 45, kWidth, 45);
    noteBox = new Fl_Box(10, kHeight - 40, kWidth - 130, 30);
    noteBox->box(FL_NO_BOX);
    noteBox->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_WRAP);
    noteBox->labelsize(13);
    noteBox->label("Keep a ticket from the Tickets window or from a game tab (Options > Keep These Games as My Ticket...)");
    makeButton(kWidth - 110, kHeight - 40, 100, 30, "Close", cbCloseWindow);
    buttons->resizable(noteBox);
    buttons->end();

    // The stretching band covers the heights of the details and the chart. Extra height therefore
    // goes to those two, while the table above and the buttons below keep theirs.
    myTicketsWindow->resizable(makeStretch(10, 295, kWidth - 20, kHeight - 345));
    myTicketsWindow->end();
    myTicketsWindow->size_range(kWidth - 100, kHeight - 100);

    // The end() above left no group open, so this window becomes top level too and not a child of
    // the first.
    makeKeepWindow();
    Fl_Group::current(openGroup);
    return myTicketsWindow;
}

void MyTicketsWindow::makeKeepWindow()
{
    keepWindow = new Fl_Double_Window(460, 260, "Keep as My Ticket");
    keepWindow->user_data(this);
    keepWindow->color(FL_BACKGROUND_COLOR);
    keepWindow->set_modal();

    keepHint = new Fl_Box(10, 5, 440, 40);
    keepHint->box(FL_NO_BOX);
    keepHint->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP);
    keepName = new Fl_Input(110, 50, 340, 25, "Name");
    keepName->tooltip("A name of your own for the ticket, such as \"Saturday syndicate\"");
    keepResults = new Fl_Choice(110, 80, 340, 25, "Results");
    keepResults->tooltip("The lottery whose draws the ticket is in");

    // Radio buttons switch off only their siblings in the same parent, so the pair needs a group
    // of its own.
    auto* firstDraw = new Fl_Group(110, 110, 340, 50);
    keepNextDraw = new Fl_Round_Button(110, 110, 200, 25, "The next draw");
    keepNextDraw->type(FL_RADIO_BUTTON);
    keepNextDraw->down_box(FL_ROUND_DOWN_BOX);
    keepNextDraw->callback(cbChooseFirstDraw);
    keepOneDraw = new Fl_Round_Button(110, 135, 70, 25, "Draw");
    keepOneDraw->type(FL_RADIO_BUTTON);
    keepOneDraw->down_box(FL_ROUND_DOWN_BOX);
    keepOneDraw->callback(cbChooseFirstDraw);
    keepDrawNumber = new Fl_Int_Input(185, 135, 90, 25);
    keepDrawNumber->tooltip("The number of the ticket's first draw");
    // Needs both buttons in the group already, as it clears the siblings. It runs no callback.
    keepNextDraw->setonly();
    firstDraw->end();
    auto* firstLabel = new Fl_Box(10, 110, 95, 25, "First draw");
    firstLabel->box(FL_NO_BOX);
    firstLabel->align(FL_ALIGN_INSIDE | FL_ALIGN_RIGHT);

    // The widget filters the characters typed, not the value: the range in the tooltip is not
    // enforced here.
    keepDraws = new Fl_Int_Input(110, 165, 60, 25, "Draws");
    keepDraws->tooltip("How many draws in a row the ticket is in: 1 to 100");
    keepPrice = new Fl_Input(290, 165, 90, 25, "Price paid  $");
    keepPrice->tooltip("What the ticket cost for all its draws, in dollars; leave it empty when unsaid");

    keepButton = new Fl_Return_Button(110, 215, 100, 30, "Keep");
    keepButton->callback(cbKeepTicket);
    makeButton(350, 215, 100, 30, "Cancel", hideWindowOf);
    keepWindow->end();
}
