/*
 * Runs the window in which lottery tickets are typed, opened or built, checked against the stored
 * draws, and written out again. The text in the list is the source: readTickets() parses it once
 * and keeps the result until an edit or another format makes it stale. check() has runCheck() join
 * those tickets with a range of draws into a CheckedRun, which showRun() puts into the figures,
 * the table and the chart, and which writeRunFile() later replays into a file. Long work calls
 * showProgress(), which lets window events through, so callbacks can arrive in the middle of it.
 * Busy and the m_running tests at the head of the methods keep such a callback from changing what
 * the work is using.
 */
#include "app/TicketsController.h"

#include "app/ControllerHelpers.h"

#include "base/FileSystem.h"
#include "base/PelloraException.h"
#include "base/WholeNumber.h"
#include "base/PrintableText.h"
#include "app/ShowError.h"
#include "app/WheelController.h"
#include "games/Catalogue.h"
#include "games/GameFile.h"
#include "games/TicketFile.h"
#include "games/TicketText.h"
#include "games/Wheel.h"
#include "history/DrawHistory.h"
#include "history/HistoryText.h"
#include "ui/Dialogs.h"
#include "ui/FitText.h"
#include "ui/NetChart.h"
#include "ui/WindowParts.h"
#include "ui/WindowOpener.h"
#include "ui/WinsTable.h"

#include <FL/Fl.H>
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
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <optional>

namespace {

// The largest sizes of the texts the window writes; a text that does not fit
// its box is drawn smaller.
constexpr int statusSize = 12;
constexpr int figureSize = 14;
constexpr int noteSize = 12;
constexpr int hintSize = 12;
constexpr int entryHintSize = 14;

// How often a long check lets the window repaint and answer.
constexpr auto progressInterval = std::chrono::milliseconds(40);

// Added to a saved file's name. openTickets() and saveTickets() spell the same ending out again in
// their "*.tatts" dialog patterns, so a change here has to be made there too.
const char* const ticketsExtension = ".tatts";

std::string baseName(const std::string& path)
{
    // Either kind of slash ends a folder name, so "a\b/week.tatts" gives "week.tatts". A path
    // without one is returned whole.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A draw number typed in a field: a whole number from 1, or nothing.
std::optional<int> typedDrawNumber(const Fl_Input* field, const char* what)
{
    const std::string text = trimmed(field->value());
    // An empty field is not an error here: each caller decides what a missing number means.
    // Anything typed that is not a number from 1, such as "0", is thrown back with the field's
    // name in the message.
    if (text.empty())
        return std::nullopt;
    int number = 0;
    if (!isWholeNumber(text, number) || number < 1)
        throw PelloraException(std::string(what) + " is not a draw number: \"" + text + "\".",
                               "Draw numbers are whole numbers from 1.");
    return number;
}

// "draw 1693" or "draws 1 to 4699", in brackets after a count, so that the
// count and the draw numbers never read as one list of numbers.
std::string drawSpan(int first, int last)
{
    // The text begins with its own blank, so callers append it straight to the count. Equal ends
    // give the singular form: 7 and 7 read " (draw 7)".
    return first == last ? " (draw " + std::to_string(first) + ")"
                         : " (draws " + std::to_string(first) + " to " + std::to_string(last) + ")";
}

// The explanation above the list for the chosen format.
std::string ticketsHintFor(const TicketFormat& format)
{
    std::string hint = "One game per line: " + format.describe();
    if (format.hasPowerball())
        hint += ", the Powerball last";
    hint += "; blanks, commas or TABs between them.";
    const std::string system = std::to_string(format.smallestSystem);
    // A smallestSystem of 0 stands for a format without System entries. The case with both kinds
    // must be tested first, since either of the later tests would also match it and mention only
    // one kind.
    if (format.smallestSystem > 0 && format.hasPowerball())
        hint += " Other entries begin \"System " + system + ":\", \"PowerHit:\" or \"System " + system +
                " PowerHit:\".";
    else if (format.smallestSystem > 0)
        hint += " A System entry begins \"System " + system + ":\".";
    else if (format.hasPowerball())
        hint += " A PowerHit entry begins \"PowerHit:\".";
    return hint;
}

// Builds up to two sentences, one for System entries and one for PowerHit entries. A format with
// neither gets an empty text.
std::string entryHintFor(const TicketFormat& format)
{
    std::string hint;
    const std::string numbers = " numbers of 1.." + std::to_string(format.highestNumber);
    if (format.smallestSystem > 0)
        hint = std::string("A ") + format.title + " System entry holds " + std::to_string(format.smallestSystem) +
               " to " + std::to_string(format.largestSystem) + numbers +
               (format.hasPowerball() ? " and a Powerball of 1.." + std::to_string(format.highestPowerball) : "") +
               ".";
    // The format's title is named once. After a System sentence this one goes on with " A PowerHit
    // entry"; when it stands alone it begins "A", the title, and then "PowerHit entry".
    if (format.hasPowerball())
        hint += std::string(hint.empty() ? "A " + std::string(format.title) + " " : " A ") +
                "PowerHit entry plays " + std::to_string(format.numbersPerGame) +
                (format.smallestSystem > 0 ? " (or a System's)" : "") + numbers + " with every Powerball.";
    return hint;
}

}  // namespace

// While a check or a save runs: the controls that would change what it
// works on are out of reach, "Cancel" is in reach, and everything is put
// back on every way out.
class TicketsController::Busy {
public:
    // Not made to be nested: the end of an inner Busy would clear m_running and hand the controls
    // back while the outer work still runs.
    explicit Busy(TicketsController& owner) : m_owner(owner)
    {
        m_owner.m_running = true;
        m_owner.m_cancelRequested = false;
        // Setting the time back to the clock's zero lets the first showProgress() of the work draw
        // at once, without waiting out the interval since the last one.
        m_owner.m_lastShown = {};
        for (Fl_Widget* widget : controls())
            widget->deactivate();
        m_owner.cancelButton->activate();
    }
    // Activates the whole list first and then takes back what does not apply. refreshFormat() and
    // refreshDrawInputs() must therefore come after the loop, or buttons and fields that the
    // chosen format or choice of draws rules out would stay in reach.
    ~Busy()
    {
        m_owner.m_running = false;
        for (Fl_Widget* widget : controls())
            widget->activate();
        m_owner.cancelButton->deactivate();
        m_owner.refreshFormat();
        m_owner.refreshDrawInputs();
        // The loop has just activated both report buttons, but they need a finished check to work
        // from. After a successful check m_run is already set at this point, and they stay active.
        if (!m_owner.m_run) {
            m_owner.saveReportButton->deactivate();
            m_owner.exportButton->deactivate();
        }
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    // A new control that can change the tickets, the format, the results or the draws belongs in
    // this list. The Cancel button is left out because it is switched the opposite way.
    std::vector<Fl_Widget*> controls() const
    {
        TicketsController& o = m_owner;
        return {o.formatChoice,   o.openButton,  o.saveButton,   o.resultsChoice, o.ticketsEditor,
                o.addEntryButton, o.wheelButton, o.clearButton,  o.drawsGroup,    o.priceInput,
                o.checkButton,    o.saveReportButton, o.exportButton, o.keepButton};
    }

    TicketsController& m_owner;
};

// The buffer is made before the window because the editor refers to it. The refresh calls come
// last, since they read and set widgets that makeWindow() creates.
TicketsController::TicketsController(const DrawHistory* history) : m_history(history)
{
    ticketsBuffer = new Fl_Text_Buffer();
    makeWindow();
    // Games made in the wheel window come back through this function and join the list just as
    // typed entries do. It captures this controller, which owns the wheel and destroys it first.
    m_wheel = std::make_unique<WheelController>(
        [this](const std::vector<TicketEntry>& games) { appendEntries(games); });
    ticketsBuffer->add_modify_callback(ticketsEdited, this);

    for (const TicketFormat& format : ticketFormats()) {
        // Lotto Strike is listed for completeness; no results of its are stored.
        const bool checkable = !format.ordered && format.divisions;
        const std::string label = checkable ? format.title : std::string(format.title) + " (no stored results)";
        // Formats that cannot be checked are added greyed out and not left out, because a menu
        // position is used directly as an index into ticketFormats(). Leaving one out would shift
        // each format after it.
        formatChoice->add(menuLabel(label).c_str(), 0, nullptr, nullptr, checkable ? 0 : FL_MENU_INACTIVE);
    }
    // The Format value serves as the menu position here and in selectFormat(), so the order of the
    // Format values has to match the order of ticketFormats().
    formatChoice->value(static_cast<int>(Format::Tattslotto));
    refreshFormat();
    refreshDrawInputs();
    clearRun();
}

TicketsController::~TicketsController()
{
    // The editor refers to the buffer, so the windows go first.
    m_wheel.reset();
    delete entryWindow;
    delete ticketsWindow;
    // Removal has to name the same function and argument as the registration in the constructor,
    // or the callback is not found.
    ticketsBuffer->remove_modify_callback(ticketsEdited, this);
    delete ticketsBuffer;
}

void TicketsController::show()
{
    ticketsWindow->show();
}

// ---- the tickets ---------------------------------------------------------------

void TicketsController::ticketsEdited(int, int inserted, int deleted, int, const char*, void* controller)
{
    // FLTK also calls this when only the selection changes, with both counts 0. Without the test,
    // selecting text would throw away the parsed tickets and mark the list as edited.
    if (inserted == 0 && deleted == 0)
        return;
    auto* self = static_cast<TicketsController*>(controller);
    self->m_readTickets.reset();
    self->m_ticketsEdited = true;
}

// With nothing chosen the menu's value is -1, and the first format is used. Callers keep the
// reference, and readTickets() compares its address, so ticketFormats() has to return the same
// lasting list on each call.
const TicketFormat& TicketsController::chosenFormat() const
{
    const int chosen = formatChoice->value();
    const auto& formats = ticketFormats();
    return chosen >= 0 && chosen < static_cast<int>(formats.size()) ? formats[static_cast<std::size_t>(chosen)]
                                                                    : formats.front();
}

// Null means that no stored results fit the chosen format; runCheck() turns that into a message.
// Otherwise the menu position is an index into m_offeredResults, which refreshFormat() fills in
// step with the menu.
const ResultsGame* TicketsController::chosenResults() const
{
    const int chosen = resultsChoice->value();
    if (chosen < 0 || chosen >= static_cast<int>(m_offeredResults.size()))
        return nullptr;
    return m_offeredResults[static_cast<std::size_t>(chosen)];
}

void TicketsController::selectFormat(const TicketFormat& format)
{
    // Setting the value of an FLTK menu from code does not run its callback, so what depends on
    // the format is refreshed by hand.
    formatChoice->value(static_cast<int>(format.id));
    refreshFormat();
}

void TicketsController::chooseFormat()
{
    refreshFormat();
}

// Offers only the results in which the chosen format is played, and fits the hints and buttons to
// it. It also runs at the end of each Busy, so it must not lose the user's choice of results.
void TicketsController::refreshFormat()
{
    const TicketFormat& format = chosenFormat();
    // Must be read before the list is emptied, because chosenResults() looks it up there. The
    // pointer itself stays good: it refers to an entry of resultsGames(), not to the list.
    const ResultsGame* before = chosenResults();
    m_offeredResults.clear();
    resultsChoice->clear();
    int keep = 0;
    for (const ResultsGame& game : resultsGames()) {
        if (!playedIn(format, game))
            continue;
        // The position is taken before the game is added. If two games are already in the list
        // when the earlier choice turns up, keep becomes 2, its place in the new menu. If it is no
        // longer offered, keep stays 0 and the first game is chosen.
        if (&game == before)
            keep = static_cast<int>(m_offeredResults.size());
        m_offeredResults.push_back(&game);
        resultsChoice->add(menuLabel(game.title).c_str());
    }
    resultsChoice->value(m_offeredResults.empty() ? -1 : keep);

    setFittedLabel(ticketsHint, ticketsHintFor(format).c_str(), hintSize);
    if (format.smallestSystem > 0 || format.hasPowerball())
        addEntryButton->activate();
    else
        addEntryButton->deactivate();
    // FLTK keeps only the pointer given to tooltip(), so the text has to outlive the call; string
    // literals do.
    addEntryButton->tooltip(format.smallestSystem > 0 || format.hasPowerball()
                                ? "Add a System or PowerHit entry to the list"
                                : "These tickets have no System or PowerHit entries");
    if (wheelsFit(format))
        wheelButton->activate();
    else
        wheelButton->deactivate();
    wheelButton->tooltip(wheelsFit(format) ? "Make games of your numbers that keep a guarantee, and add them to the list"
                                           : "Wheels are made for the games played today");
    ticketsWindow->redraw();
}

// Returns the kept tickets if they still match, or parses the list afresh. Callers hold a Busy
// meanwhile, because reading lets events through. The result may be a cancelled outcome, and a
// text that cannot be read may arrive as an exception.
Result<std::shared_ptr<const Tickets>> TicketsController::readTickets()
{
    const TicketFormat& format = chosenFormat();
    // An edit clears m_readTickets through ticketsEdited(), but choosing another format does not
    // touch the text. The format is therefore compared as well: the same lines can mean other
    // tickets under other rules.
    if (m_readTickets && &m_readTickets->format() == &format)
        return m_readTickets;
    const Result<std::string> text = listText();
    if (!text.ok())
        return text.status();
    Result<Tickets> read = readTicketText(format, *text, [this](std::size_t done, std::size_t total) {
        return showProgress("Reading the tickets", done, total);
    });
    if (!read.ok())
        return read.status();
    // Shared, because a CheckedRun holds on to the tickets it was made from. An edit then drops
    // only this pointer, and the finished run can still be saved as a report.
    m_readTickets = std::make_shared<const Tickets>(std::move(*read));
    return m_readTickets;
}

Result<std::string> TicketsController::listText()
{
    // A million typed games are some 20 MB: copied whole, the window would
    // not answer (Cancel among all) for a noticeable while on a busy
    // machine, so the copy goes a quarter of a megabyte at a time with events
    // let through.
    constexpr int piece = 1 << 18;
    // The length is read once for the whole copy. That holds because Busy has deactivated the
    // editor while events are let through between the pieces.
    const int length = ticketsBuffer->length();
    std::string text;
    text.reserve(static_cast<std::size_t>(length));
    for (int start = 0; start < length; start += piece) {
        if (!showProgress("Reading the tickets", 0, static_cast<std::size_t>(length)))
            return Outcome::cancelled();
        // The last piece is cut to what is left: with 600,000 bytes the pieces end at 262,144,
        // 524,288 and 600,000. An empty list never enters the loop and gives an empty text.
        const int end = std::min(length, start + piece);
        char* part = ticketsBuffer->text_range(start, end);
        text.append(part, static_cast<std::size_t>(end - start));
        // text_range() returns memory from malloc() that the caller owns, so each piece is
        // released with free(), not delete.
        std::free(part);
    }
    return text;
}

void TicketsController::openTickets()
{
    if (m_running)
        return;
    const std::optional<std::string> chosen = chooseFile("Open Tickets", "*.tatts", "");
    if (chosen)
        openTicketsFile(*chosen);
}

void TicketsController::openTicketsFile(const std::string& path)
{
    if (m_running)
        return;
    // Asks only when the list holds text that was edited since it was last opened, saved or
    // cleared. Only the second button, answer 1, replaces it.
    if (m_ticketsEdited && ticketsBuffer->length() > 0 &&
        askChoice("Replace the tickets in the list by those of the file?", "Keep them", "Replace", nullptr) != 1)
        return;
    try {
        // The file is read completely before anything in the window changes, so one that cannot be
        // read leaves the list, its format and the last results as they were.
        std::shared_ptr<const Tickets> opened = ::openTickets(path);
        selectFormat(opened->format());
        // The order matters: setting the text runs ticketsEdited(), which drops m_readTickets and
        // sets m_ticketsEdited. Both are set afterwards, or the opened tickets would be parsed a
        // second time and count as unsaved edits.
        ticketsBuffer->text(ticketText(*opened).c_str());
        m_readTickets = opened;
        m_ticketsEdited = false;
        // What was found belonged to the tickets the file replaced.
        clearRun();
        showStatus("Opened " + baseName(path) + ": " + groupedPlural(opened->entryCount(), "entry", "entries"));
    } catch (const PelloraException& error) {
        showError(error);
    }
}

// Reads the list for saving or keeping, and shows any error itself. A caller that gets a result
// that is not ok has only the cancelled case left to report.
Result<std::shared_ptr<const Tickets>> TicketsController::readListShowingErrors(bool clearStatus)
{
    // Held outside the inner block so that the error is shown after Busy has ended, with the
    // controls back in reach.
    std::optional<PelloraException> failure;
    std::optional<Result<std::shared_ptr<const Tickets>>> read;
    {
        Busy busy(*this);
        try {
            read = readTickets();
        } catch (const PelloraException& error) {
            failure = error;
        }
    }
    if (clearStatus)
        showStatus("");
    if (failure) {
        showError(*failure);
        return Outcome::failure(failure->what());
    }
    // Without a failure the assignment in the try block has run, so read holds a value here,
    // though possibly a cancelled one.
    return *read;
}

void TicketsController::saveTickets()
{
    if (m_running)
        return;
    const Result<std::shared_ptr<const Tickets>> read = readListShowingErrors(false);
    if (read.status().isCancelled())
        return showStatus("Not saved: stopped.");
    if (!read.ok())
        return;
    const std::shared_ptr<const Tickets>& tickets = *read;
    if (tickets->entryCount() == 0)
        return showError(PelloraException("There are no games to save.", " "));

    const std::optional<std::string> chosen = chooseFile("Save Tickets", "*.tatts", "");
    if (!chosen)
        return;
    // The ending is added before mayReplace() asks, so that the question is about the file that
    // will really be written.
    const std::string path = withExtension(*chosen, ticketsExtension);
    if (!mayReplace(path))
        return;
    try {
        ::saveTickets(*tickets, path);
        // Reached only if the write did not throw. After a failure the list still counts as
        // edited, and opening another file asks first.
        m_ticketsEdited = false;
        showStatus("Saved " + baseName(path));
    } catch (const PelloraException& error) {
        showError(error);
    }
}

void TicketsController::clearTickets()
{
    if (m_running)
        return;
    // Emptying the buffer runs ticketsEdited(), which marks the list as edited, so the flag is
    // cleared after it and not before.
    ticketsBuffer->text("");
    m_readTickets.reset();
    m_ticketsEdited = false;
    // What was found belonged to the tickets just removed.
    clearRun();
    showStatus("");
}

void TicketsController::showEntryWindow()
{
    if (m_running)
        return;
    const TicketFormat& format = chosenFormat();
    setFittedLabel(entryHint, entryHintFor(format).c_str(), entryHintSize);
    // The window is kept between uses, so what was typed for the last entry is emptied here, and
    // the Powerball fields are fitted to the format chosen now.
    entryNumbers->value("");
    entryPowerball->value("");
    entryPowerHit->value(0);
    if (format.hasPowerball()) {
        entryPowerball->activate();
        entryPowerHit->activate();
    } else {
        entryPowerball->deactivate();
        entryPowerHit->deactivate();
    }
    entryWindow->show();
    entryNumbers->take_focus();
}

void TicketsController::togglePowerHit()
{
    // A PowerHit entry plays every Powerball, so there is no single one to type. addEntry()
    // ignores the field's text in that case too.
    if (entryPowerHit->value())
        entryPowerball->deactivate();
    else
        entryPowerball->activate();
}

void TicketsController::addEntry()
{
    const TicketFormat& format = chosenFormat();
    TicketEntry entry;
    try {
        entry.numbers = readNumberList(entryNumbers->value());
        if (format.hasPowerball()) {
            entry.powerHit = entryPowerHit->value() != 0;
            // With PowerHit ticked an empty text is read in place of the field, so a number left
            // there does not count. No Powerball gives 0, and requireValidEntry() decides whether
            // the entry may have that.
            const std::vector<int> powerball = readNumberList(entry.powerHit ? "" : entryPowerball->value());
            if (powerball.size() > 1)
                throw PelloraException("An entry plays one Powerball.", "You chose " + std::to_string(powerball.size()));
            entry.powerball = powerball.empty() ? 0 : powerball[0];
        }
        // The engine's own checks, with its messages.
        requireValidEntry(format, entry);
    } catch (const PelloraException& error) {
        // Returns without hiding the window, so the numbers stay there to be corrected.
        showError(error);
        return;
    }
    appendEntries({entry});
    entryWindow->hide();
}

void TicketsController::appendEntries(const std::vector<TicketEntry>& entries)
{
    const TicketFormat& format = chosenFormat();
    std::string lines;
    for (const TicketEntry& entry : entries)
        lines += describeEntry(format, entry) + "\n";
    const int length = ticketsBuffer->length();
    // If the last typed line has no line end, one is put in front; otherwise the first new entry
    // would run on from it and the two would be read as one game. An empty list gets no blank
    // first line.
    if (length > 0 && ticketsBuffer->char_at(length - 1) != '\n')
        lines.insert(0, "\n");
    // Appending counts as an edit, so the parsed tickets are dropped and the next check reads the
    // longer list.
    ticketsBuffer->append(lines.c_str());
    ticketsEditor->insert_position(ticketsBuffer->length());
    ticketsEditor->show_insert_position();
}

void TicketsController::showWheelDialog()
{
    if (m_running || !wheelsFit(chosenFormat()))
        return;
    m_wheel->open(chosenFormat(), priceInput->value());
}

// ---- the check -------------------------------------------------------------------

void TicketsController::chooseDraws()
{
    refreshDrawInputs();
}

void TicketsController::refreshDrawInputs()
{
    const auto reachable = [](Fl_Widget* widget, bool reach) {
        if (reach)
            widget->activate();
        else
            widget->deactivate();
    };
    reachable(drawNumberInput, oneDraw->value() != 0);
    reachable(fromInput, drawRange->value() != 0);
    reachable(toInput, drawRange->value() != 0);
}

// Turns the choice of draws into a range and throws when what was typed cannot be one. When none
// of the three tested buttons is set, the latest stored draw is meant.
DrawRange TicketsController::chosenRange(const ResultsGame& game) const
{
    if (oneDraw->value()) {
        const std::optional<int> draw = typedDrawNumber(drawNumberInput, "The draw");
        if (!draw)
            throw PelloraException("Type the number of the draw to check.", "Or choose another choice of draws.");
        return DrawRange::only(*draw);
    }
    if (drawRange->value()) {
        DrawRange range;
        // An end left empty keeps the value DrawRange starts with, so either end can be typed
        // alone. The order is tested only after both are filled in: 7 to 7 is one draw, 9 to 7 is
        // refused.
        if (const std::optional<int> from = typedDrawNumber(fromInput, "The first draw"))
            range.first = *from;
        if (const std::optional<int> to = typedDrawNumber(toInput, "The last draw"))
            range.last = *to;
        if (range.first > range.last)
            throw PelloraException("The first draw comes after the last.",
                                   "Draws " + std::to_string(range.first) + " to " + std::to_string(range.last) +
                                       " hold no draw.");
        return range;
    }
    if (allDraws->value())
        return DrawRange::all();
    const int latest = m_history->latestDrawNumber(game.resultIndex);
    // With no draws stored there is no latest number. INT_MAX stands in as a draw that will not be
    // found, so runCheck() meets an empty selection and gives its own message about missing
    // results.
    return DrawRange::only(latest > 0 ? latest : INT_MAX);
}

HistoryOptions TicketsController::chosenOptions() const
{
    HistoryOptions options;
    const Cents price = typedPricePerGame(priceInput->value());
    // A negative result means there is no price to use. The option is then left unset, and the
    // summary shows "No price typed" for cost and net.
    if (price >= 0)
        options.pricePerGame = price;
    return options;
}

// Builds the run apart from m_run, so that a failure or a stop while reading leaves the last
// results in place. The inputs that are quick to judge come before the list is read.
Result<std::unique_ptr<TicketsController::CheckedRun>> TicketsController::runCheck()
{
    auto run = std::make_unique<CheckedRun>();
    run->game = chosenResults();
    if (!run->game)
        throw PelloraException(std::string(chosenFormat().title) + " tickets cannot be checked against stored draws.",
                               "No results of theirs are stored.");
    const ResultsGame& game = *run->game;
    const DrawRange range = chosenRange(game);
    run->options = chosenOptions();
    // Another game's draws pay nothing of this game's prizes; refused
    // before the list, which may hold a million games, is read.
    const Outcome ofGame = m_history->storedFileOfGame(game.resultIndex);
    if (!ofGame.ok())
        throw notOfGameError(game, ofGame);

    const Result<std::shared_ptr<const Tickets>> tickets = readTickets();
    if (!tickets.ok())
        return tickets.status();
    run->tickets = *tickets;
    if (run->tickets->entryCount() == 0)
        throw PelloraException("No games to check.",
                               "Type or paste the tickets into the list, one game per line, or open a ticket file.");

    std::vector<StoredDraw> draws = drawsInRange(game, m_history->records(game.resultIndex), range);
    // Looks for the most helpful reason in turn: nothing stored for the lottery, a single number
    // that belongs to another lottery offered for this format, a single number not stored, and
    // last an empty range.
    if (draws.empty()) {
        const std::string download = "Download the results in the Results Manager (Update/Download Results).";
        if (m_history->drawCount(game.resultIndex) == 0)
            throw PelloraException(std::string("No ") + game.title + " results are stored.", download);
        if (range.first == range.last) {
            // Lotteries that share a numbering of draws: the number may be
            // another one's draw, which no download would bring here.
            for (const ResultsGame* other : m_offeredResults)
                if (other != &game && !m_history->balls(other->resultIndex, range.first).empty())
                    throw PelloraException("Draw " + std::to_string(range.first) + " is a " + other->title +
                                               " draw, not a " + game.title + " draw.",
                                           std::string("Choose ") + other->title + " under Results to check it.");
            throw PelloraException("There are no results available for draw " + std::to_string(range.first) + ".",
                                   download);
        }
        throw PelloraException(std::string("No ") + game.title + " draw is stored from draw " +
                                   std::to_string(range.first) + " to " +
                                   (range.last == INT_MAX ? std::string("the latest") : std::to_string(range.last)) +
                                   ".",
                               download);
    }

    const std::size_t total = draws.size();
    // A stop during the check is not an error: the report then covers the draws reached so far and
    // is shown as a partial result, unlike a stop while reading tickets, which gives no run.
    run->report = collectHistory(*run->tickets, draws, run->options, false,
                                 [this, total](std::size_t done, std::size_t) {
                                     return showProgress("Checking draw " + groupedCount(static_cast<long long>(done)) +
                                                             " of " + groupedCount(static_cast<long long>(total)),
                                                         done, total);
                                 });
    // After a stop the report holds fewer draws than were selected. Cutting the list to match, for
    // example from 4699 to 120, makes showRun() count the right number and writeRunFile() replay
    // just those draws.
    draws.resize(run->report.draws.size());
    run->draws = std::move(draws);
    return run;
}

void TicketsController::check()
{
    // The progress function lets events through, "Check" among them; a
    // second check inside the first would throw away what the first found.
    if (m_running)
        return;
    std::optional<PelloraException> failure;
    {
        Busy busy(*this);
        try {
            Result<std::unique_ptr<CheckedRun>> run = runCheck();
            if (!run.ok()) {
                showStatus("Stopped while reading the tickets.");
            } else {
                // The new run replaces the old one only here, once it is complete or stopped part
                // way. It has to be set before showRun(), which reads it, and before Busy ends,
                // which looks at it for the report buttons.
                m_run = std::move(*run);
                showRun();
            }
        } catch (const PelloraException& error) {
            failure = error;
        }
    }
    if (failure) {
        showStatus("");
        showError(*failure);
    }
}

void TicketsController::keepAsMyTicket()
{
    if (m_running || !opener)
        return;
    const Result<std::shared_ptr<const Tickets>> read = readListShowingErrors(true);
    if (!read.ok())
        return;
    const std::shared_ptr<const Tickets>& tickets = *read;
    if (tickets->entryCount() == 0) {
        showMessage("There are no tickets in the list to keep.", "Keep as My Ticket");
        return;
    }
    // The tickets are handed over as text written anew from the parsed entries, not as the user
    // typed them, along with the chosen results, which may be null.
    opener->showKeepWindow(tickets->format(), ticketText(*tickets), chosenResults());
}

void TicketsController::cancel()
{
    // Only raises a flag; the work ends when its next showProgress() returns false. While nothing
    // runs the call does nothing, and Busy lowers the flag at each start.
    if (m_running)
        m_cancelRequested = true;
}

void TicketsController::closeWindow()
{
    // A running check is asked to stop before the windows are hidden; it unwinds by itself once
    // control returns to it.
    cancel();
    m_wheel->close();
    entryWindow->hide();
    ticketsWindow->hide();
}

// The pointer belongs to the current run: the next successful check, or opening or clearing
// tickets, makes it invalid.
const HistoryReport* TicketsController::lastReport() const
{
    return m_run ? &m_run->report : nullptr;
}

// Draws the progress at most once per interval and tells the caller whether to go on; false means
// stop. It may be called for each step, since calls in between cost little more than reading the
// clock.
bool TicketsController::showProgress(const std::string& doing, std::size_t done, std::size_t total)
{
    const auto now = std::chrono::steady_clock::now();
    // The last step is let through whatever the time, so that the bar reaches its end.
    if (now - m_lastShown >= progressInterval || done == total) {
        m_lastShown = now;
        // A total of 0 is shown as an empty bar, which avoids dividing by zero.
        progressBar->value(total == 0 ? 0.0f : static_cast<float>(static_cast<double>(done) / static_cast<double>(total)));
        setFittedLabel(progressBar, doing.c_str(), statusSize);
        // Handles the waiting events, and may run other callbacks of this window before it
        // returns. The flag is read after it, so a click on Cancel handled here already counts for
        // this step.
        Fl::check();
    }
    return !m_cancelRequested;
}

void TicketsController::showStatus(const std::string& text)
{
    // The progress bar doubles as the status line, so its bar is emptied before the text is
    // written on it.
    progressBar->value(0);
    setFittedLabel(progressBar, text.c_str(), statusSize);
}

// ---- what the check found ------------------------------------------------------------

void TicketsController::clearRun()
{
    // Typing in the list does not come here: shown results stay, and belong to the tickets held in
    // their run. They go only when a file is opened or the list is cleared.
    m_run.reset();
    for (Fl_Output* figure : {drawsOutput, gamesOutput, costOutput, skippedOutput, wonOutput, netOutput, bestOutput,
                              droughtOutput})
        setFittedValue(figure, "", figureSize);
    setFittedLabel(noteBox, "", noteSize);
    winsTable->setRows({});
    netChart->clearSeries("Check the tickets to see what they won, draw by draw.");
    saveReportButton->deactivate();
    exportButton->deactivate();
}

void TicketsController::showRun()
{
    // Needs m_run to be set. The status tells a stopped run, counted by the draws it kept, from a
    // complete one, counted by the summary.
    const CheckedRun& run = *m_run;
    showSummary(run);
    showWins(run);
    showChart(run);
    const HistorySummary& s = run.report.summary;
    showStatus(s.status.isCancelled() ? "Stopped after " + groupedPlural(static_cast<long long>(run.draws.size()), "draw", "draws")
                           : "Checked " + groupedPlural(s.draws, "draw", "draws"));
    saveReportButton->activate();
    exportButton->activate();
}

void TicketsController::showSummary(const CheckedRun& run)
{
    const HistorySummary& s = run.report.summary;
    const auto show = [](Fl_Output* figure, const std::string& text) {
        setFittedValue(figure, text.c_str(), figureSize);
    };
    show(drawsOutput, s.drawsChecked == 0 ? "None"
                                          : groupedCount(s.drawsChecked) + drawSpan(s.firstChecked, s.lastChecked));
    show(gamesOutput, groupedCount(s.gamesPlayed));
    const std::string noPrice = "No price typed";
    show(costOutput, s.priced ? groupedDollars(s.cost) + " at " + groupedDollars(s.price) : noPrice);
    // Both reasons for skipping are added up for the figure; the note below tells them apart.
    const int skipped = s.drawsOtherEra + s.drawsIncomplete;
    show(skippedOutput, skipped == 0 ? "None" : groupedCount(skipped));
    show(wonOutput, groupedDollars(s.won));
    show(netOutput, s.priced ? groupedDollars(s.net) : noPrice);
    // The entry is counted from 0 in the summary and from 1 on screen, so entry 0 reads "entry 1".
    // A win whose prize is not stored still shows its division and draw.
    if (!s.best.any)
        show(bestOutput, "No win");
    else
        show(bestOutput, (s.best.prizeKnown ? groupedDollars(s.best.prize) : std::string("Prize not stored")) +
                             ", Division " + std::to_string(s.best.division) + ", draw " +
                             std::to_string(s.best.drawNumber) + " (entry " + std::to_string(s.best.entry + 1) +
                             ")");
    const HistorySummary::Drought& drought = s.longestDrought;
    show(droughtOutput, drought.length == 0 ? "None"
                                            : groupedPlural(drought.length, "draw", "draws") +
                                                  drawSpan(drought.firstDraw, drought.lastDraw));

    // What the figures leave out, said plainly.
    std::string note;
    if (s.drawsOtherEra > 0) {
        std::vector<const DrawEra*> eras;
        for (const DrawOutcome& outcome : run.report.draws) {
            // Each era is named once, in the order its skipped draws appear, however many there
            // are. Eras are compared by address, so eraOf() has to return the same object for
            // draws of the same era.
            const DrawEra* era = &run.game->eraOf(outcome.drawNumber);
            if (outcome.status == DrawStatus::OtherEra && std::find(eras.begin(), eras.end(), era) == eras.end())
                eras.push_back(era);
        }
        std::string rules;
        for (const DrawEra* era : eras)
            rules += (rules.empty() ? "" : "; ") + std::string(era->title) + ": " + era->describe();
        note += "Skipped as another era: " + groupedPlural(s.drawsOtherEra, "draw", "draws") + " (" + rules +
                "), whose rules these " + run.tickets->format().title + " tickets (" +
                run.tickets->format().describe() + ") do not fit. ";
    }
    if (s.drawsIncomplete > 0)
        note += "Skipped: " + groupedPlural(s.drawsIncomplete, "draw", "draws") +
                " whose numbers the results file does not hold completely. ";
    if (s.status.isCancelled())
        note += "Stopped before the last draw: the figures cover the draws checked until then. ";
    if (s.pastLimit)
        note += "A total is more than Pellora can count: it is at least the amount shown. ";
    setFittedLabel(noteBox, note.c_str(), noteSize);
}

void TicketsController::showWins(const CheckedRun& run)
{
    // One row for each division won in a draw, so a draw that won in two divisions takes two rows
    // and a draw without a win takes none.
    std::vector<WinsTable::Row> rows;
    for (const DrawOutcome& outcome : run.report.draws) {
        const std::string draw = std::to_string(outcome.drawNumber);
        const std::string date = outcome.date.toString();
        for (const DivisionWins& won : outcome.divisions)
            rows.push_back({draw, date, std::to_string(won.division), groupedCount(won.count),
                            won.prizeKnown ? groupedDollars(won.prize) : "not stored", groupedDollars(won.amount)});
    }
    winsTable->setRows(std::move(rows));
}

void TicketsController::showChart(const CheckedRun& run)
{
    const HistorySummary& s = run.report.summary;
    std::vector<double> dollars;
    // The running total is kept in cents and turned into dollars only for each point. With a cost
    // of 1000 cents a draw and wins of 0 and then 2500, the total goes -1000, 500 and the points
    // are -10 and 5.
    Cents net = 0;
    for (const DrawOutcome& outcome : run.report.draws) {
        // Skipped draws add no point, so the chart neither falls nor stays level for a draw the
        // tickets did not play.
        if (outcome.status != DrawStatus::Checked)
            continue;
        // Without a price the cost counts as 0, and the same sum is the money won so far; the
        // title of the chart changes to say so.
        net += outcome.won - (s.priced ? outcome.cost : 0);
        dollars.push_back(static_cast<double>(net) / 100.0);
    }
    if (dollars.empty()) {
        netChart->clearSeries("No draw was checked: see why above.");
        return;
    }
    netChart->setSeries(std::move(dollars), "Draw " + std::to_string(s.firstChecked),
                        "Draw " + std::to_string(s.lastChecked),
                        s.priced ? "Net so far: won less cost, draw by draw"
                                 : "Won so far, draw by draw (type a price to see the net)");
}

// ---- saving what was found -----------------------------------------------------------

bool TicketsController::mayReplace(const std::string& path)
{
    // A file that can be opened for reading is taken to exist, and only then is the question
    // asked. Its second button, answer 1, allows the replacement.
    return !canOpenForReading(path) ||
           askChoice("The file " + baseName(path) + " exists already. Replace it?", "Cancel", "Replace", nullptr) == 1;
}

void TicketsController::saveReport()
{
    // The run is tested along with m_running because the report is made from the last check, not
    // from the list as it stands now.
    if (m_running || !m_run)
        return;
    const std::optional<std::string> chosen = chooseFile("Save Report", "*.txt", "tickets-report.txt");
    if (chosen && mayReplace(*chosen))
        writeRunFile(*chosen, false);
}

void TicketsController::exportTable()
{
    if (m_running || !m_run)
        return;
    const std::optional<std::string> chosen = chooseFile("Export Wins", "*.tsv", "wins.tsv");
    if (chosen && mayReplace(*chosen))
        writeRunFile(*chosen, true);
}

// The check runs again over the same tickets and draws, each draw's wins
// written as they are found: a million games make far more text than is
// worth keeping, and the file is written through a temporary file a piece
// at a time and replaces the old one only once it is complete.
void TicketsController::writeRunFile(const std::string& path, bool table)
{
    // The reference holds through the whole write: check(), openTicketsFile() and clearTickets(),
    // which replace or clear the run, turn back while m_running is set.
    const CheckedRun& run = *m_run;
    std::optional<PelloraException> failure;
    {
        Busy busy(*this);
        try {
            FileReplacement file(path, "Could not write file");
            const std::size_t total = run.draws.size();
            const HistorySummary written = writeHistory(
                [&file](const char* data, std::size_t size) { file.write(data, size); }, *run.tickets, *run.game,
                run.draws, run.options, table ? HistoryLayout::Table : HistoryLayout::Report,
                [&](std::size_t done, std::size_t) {
                    return showProgress("Writing " + baseName(path), done, total);
                },
                &run.report.summary);
            // A stopped write ends without commit(), so a part of a report never takes the place
            // of an earlier file.
            if (written.status.isCancelled()) {
                showStatus("Not saved: stopped.");
            } else {
                file.commit();
                showStatus("Saved " + baseName(path));
            }
        } catch (const PelloraException& error) {
            failure = error;
        }
    }
    // The message waits until Busy has ended and the controls are back, as in check().
    if (failure) {
        showStatus("Not saved.");
        showError(*failure);
    }
}
