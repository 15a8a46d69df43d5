// The "Make a Wheel" window of the Tickets window on the real controllers
// and widgets: numbers picked or typed, the guarantee chosen, the wheel made
// and added to the tickets list, and checked there against stored draws.

#include "tests/app/ControllerFixture.h"

#include "app/TicketsController.h"
#include "app/WheelController.h"
#include "games/TicketText.h"
#include "games/Wheel.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Text_Buffer.H>

#include <cstdlib>

namespace {

// FLTK returns the buffer's text as a malloc'd copy that the caller owns, so it is copied into a
// string and then released with free, not delete.
std::string textOf(const Fl_Text_Buffer* buffer)
{
    char* text = buffer->text();
    std::string copy(text);
    std::free(text);
    return copy;
}

// A field without a value reads as empty text, because a std::string must not be built from a null
// pointer.
std::string valueOf(const Fl_Input* field)
{
    return field->value() ? field->value() : "";
}

// FLTK gives a null text while no item is chosen, as in an empty menu; that reads as empty text
// here.
std::string choiceText(const Fl_Choice* choice)
{
    return choice->text() ? choice->text() : "";
}

class WheelWindowTest : public ControllerTest {
protected:
    // Copies the stored results file of each game into the test's data folder, so that the tickets
    // window has real draws to check a wheel against.
    void prepareDataFolder() override
    {
        for (const ResultsGame& game : resultsGames())
            writeFile(dataFolder + game.fileName, readFile(std::string(PELLORA_ERA_RESULTS) + game.fileName));
    }

    TicketsController& tickets() { return *pellora->ticketsWindow(); }
    WheelController& wheel() { return tickets().wheelWindow(); }

    // Opens the window by the tickets window's own button, which hands over the format and price
    // held there. A test must therefore set both before calling this. The ASSERT leaves just this
    // helper, not the calling test.
    void openWheelWindow()
    {
        pellora->opener->showTickets();
        tickets().wheelButton->do_callback();
        ASSERT_TRUE(wheel().wheelWindow->shown());
    }

    // Setting a widget's value from code does not run its callback in FLTK. Running it by hand is
    // what makes the pad and the guarantees follow the text.
    void type(Fl_Input* field, const char* text)
    {
        field->value(text);
        field->do_callback();
    }

    // The menu lists the guarantees in the order of offeredGuarantees(), so the position found
    // there is also the menu index. A guarantee that is not offered fails the test before any
    // index is used.
    void chooseGuarantee(Guarantee g)
    {
        const std::vector<Guarantee>& offered = wheel().offeredGuarantees();
        const auto at = std::find(offered.begin(), offered.end(), g);
        ASSERT_NE(at, offered.end());
        wheel().guaranteeChoice->value(static_cast<int>(at - offered.begin()));
        wheel().guaranteeChoice->do_callback();
    }

    // Presses Cancel once the window shows a wheel found, as a player
    // waiting for one would; until then it looks again. A fixed wait is
    // not enough on a loaded machine, where the first wheel may come later.
    static void pressCancelOnceAWheelShows(void* window)
    {
        // A timeout passes on a bare pointer, so the window given to add_timeout must be exactly a
        // WheelController pointer for this cast to hold.
        WheelController& controller = *static_cast<WheelController*>(window);
        // The game count reads "so far" while the search still runs. Without it the same check is
        // set again 0.05 seconds later, until Cancel is pressed or the test removes the timeout.
        if (valueOf(controller.wheelGames).find("so far") != std::string::npos)
            controller.cancelWheelButton->do_callback();
        else
            Fl::repeat_timeout(0.05, pressCancelOnceAWheelShows, window);
    }
};

// Kept in ascending order, the order in which the numbers field shows the picks.
const std::vector<int> eleven = {3, 8, 12, 17, 21, 25, 30, 33, 38, 41, 44};

}  // namespace

TEST_F(WheelWindowTest, AWheelPickedOnThePadIsMadeAddedAndChecked)
{
    // The price goes in before the wheel window opens, because it is taken over on opening.
    tickets().priceInput->value("$1.35");
    openWheelWindow();
    EXPECT_EQ(valueOf(wheel().wheelPrice), "$1.35");
    // The pad is indexed from 0, so the button for number n is numberPad[n - 1]: 3 is at index 2
    // and 44 at index 43.
    for (int n : eleven)
        wheel().numberPad[n - 1]->do_callback();
    EXPECT_EQ(valueOf(wheel().wheelNumbers), "3 8 12 17 21 25 30 33 38 41 44");
    // No guarantee has been chosen yet, so this is the one the window selects by itself.
    EXPECT_EQ(choiceText(wheel().guaranteeChoice), "3 if 3");
    EXPECT_STREQ(wheel().guaranteeWords->label(),
                 "If 3 of the 6 winning numbers are among your 11 numbers, at least one game holds 3 of them. No wheel "
                 "does it with fewer than 11 games.");
    type(wheel().wheelSeconds, "2");

    // The callback returns once the search is over, so the results can be read on the next lines.
    wheel().makeWheelButton->do_callback();
    ASSERT_TRUE(errorsShown().empty()) << errorsShown().front();
    ASSERT_NE(wheel().lastWheel(), nullptr);
    // 462 is the number of ways to take 6 of 11 numbers. The wheel found has as many games as the
    // proven bound, so it cannot be made smaller.
    EXPECT_EQ(valueOf(wheel().wheelGames), "11 games (every game of your numbers: 462)");
    EXPECT_EQ(valueOf(wheel().wheelBound), "Proven: no wheel has fewer than 11 games");
    // 11 games at $1.35 make $14.85.
    EXPECT_EQ(valueOf(wheel().wheelCost), "$14.85 at $1.35 a game");
    EXPECT_TRUE(wheel().addWheelButton->active());
    EXPECT_FALSE(wheel().cancelWheelButton->active());

    // Added after what the list held, one game a line.
    tickets().ticketsBuffer->text("1 2 3 4 5 6");
    wheel().addWheelButton->do_callback();
    EXPECT_FALSE(wheel().wheelWindow->shown());
    const Result<Tickets> added = readTicketText(ticketFormat(Format::Tattslotto), textOf(tickets().ticketsBuffer));
    // One game was in the list and the wheel adds 11, so a wheel that replaced the list would give
    // 11 here instead of 12.
    ASSERT_EQ(added->entryCount(), 12);
    std::vector<std::vector<int>> games;
    // Entry 0 is the game that was there before, so the wheel's own games start at entry 1.
    for (int i = 1; i < added->entryCount(); ++i)
        games.push_back(added->entry(i).numbers);
    EXPECT_EQ(games, wheel().lastWheel()->games);
    // The guarantee is tested on the games as read back from the text, so a fault in writing them
    // out would show here too.
    EXPECT_TRUE(guaranteeHolds(games, eleven, {3, 3}));

    // "Check" shows what the wheel and the game before it would have won.
    tickets().allDraws->setonly();
    tickets().check();
    ASSERT_TRUE(errorsShown().empty()) << errorsShown().front();
    ASSERT_NE(tickets().lastReport(), nullptr);
    // Each of the 12 listed games plays once in each draw checked.
    EXPECT_EQ(tickets().lastReport()->summary.gamesPlayed, 12 * tickets().lastReport()->summary.drawsChecked);
}

TEST_F(WheelWindowTest, TypingFollowsOnThePadAndTheGuaranteesFollowTheNumbers)
{
    openWheelWindow();
    // Four numbers are left of this text: the second 9 counts once, "x" is passed over, and 46
    // lies outside 1..45. The order typed does not matter to the pad.
    type(wheel().wheelNumbers, "5, 9 9 40 x 46 1");
    for (int n = 1; n <= 45; ++n)
        EXPECT_EQ(wheel().numberPad[n - 1]->value() != 0, n == 1 || n == 5 || n == 9 || n == 40) << n;
    // Index 46 is the button for 47. The pad has more buttons than this game has numbers, and the
    // surplus ones are hidden.
    EXPECT_FALSE(wheel().numberPad[46]->visible());
    EXPECT_FALSE(wheel().guaranteeChoice->active());
    EXPECT_STREQ(wheel().guaranteeWords->label(), "Choose more numbers than a game holds: 4 chosen.");

    // Seven numbers allow every guarantee of a Saturday game; a choice made
    // stays while it is allowed.
    type(wheel().wheelNumbers, "1 5 9 40 41 42 43");
    EXPECT_TRUE(wheel().guaranteeChoice->active());
    EXPECT_EQ(wheel().offeredGuarantees(), allowedGuarantees(ticketFormat(Format::Tattslotto), 7));
    chooseGuarantee({2, 5});
    // Index 19 is the button for 20. Pressing it puts 20 in its sorted place in the text and makes
    // eight numbers, for which "2 if 5" is still allowed.
    wheel().numberPad[19]->do_callback();
    EXPECT_EQ(valueOf(wheel().wheelNumbers), "1 5 9 20 40 41 42 43");
    EXPECT_EQ(choiceText(wheel().guaranteeChoice), "2 if 5");

    // What cannot be made goes to the error box, and nothing is made.
    const struct {
        Format format;
        const char* numbers;
        const char* powerball;
        const char* seconds;
        const char* price;
        const char* error;
    } cases[] = {
        {Format::Tattslotto, "1 2 3 4 5 6 7 x", "", "1", "",
         "Error : \"x\" is not a number.\n\nSeparate the numbers by blanks, commas or TABs."},
        {Format::Tattslotto, "1 2 3 4 5 6", "", "1", "",
         "Error : These numbers make no wheel.\n\nA Saturday Lotto wheel is made from 7 to 30 different numbers of "
         "1..45, not 6."},
        {Format::Powerball2018, "1 2 3 4 5 6 7 8", "", "1", "",
         "Error : The Powerball every game plays is 1 to 20.\n\nNothing is typed."},
        {Format::Tattslotto, "1 2 3 4 5 6 7 8", "", "0", "",
         "Error : The search's time in seconds is 1 to 3600.\n\n\"0\" is not."},
        {Format::Tattslotto, "1 2 3 4 5 6 7 8", "", "1", "1.3.5",
         "Error : The price per game is not an amount of dollars: \"1.3.5\".\n\nType what one game cost, as 1.35 "
         "or $1.35, or leave it empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Each case closes the window, changes the format and opens it again, so that it starts
        // from the format under test and not from the case before.
        wheel().closeWheel();
        tickets().selectFormat(ticketFormat(c.format));
        tickets().wheelButton->do_callback();
        // Typing passes over a word such as "x", but making the wheel refuses it, so the same text
        // can light the pad and still end in an error.
        type(wheel().wheelNumbers, c.numbers);
        // These three fields are set without their callbacks, so their errors have to come from
        // what is read when the wheel is made.
        wheel().wheelPowerball->value(c.powerball);
        wheel().wheelSeconds->value(c.seconds);
        wheel().wheelPrice->value(c.price);
        // Emptied so that the count of one error below belongs to this case alone.
        dialogs.shown.clear();
        wheel().makeWheelButton->do_callback();
        ASSERT_EQ(errorsShown().size(), 1u);
        EXPECT_EQ(errorsShown().front(), c.error);
        EXPECT_EQ(wheel().lastWheel(), nullptr);
        EXPECT_FALSE(wheel().addWheelButton->active());
    }

    // Lotto Strike's order counts: no wheel is offered.
    wheel().closeWheel();
    tickets().selectFormat(ticketFormat(Format::LottoStrike));
    EXPECT_FALSE(tickets().wheelButton->active());
}

TEST_F(WheelWindowTest, CancelKeepsTheSmallestWheelFoundAndItHoldsItsGuarantee)
{
    // The format is selected before the window opens, since the numbers, guarantees and Powerball
    // field depend on it.
    tickets().selectFormat(ticketFormat(Format::Powerball2018));
    openWheelWindow();
    type(wheel().wheelNumbers, "1 3 5 7 9 11 13 15 17 19 21 23 25 27 29 31 33 35");
    chooseGuarantee({3, 4});
    wheel().wheelPowerball->value("7");
    // Far longer than the first wheel should need, so that the search is ended by Cancel and not
    // by its time.
    wheel().wheelSeconds->value("600");
    // The timeout is set before the search starts, because the next call does not return until the
    // search has ended. It can fire in between as the search lets FLTK handle events.
    Fl::add_timeout(0.5, pressCancelOnceAWheelShows, &wheel());
    wheel().makeWheelButton->do_callback();
    // If the search ended without Cancel, the timeout could still be pending and would fire later
    // with this window's pointer.
    Fl::remove_timeout(pressCancelOnceAWheelShows, &wheel());
    ASSERT_TRUE(errorsShown().empty()) << errorsShown().front();
    ASSERT_NE(wheel().lastWheel(), nullptr);
    EXPECT_TRUE(wheel().lastWheel()->stopped);
    // rfind with position 0 matches at the start alone, so the note may go on after this sentence.
    EXPECT_EQ(std::string(wheel().wheelNote->label()).rfind("Stopped: the smallest wheel found until then.", 0), 0u);
    EXPECT_EQ(valueOf(wheel().wheelBound), "No bound known when M is below P");
    EXPECT_TRUE(wheel().makeWheelButton->active());
    // A search cut short may give more games than needed, but the games it keeps must still meet
    // the guarantee in full.
    EXPECT_TRUE(guaranteeHolds(wheel().lastWheel()->games, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31,
                                                            33, 35},
                               {3, 4}));

    wheel().addWheelButton->do_callback();
    const std::string listed = textOf(tickets().ticketsBuffer);
    // The first line is cut at its first comma, which comes after the numbers. Without a comma
    // substr would throw, and the test would fail as well.
    EXPECT_EQ(listed.substr(0, listed.find('\n')).substr(listed.find(',')), ", Powerball 7");
}
