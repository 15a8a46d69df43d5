// The My Tickets window on the real controller and widgets under Xvfb, with
// a real tickets database: a ticket kept from the Tickets window or a game
// tab, its draw brought in by an import, the result announced and shown;
// renamed and removed; mistakes refused; every text readable.

#include "tests/app/ControllerFixture.h"

#include "app/MyTicketsController.h"
#include "app/TicketsController.h"
#include "games/Catalogue.h"
#include "app/DrawHistoryManager.h"
#include "history/Freshness.h"
#include "ui/ResultViewTable.h"
#include "history/TicketStore.h"
#include "ui/NetChart.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Text_Display.H>

#include <sqlite3.h>

#include <cmath>

namespace {

const std::string eraResults = PELLORA_ERA_RESULTS;

// Three numbers of Saturday draw 4093 (Division 6 from that draw), none
// of 4095's winning numbers but 5 and 12.
const char* const syndicateGames = "5 12 24 40 41 43\n";

std::string valueOf(const Fl_Output* output)
{
    return output->value() ? output->value() : "";
}

// The relative luminance of a colour of the toolkit's map, and the contrast
// of two colours as the web's accessibility guidelines define it.
double luminance(Fl_Color color)
{
    unsigned char rgb[3];
    Fl::get_color(color, rgb[0], rgb[1], rgb[2]);
    double channels[3];
    for (int i = 0; i < 3; ++i) {
        const double c = rgb[i] / 255.0;
        channels[i] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * channels[0] + 0.7152 * channels[1] + 0.0722 * channels[2];
}

double contrast(Fl_Color a, Fl_Color b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a widget's label is drawn on: its own where the label sits
// inside a box of it, else the colour of the nearest group drawn beneath.
Fl_Color groundOfLabel(Fl_Widget& widget)
{
    const Fl_Align outside = FL_ALIGN_TOP | FL_ALIGN_BOTTOM | FL_ALIGN_LEFT | FL_ALIGN_RIGHT;
    const bool inside = (widget.align() & FL_ALIGN_INSIDE) || !(widget.align() & outside);
    if (inside && widget.box() != FL_NO_BOX)
        return widget.color();
    for (Fl_Group* parent = widget.parent(); parent; parent = parent->parent())
        if (parent->box() != FL_NO_BOX || parent->as_window())
            return parent->color();
    return FL_BACKGROUND_COLOR;
}

// Every text of a window, with what it is drawn on, below `least` apart.
std::vector<std::string> faintTexts(Fl_Group& group, double least)
{
    std::vector<std::string> faint;
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget& widget = *group.child(i);
        if (widget.label() && *widget.label() && contrast(widget.labelcolor(), groundOfLabel(widget)) < least)
            faint.push_back(std::string("label ") + widget.label());
        if (const auto* input = dynamic_cast<const Fl_Input_*>(&widget))
            if (contrast(input->textcolor(), input->color()) < least)
                faint.push_back("text of " + std::string(widget.label() ? widget.label() : "an input"));
        if (const auto* display = dynamic_cast<const Fl_Text_Display*>(&widget))
            if (contrast(display->textcolor(), display->color()) < least)
                faint.push_back("text of a display");
        if (const auto* browser = dynamic_cast<const Fl_Browser*>(&widget))
            if (contrast(browser->textcolor(), browser->color()) < least)
                faint.push_back("text of the table");
        if (Fl_Group* inner = widget.as_group()) {
            const std::vector<std::string> more = faintTexts(*inner, least);
            faint.insert(faint.end(), more.begin(), more.end());
        }
    }
    return faint;
}

class MyTicketsWindowTest : public ControllerTest {
protected:
    std::string lottourls() const override { return "TATTS_GAME http://127.0.0.1:9/TattsLotto.csv\n"; }

    // The Saturday results up to draw 4091: draws 4093 and 4095 are still to come.
    void prepareDataFolder() override
    {
        const std::string whole = readFile(eraResults + "TattsLotto.csv");
        writeFile(dataFolder + "TattsLotto.csv", whole.substr(0, whole.find("\"4093\"")));
    }

    TicketsController& tickets() { return *pellora->ticketsWindow(); }
    MyTicketsController& mine() { return *pellora->myTicketsWindow(); }
    const TicketFormat& tatts() const { return ticketFormat(Format::Tattslotto); }

    int offeredIndex(const std::vector<const ResultsGame*>& offered, const char* name) const
    {
        for (std::size_t i = 0; i < offered.size(); ++i)
            if (offered[i] == resultsGameNamed(name))
                return static_cast<int>(i);
        return -1;
    }

    // Fills the keep window and presses "Keep"; `firstDraw` 0 keeps the next draw.
    void keep(const std::string& name, int firstDraw, const std::string& draws, const std::string& price,
              const char* results = "tatts")
    {
        ASSERT_TRUE(mine().keepWindow->shown());
        mine().keepName->value(name.c_str());
        mine().keepResults->value(offeredIndex(mine().offeredResults(), results));
        if (firstDraw > 0) {
            mine().keepOneDraw->setonly();
            mine().keepDrawNumber->value(std::to_string(firstDraw).c_str());
        } else {
            mine().keepNextDraw->setonly();
        }
        mine().keepDraws->value(draws.c_str());
        mine().keepPrice->value(price.c_str());
        mine().keepButton->do_callback();
    }

    // Keeps the syndicate's games from the Tickets window, in draws 4093 and 4095.
    void keepSyndicateFromTheTicketsWindow()
    {
        pellora->opener->showTickets();
        tickets().selectFormat(tatts());
        tickets().resultsChoice->value(offeredIndex(tickets().offeredResults(), "tatts"));
        tickets().ticketsBuffer->text(syndicateGames);
        tickets().keepButton->do_callback();
        keep("Saturday syndicate", 4093, "2", "$12");
    }

    void importWholeResults()
    {
        pellora->resultsManager()->viewResults(0);
        dialogs.files.push_back(eraResults + "TattsLotto.csv");
        pellora->resultsManager()->importButton()->do_callback();
    }

    std::vector<std::string> announcements() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == "choice" && shown.buttons[1] == "Open My Tickets")
                texts.push_back(shown.title);
        return texts;
    }

    std::string tableLine(int ticket) const
    {
        const char* text = pellora->myTicketsWindow()->ticketTable->text(ticket + 2);
        return text ? text : "";
    }
};

}  // namespace

TEST_F(MyTicketsWindowTest, ATicketKeptFromTheTicketsWindowIsAnnouncedAndShownOnceItsDrawsComeIn)
{
    keepSyndicateFromTheTicketsWindow();
    ASSERT_TRUE(errorsShown().empty()) << errorsShown()[0];
    EXPECT_FALSE(mine().keepWindow->shown());
    ASSERT_TRUE(mine().myTicketsWindow->shown());
    ASSERT_EQ(mine().shownTickets().size(), 1u);
    EXPECT_EQ(mine().shownTickets()[0].entries, syndicateGames);
    EXPECT_NE(tableLine(0).find("waiting for draw 4093 on Sat 10/Oct/2020"), std::string::npos) << tableLine(0);
    EXPECT_EQ(tableLine(0).find("NEW"), std::string::npos);
    mine().closeWindow();

    // Draws 4093 and 4095 come in; the box offers My Tickets and the player takes it.
    dialogs.choices.push_back(1);
    importWholeResults();
    EXPECT_TRUE(errorsShown().empty());
    EXPECT_EQ(announcements(), (std::vector<std::string>{
                                   "Your tickets: 2 new results. Saturday syndicate won $39.60 in draw 4093."}));
    ASSERT_TRUE(mine().myTicketsWindow->shown());
    EXPECT_NE(tableLine(0).find("@b@.NEW"), std::string::npos) << tableLine(0);
    EXPECT_NE(tableLine(0).find("finished: won $39.60 of $12.00 paid"), std::string::npos) << tableLine(0);
    EXPECT_NE(tableLine(0).find("4093 to 4095"), std::string::npos) << tableLine(0);
    const std::string details = mine().detailsText();
    EXPECT_NE(details.find("NEW Draw 4093, Sat 10/Oct/2020: won $39.60\n"
                           "  Division 6: 1 game of entry 1 at $39.60 = $39.60\n"),
              std::string::npos)
        << details;
    EXPECT_NE(details.find("NEW Draw 4095, Sat 17/Oct/2020: no win\n"), std::string::npos) << details;
    EXPECT_NE(details.find("  1. 5 12 24 40 41 43\n"), std::string::npos) << details;
    EXPECT_EQ(valueOf(mine().paidOutput), "$12.00");
    EXPECT_EQ(valueOf(mine().wonOutput), "$39.60");
    EXPECT_EQ(valueOf(mine().netOutput), "$27.60");
    // The net draw by draw: each draw bears half the price.
    ASSERT_EQ(mine().netChart->series().size(), 2u);
    EXPECT_NEAR(mine().netChart->series()[0], 33.60, 1e-9);
    EXPECT_NEAR(mine().netChart->series()[1], 27.60, 1e-9);

    // Seen: a new start announces nothing, and the window marks nothing new.
    dialogs.shown.clear();
    pellora.reset();
    pellora = std::make_unique<Pellora>(new DrawHistory(dataFolder, folder.path() + "lottourls"), dataFolder);
    pellora->openWindows();
    EXPECT_TRUE(announcements().empty());
    pellora->opener->showMyTickets();
    EXPECT_EQ(tableLine(0).find("NEW"), std::string::npos) << tableLine(0);
    EXPECT_EQ(mine().detailsText().find("NEW"), std::string::npos);
}

TEST_F(MyTicketsWindowTest, ClosingTheAnnouncementLeavesMyTicketsShutAndTheResultsStillMarkedInIt)
{
    keepSyndicateFromTheTicketsWindow();
    mine().closeWindow();
    importWholeResults();  // the box is closed: button 0
    EXPECT_EQ(announcements().size(), 1u);
    EXPECT_FALSE(mine().myTicketsWindow->shown());
    // Opened later in this run, the window still marks what the box told.
    pellora->opener->showMyTickets();
    EXPECT_NE(tableLine(0).find("NEW"), std::string::npos) << tableLine(0);
}

TEST_F(MyTicketsWindowTest, TheGamesOfATabAreKeptForTheNextDrawOfTheLotteryChosen)
{
    selectTab(TATTS);
    pellora->game(TATTS)->addGame({1, 2, 3, 4, 5, 6});
    pellora->game(TATTS)->addGame({7, 8, 9, 10, 11, 12});
    pellora->keepGamesAsTicket();
    // Tattslotto games are played on Saturday and on Monday and Wednesday.
    ASSERT_GE(offeredIndex(mine().offeredResults(), "monwed"), 0);
    keep("Saturday pair", 0, "3", "");
    ASSERT_TRUE(errorsShown().empty()) << errorsShown()[0];
    ASSERT_EQ(mine().shownTickets().size(), 1u);
    const KeptTicket& kept = mine().shownTickets()[0];
    EXPECT_EQ(kept.entries, "1 2 3 4 5 6\n7 8 9 10 11 12\n");
    EXPECT_EQ(kept.results, resultsGameNamed("tatts"));
    EXPECT_EQ(kept.draws, 3);
    EXPECT_FALSE(kept.priced());
    const std::unique_ptr<DrawHistory> store = DrawHistory::forReading(dataFolder);
    EXPECT_EQ(kept.firstDraw, nextDrawOf(*resultsGameNamed("tatts"), *store, today()));
}

namespace {

// The stored Saturday file holds Monday and Wednesday draws.
class MyTicketsOtherGameTest : public MyTicketsWindowTest {
protected:
    void prepareDataFolder() override
    {
        writeFile(dataFolder + "TattsLotto.csv", readFile(eraResults + "MondayWednesdayLotto.csv"));
    }
};

}  // namespace

// Another game's draws win nothing: the ticket is kept but not checked, the
// error box and the ticket's details say why, and nothing stored is lost.
TEST_F(MyTicketsOtherGameTest, AStoredFileOfAnotherGameChecksNoTicketAndTheWindowSaysSo)
{
    const std::string stored = readFile(dataFolder + "TattsLotto.csv");
    pellora->opener->showTickets();
    tickets().selectFormat(tatts());
    tickets().resultsChoice->value(offeredIndex(tickets().offeredResults(), "tatts"));
    tickets().ticketsBuffer->text("4 5 27 36 39 41\n");  // Monday draw 4395's winning numbers
    tickets().keepButton->do_callback();
    keep("Saturday", 4395, "2", "$12");

    expectSaturdayFileOfAnotherGameRefused();
    EXPECT_FALSE(mine().keepWindow->shown());
    ASSERT_TRUE(mine().myTicketsWindow->shown());
    ASSERT_EQ(mine().shownTickets().size(), 1u);
    const std::string details = mine().detailsText();
    EXPECT_NE(details.find("Not checked: the stored results are not of this game. TattsLotto.csv is not a results "
                           "file of Saturday Lotto: line 2 ("),
              std::string::npos)
        << details;
    EXPECT_NE(details.find("No draw checked yet."), std::string::npos) << details;
    EXPECT_TRUE(TicketStore(dataFolder).allResults().empty());
    EXPECT_EQ(readFile(dataFolder + "TattsLotto.csv"), stored);

    // Another game's latest draw names no next draw of this one: nothing is kept.
    tickets().keepButton->do_callback();
    dialogs.shown.clear();
    keep("Next", 0, "1", "");
    ASSERT_EQ(errorsShown().size(), 1u);
    EXPECT_EQ(errorsShown()[0].rfind("Error : The stored results are not of this game.\n\nTattsLotto.csv is not a "
                                     "results file of Saturday Lotto: line 2 (",
                                     0),
              0u)
        << errorsShown()[0];
    EXPECT_TRUE(mine().keepWindow->shown());
    EXPECT_EQ(TicketStore(dataFolder).tickets().size(), 1u);
    mine().keepWindow->hide();

    // A new start checks nothing and announces nothing.
    dialogs.shown.clear();
    pellora.reset();
    pellora = std::make_unique<Pellora>(new DrawHistory(dataFolder, folder.path() + "lottourls"), dataFolder);
    pellora->openWindows();
    EXPECT_TRUE(announcements().empty());
    EXPECT_TRUE(TicketStore(dataFolder).allResults().empty());
    EXPECT_EQ(TicketStore(dataFolder).tickets().size(), 1u);
}

TEST_F(MyTicketsWindowTest, TheKeepWindowRefusesMistakesInTheErrorBoxAndKeepsNothing)
{
    keepSyndicateFromTheTicketsWindow();
    const struct {
        const char* name;
        int firstDraw;
        const char* draws;
        const char* price;
        const char* error;
    } cases[] = {
        {"Saturday syndicate", 4093, "1", "", "Error : A ticket of this name is kept already."},
        {"", 4093, "1", "", "Error : "},
        {"Too many", 4093, "101", "", "Error : "},
        {"None", 4093, "0", "", "Error : "},
        {"Words", 4093, "two", "", "Error : Draws is not a whole number: \"two\"."},
        {"Priceless", 4093, "1", "ten dollars", "Error : The price paid is not an amount of dollars: \"ten dollars\"."},
        // Draws that never come.
        {"Even", 4690, "1", "", "Error : There is no Saturday Lotto draw 4690."},
        {"Far", 100000001, "1", "", "Error : Saturday Lotto draw 100000001 is too far ahead."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tickets().keepButton->do_callback();
        dialogs.shown.clear();
        keep(c.name, c.firstDraw, c.draws, c.price);
        ASSERT_EQ(errorsShown().size(), 1u);
        EXPECT_EQ(errorsShown()[0].rfind(c.error, 0), 0u) << errorsShown()[0];
        // The keep window stays open with what was typed.
        EXPECT_TRUE(mine().keepWindow->shown());
        EXPECT_EQ(TicketStore(dataFolder).tickets().size(), 1u);
        mine().keepWindow->hide();
    }
}

// The check after keeping failing, the ticket is kept all the same: the
// form closes on it and the error box says what went wrong.
TEST_F(MyTicketsWindowTest, AFailedCheckAfterKeepingShowsTheErrorAndClosesTheForm)
{
    keepSyndicateFromTheTicketsWindow();
    // Its entries damaged in the database, and a draw of it stored due again.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataFolder + "pellora.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE tickets SET entries = '5 12 x', next_draw = 4091", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    tickets().keepButton->do_callback();
    dialogs.shown.clear();
    keep("Another", 4093, "1", "");
    ASSERT_EQ(errorsShown().size(), 1u);
    EXPECT_EQ(errorsShown()[0].rfind("Error : ", 0), 0u) << errorsShown()[0];
    EXPECT_FALSE(mine().keepWindow->shown());
    EXPECT_TRUE(mine().myTicketsWindow->shown());
    EXPECT_EQ(TicketStore(dataFolder).tickets().size(), 2u);
}

TEST_F(MyTicketsWindowTest, RenameAndRemoveChangeTheDatabaseAndRemoveAsksFirst)
{
    keepSyndicateFromTheTicketsWindow();
    mine().nameInput->value("Office pool");
    mine().renameButton->do_callback();
    EXPECT_EQ(TicketStore(dataFolder).tickets().at(0).name, "Office pool");
    EXPECT_NE(tableLine(0).find("@.Office pool"), std::string::npos) << tableLine(0);

    dialogs.shown.clear();
    dialogs.choices.push_back(0);  // "Cancel"
    mine().removeButton->do_callback();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "Remove the ticket \"Office pool\" and every result of it?");
    EXPECT_EQ(TicketStore(dataFolder).tickets().size(), 1u);

    dialogs.choices.push_back(1);  // "Remove"
    mine().removeButton->do_callback();
    EXPECT_TRUE(TicketStore(dataFolder).tickets().empty());
    EXPECT_TRUE(mine().shownTickets().empty());
    EXPECT_FALSE(mine().removeButton->active());
    EXPECT_EQ(mine().detailsText().rfind("No ticket is kept yet.", 0), 0u);
    EXPECT_TRUE(errorsShown().empty());
}

TEST_F(MyTicketsWindowTest, TheOptionsItemHasAKeyAndEveryTextStandsOutFromItsGround)
{
    Fl::e_keysym = 'm';
    Fl::e_state = FL_CTRL;
    Fl::handle(FL_SHORTCUT, pellora->mainWindow);
    EXPECT_TRUE(mine().myTicketsWindow->shown());

    for (Fl_Double_Window* window : {mine().myTicketsWindow, mine().keepWindow}) {
        SCOPED_TRACE(window->label());
        EXPECT_EQ(faintTexts(*window, 4.5), std::vector<std::string>{});
    }
    EXPECT_GE(contrast(FL_BLACK, FL_WHITE), 4.5);
}
