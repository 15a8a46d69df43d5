/*
 * Turns a set of chosen numbers into a wheel of games and passes those games to a callback. The
 * text of the numbers field is the one source: the pad, the guarantees offered and the search are
 * derived from it, and a change of numbers or guarantee drops the wheel made before. makeWheel()
 * calls build(), which checks the fields, locks them and runs the search within the same call.
 * Window events are handled from inside that search by showProgress(), so open(), makeWheel() and
 * addWheel() turn away while m_running is set.
 */
#include "app/WheelController.h"
#include "app/ControllerHelpers.h"

#include "base/PelloraException.h"
#include "base/WholeNumber.h"
#include "base/PrintableText.h"
#include "app/ShowError.h"
#include "app/TicketsController.h"
#include "games/TicketText.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Progress.H>

#include <algorithm>
#include <charconv>
#include <random>

namespace {

// What a wheel does not promise, said beside every wheel made.
const char* const wheelCaveat =
    "A wheel pays only when its condition is met, and it changes no odds: each game is as likely to win as any other.";

// Joins with single spaces, so {3, 11, 19} gives "3 11 19", which typedNumbers() reads back as the
// same numbers.
std::string numbersText(const std::vector<int>& numbers)
{
    std::string text;
    for (int n : numbers)
        text += (text.empty() ? "" : " ") + std::to_string(n);
    return text;
}

std::string guaranteeLabel(Guarantee g)
{
    return std::to_string(g.match) + " if " + std::to_string(g.ofDrawn);
}

// A whole number typed in a field, within `lowest`..`highest`; `empty` when
// nothing is typed.
int typedWhole(const Fl_Input* field, int lowest, int highest, int empty, const std::string& what)
{
    std::string text = field->value() ? field->value() : "";
    text.erase(0, text.find_first_not_of(' '));
    // For a text of spaces only, the erase above has left nothing, so npos + 1 wraps to 0 and this
    // erase is harmless.
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.empty() && empty >= lowest)
        return empty;
    // An empty text gets this far only when `empty` is below `lowest`, which makes the field
    // compulsory: the Powerball passes 0 with a lowest of 1, while the seconds pass a default that
    // is returned above.
    int value = 0;
    if (!isWholeNumber(text, value) || value < lowest || value > highest)
        throw PelloraException(what + " is " + std::to_string(lowest) + " to " + std::to_string(highest) + ".",
                               text.empty() ? std::string("Nothing is typed.") : "\"" + printable(text, 40) + "\" is not.");
    return value;
}

}  // namespace

WheelController::WheelController(AddGames addGames)
    : m_addGames(std::move(addGames)), m_format(&ticketFormat(Format::Tattslotto))
{
    makeWheelWindow();
    wheelSeconds->value(std::to_string(static_cast<int>(defaultWheelSeconds)).c_str());
}

WheelController::~WheelController()
{
    // Deleting an FLTK window deletes the widgets inside it as well, so the fields and buttons are
    // not deleted one by one.
    delete wheelWindow;
}

void WheelController::open(const TicketFormat& format, const std::string& price)
{
    // A running search still uses m_format, and showMade() reads it afterwards, so the format must
    // not change under it.
    if (m_running)
        return;
    // Formats are compared by address and only the pointer is kept, so the format passed in must
    // outlive its use here. Numbers of another format may be out of range and are dropped.
    if (&format != m_format) {
        m_format = &format;
        wheelNumbers->value("");
        wheelPowerball->value("");
    }
    wheelPrice->value(price.c_str());
    std::string hint = "Choose " + std::to_string(format.numbersPerGame + 1) + " to " +
                       std::to_string(std::min(mostWheelNumbers, format.highestNumber)) + " numbers of 1.." +
                       std::to_string(format.highestNumber) + " for " + format.title + " games of " +
                       std::to_string(format.numbersPerGame) + ", typed or picked below, and the guarantee the wheel "
                       "keeps.";
    // copy_label() keeps its own copy; label() would keep only a pointer into this local string.
    wheelHint->copy_label(hint.c_str());
    for (int n = 1; n <= padNumbers; ++n)
        if (n <= format.highestNumber)
            numberPad[n - 1]->show();
        else
            numberPad[n - 1]->hide();
    if (format.hasPowerball())
        wheelPowerball->activate();
    else
        wheelPowerball->deactivate();
    // With the same format the old numbers are still in the field, so the pad and the choice are
    // rebuilt from them, after m_format is set because both depend on its range.
    showNumbers(typedNumbers());
    refreshGuarantees();
    clearMade();
    wheelProgress->value(0);
    wheelProgress->copy_label("");
    wheelWindow->show();
    wheelNumbers->take_focus();
}

void WheelController::close()
{
    // This only asks the search to stop: it ends after showProgress() next returns false, which
    // can be after the window is hidden.
    cancelWheel();
    wheelWindow->hide();
}

void WheelController::closeWheel()
{
    close();
}

// ---- the numbers and the guarantee ---------------------------------------------------

std::vector<int> WheelController::typedNumbers() const
{
    std::vector<int> numbers;
    std::string word;
    // The added space ends the last word, which would otherwise never be looked at.
    const std::string text = std::string(wheelNumbers->value() ? wheelNumbers->value() : "") + " ";
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            word += c;
            continue;
        }
        // Three digits at most keep std::stoi within an int; a longer run of digits is passed over
        // whole.
        if (!word.empty() && word.size() <= 3) {
            const int n = std::stoi(word);
            // Repeats and numbers out of range are left out without an error: with a highest
            // number of 45, "7, 3 99 3" gives 3 and 7.
            if (n >= 1 && n <= m_format->highestNumber && std::find(numbers.begin(), numbers.end(), n) == numbers.end())
                numbers.push_back(n);
        }
        word.clear();
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void WheelController::showNumbers(const std::vector<int>& numbers)
{
    // Setting a button's value in code runs no callback in FLTK, so the field and the pad can
    // update each other without going round in circles.
    for (int n = 1; n <= padNumbers; ++n)
        numberPad[n - 1]->value(std::find(numbers.begin(), numbers.end(), n) != numbers.end() ? 1 : 0);
}

void WheelController::wheelNumbersTyped()
{
    showNumbers(typedNumbers());
    refreshGuarantees();
    clearMade();
}

void WheelController::wheelNumberPicked(int number)
{
    // A pick toggles the number and rewrites the whole field from what was understood: "19 3,"
    // with 11 picked becomes "3 11 19", and anything that was not a usable number disappears.
    std::vector<int> numbers = typedNumbers();
    const auto at = std::find(numbers.begin(), numbers.end(), number);
    if (at != numbers.end())
        numbers.erase(at);
    else
        numbers.insert(std::upper_bound(numbers.begin(), numbers.end(), number), number);
    wheelNumbers->value(numbersText(numbers).c_str());
    showNumbers(numbers);
    refreshGuarantees();
    clearMade();
}

void WheelController::wheelGuaranteeChosen()
{
    const int chosen = guaranteeChoice->value();
    const int v = static_cast<int>(typedNumbers().size());
    if (chosen >= 0 && chosen < static_cast<int>(m_offered.size())) {
        const Guarantee g = m_offered[static_cast<std::size_t>(chosen)];
        std::string words = guaranteeInWords(*m_format, v, g);
        // Makes the phrase start a sentence; this relies on guaranteeInWords() returning a text
        // that is not empty and begins with an "i".
        words[0] = 'I';
        words += ".";
        // The bound counts the games needed to hold every group of `match` numbers together in
        // some game, which is what the guarantee asks only when M equals P.
        if (g.match == g.ofDrawn)
            words += " No wheel does it with fewer than " + groupedCount(schonheimBound(v, m_format->numbersPerGame, g.match)) +
                     " games.";
        guaranteeWords->copy_label(words.c_str());
    } else {
        guaranteeWords->copy_label(("Choose more numbers than a game holds: " + std::to_string(v) + " chosen.").c_str());
    }
    guaranteeWords->redraw();
    clearMade();
}

// The guarantees the chosen numbers allow; the one chosen before stays when
// it still is, else 3 if 3 (or the nearest to it).
void WheelController::refreshGuarantees()
{
    const int v = static_cast<int>(typedNumbers().size());
    // The choice holds just an index into m_offered, so the guarantee itself is remembered before
    // the list is replaced.
    Guarantee before;
    if (guaranteeChoice->value() >= 0 && guaranteeChoice->value() < static_cast<int>(m_offered.size()))
        before = m_offered[static_cast<std::size_t>(guaranteeChoice->value())];
    m_offered.clear();
    guaranteeChoice->clear();
    if (v > m_format->numbersPerGame && v <= mostWheelNumbers)
        m_offered = allowedGuarantees(*m_format, v);
    // The earlier guarantee wins wherever it stands in the list, as it overwrites `keep`, while
    // the usual one is taken only when nothing is kept yet. With neither offered, `keep` stays -1
    // and the first entry is chosen.
    int keep = -1;
    const int usual = std::min(3, m_format->numbersPerGame);
    for (std::size_t i = 0; i < m_offered.size(); ++i) {
        guaranteeChoice->add(guaranteeLabel(m_offered[i]).c_str());
        if (m_offered[i] == before || (keep < 0 && m_offered[i] == Guarantee{usual, usual}))
            keep = static_cast<int>(i);
    }
    guaranteeChoice->value(m_offered.empty() ? -1 : std::max(keep, 0));
    if (m_offered.empty())
        guaranteeChoice->deactivate();
    else
        guaranteeChoice->activate();
    // Setting the choice in code runs no callback, so the words are refreshed, and the old wheel
    // dropped, by this call.
    wheelGuaranteeChosen();
}

// ---- making the wheel ----------------------------------------------------------------------

void WheelController::clearMade()
{
    // During a search the fields below show its progress and must not be wiped.
    if (m_running)
        return;
    // A pointer got earlier from lastWheel() is no longer valid after this.
    m_made.reset();
    wheelGames->value("");
    wheelBound->value("");
    wheelCost->value("");
    wheelNote->copy_label("");
    addWheelButton->deactivate();
}

void WheelController::setBusy(bool busy)
{
    m_running = busy;
    // Cleared at both ends of a search, so an old "Cancel" can't stop the next one.
    m_cancelRequested = false;
    for (Fl_Widget* widget : std::initializer_list<Fl_Widget*>{wheelNumbers, guaranteeChoice, wheelPowerball,
                                                               wheelSeconds, wheelPrice, makeWheelButton})
        if (busy)
            widget->deactivate();
        else
            widget->activate();
    for (Fl_Button* button : numberPad)
        if (busy)
            button->deactivate();
        else
            button->activate();
    if (busy)
        cancelWheelButton->activate();
    else
        cancelWheelButton->deactivate();
    // The loops above activate everything, so the two fields that may have to stay inactive are
    // put back afterwards.
    if (!busy && !m_format->hasPowerball())
        wheelPowerball->deactivate();
    if (!busy && m_offered.empty())
        guaranteeChoice->deactivate();
}

bool WheelController::showProgress(const WheelProgress& progress)
{
    wheelProgress->value(static_cast<float>(progress.done));
    std::string text = "Searching";
    if (progress.bestGames > 0) {
        text += ": " + groupedCount(progress.bestGames) + " games found";
        if (progress.tryingGames > 0)
            text += ", trying " + groupedCount(progress.tryingGames);
        wheelGames->value((groupedCount(progress.bestGames) + " so far").c_str());
        // A negative price means none could be read, and the cost is then left as it is.
        const Cents price = typedPricePerGame(wheelPrice->value());
        if (price >= 0)
            wheelCost->value((groupedDollars(price * progress.bestGames) + " so far").c_str());
    }
    wheelProgress->copy_label(text.c_str());
    // Handles waiting events, so a click on "Cancel" sets the flag here, before it is read on the
    // next line.
    Fl::check();
    return !m_cancelRequested;
}

std::unique_ptr<WheelController::Made> WheelController::build()
{
    const TicketFormat& format = *m_format;
    WheelRequest request;
    request.format = &format;
    request.numbers = readNumberList(wheelNumbers->value());
    const int chosen = guaranteeChoice->value();
    if (chosen < 0 || chosen >= static_cast<int>(m_offered.size())) {
        // 1 if 1 asks the least of a wheel, so a refusal here is about the numbers; otherwise just
        // the guarantee is lacking.
        const Outcome numbersFit = checkWheel(format, request.numbers, Guarantee{1, 1});
        throw PelloraException("These numbers make no wheel.",
                               numbersFit.ok() ? std::string("Choose a guarantee.") : numbersFit.reason());
    }
    request.guarantee = m_offered[static_cast<std::size_t>(chosen)];
    const Outcome makesWheel = checkWheel(format, request.numbers, request.guarantee);
    if (!makesWheel.ok())
        throw PelloraException("These numbers make no wheel.", makesWheel.reason());
    auto made = std::make_unique<Made>();
    // Every field is checked before setBusy(true), so a wrong one throws with the window still
    // unlocked. Without a Powerball in the format, `powerball` stays 0.
    if (format.hasPowerball())
        made->powerball = typedWhole(wheelPowerball, 1, format.highestPowerball, 0, "The Powerball every game plays");
    request.seconds = typedWhole(wheelSeconds, 1, 3600, static_cast<int>(defaultWheelSeconds), "The search's time in seconds");
    const Cents price = typedPricePerGame(wheelPrice->value());
    // Two 32-bit values make one 64-bit seed; the cast comes first because shifting a 32-bit value
    // by 32 is undefined.
    request.seed = (static_cast<std::uint64_t>(std::random_device()()) << 32) | std::random_device()();

    setBusy(true);
    try {
        made->wheel = buildWheel(request, [this](const WheelProgress& progress) { return showProgress(progress); });
    } catch (...) {
        // Without this a failed search would leave the fields locked and m_running set, and
        // makeWheel() would ignore every later click.
        setBusy(false);
        throw;
    }
    setBusy(false);
    std::vector<int> numbers = request.numbers;
    std::sort(numbers.begin(), numbers.end());
    showMade(*made, numbers, request.guarantee, request.seed);
    // Replaces the "so far" cost of the search: 20 games at 135 cents come to 2700 cents.
    if (price >= 0)
        wheelCost->value((groupedDollars(price * static_cast<Cents>(made->wheel.games.size())) + " at " +
                          groupedDollars(price) + " a game")
                             .c_str());
    else
        wheelCost->value("No price typed");
    return made;
}

void WheelController::showMade(const Made& made, const std::vector<int>& chosen, Guarantee guarantee,
                               std::uint64_t seed)
{
    const Wheel& wheel = made.wheel;
    const long long games = static_cast<long long>(wheel.games.size());
    // The size of the full system, for comparison: ten numbers in games of six make 210 games.
    const long long system = choose(static_cast<int>(chosen.size()), m_format->numbersPerGame);
    wheelGames->value((groupedCount(games) + (games == 1 ? " game" : " games") + " (every game of your numbers: " +
                       groupedCount(system) + ")")
                          .c_str());
    if (wheel.provenSmallest)
        wheelBound->value(("Proven: no wheel has fewer than " + groupedCount(wheel.bound) + " games").c_str());
    else if (wheel.bound > 0)
        wheelBound->value(("At least " + groupedCount(wheel.bound) + " games (Schönheim bound)").c_str());
    else
        wheelBound->value("No bound known when M is below P");
    const std::string stopped = wheel.stopped ? "Stopped: the smallest wheel found until then. " : "";
    wheelNote->copy_label((stopped + "Checked on every " + std::to_string(guarantee.ofDrawn) + " of your numbers. " +
                           wheelCaveat)
                              .c_str());
    wheelProgress->value(1);
    wheelProgress->copy_label(("Made with seed " + std::to_string(seed)).c_str());
    wheelWindow->redraw();
}

void WheelController::makeWheel()
{
    if (m_running)
        return;
    // Must come before build(), since clearMade() does nothing once the search is running. A
    // failed attempt therefore also loses the earlier wheel.
    clearMade();
    try {
        std::unique_ptr<Made> made = build();
        // A search stopped too early has no games: m_made stays null and the "Add" button
        // inactive.
        if (made->wheel.games.empty()) {
            wheelProgress->value(0);
            wheelProgress->copy_label("Stopped before a wheel was found");
            return;
        }
        m_made = std::move(made);
        addWheelButton->activate();
    } catch (const PelloraException& error) {
        wheelProgress->value(0);
        wheelProgress->copy_label("");
        showError(error);
    }
}

void WheelController::cancelWheel()
{
    if (m_running)
        m_cancelRequested = true;
}

void WheelController::addWheel()
{
    // The button is inactive in these cases too, but a direct call must not read a missing wheel.
    if (m_running || !m_made)
        return;
    std::vector<TicketEntry> games;
    for (const std::vector<int>& game : m_made->wheel.games)
        games.push_back(TicketEntry{game, m_made->powerball, false});
    wheelWindow->hide();
    // The list is a local passed by reference, so the receiver must copy what it keeps beyond the
    // call.
    m_addGames(games);
}
