// Entering played games: the 16-row forms and the 45-button pad.
#include "base/FormInteger.h"
#include "app/Pellora.h"
#include "base/PelloraException.h"
#include "app/ShowError.h"
#include "games/LottoGame.h"
#include "games/LottostrikeGame.h"
#include "games/PowerballGame.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>

#include <algorithm>
#include <bitset>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kFormRows = 16;

// Fills `group` with a header row of column labels and sixteen rows of
// one-line fields; `fields` receives them row by row (kFormRows x labels).
void buildFormGrid(Fl_Group* group, Fl_Input** fields, const std::vector<const char*>& labels)
{
    if (group == nullptr)
        return;
    // Widgets made afterwards must not land in the form by accident.
    Fl_Group* previous = Fl_Group::current();
    group->clear();
    group->begin();
    const int columns = static_cast<int>(labels.size());
    for (int column = 0; column < columns; ++column) {
        auto* header = new Fl_Box(12 + 45 * column, 24, 40, 25, labels[column]);
        header->box(FL_BORDER_BOX);
    }
    for (int row = 1; row <= kFormRows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto* field = new Fl_Input(12 + 45 * column, 24 + 30 * row, 40, 25);
            field->box(FL_BORDER_BOX);
            field->value("");
            fields[(row - 1) * columns + column] = field;
        }
    }
    group->end();
    Fl_Group::current(previous);
}

// "1", "2", ... up to `count`, the column labels of a form.
std::vector<const char*> numberLabels(int count)
{
    static const char* const labels[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
    return std::vector<const char*>(labels, labels + std::min(count, 8));
}

void clearFormFields(Fl_Input* const* fields, int columns)
{
    for (int i = 0; i < kFormRows * columns; ++i)
        if (fields[i])
            fields[i]->value("");
}

// Adds every row of a form that holds a number, first row first, with `add`.
// Blank rows are skipped wherever they stand, and so are the rows `added`
// already holds: a row goes in once per opening of the form, even when the
// player presses OK again after mending a later row. The first row the game
// object refuses is shown in the error box, its detail naming the row, and
// ends the pass: returns false, and the rows before it stay added.
bool addFormRows(Fl_Input* const* fields, int columns, std::bitset<kFormRows>& added,
                 const std::function<void(const std::vector<int>&)>& add)
{
    std::vector<int> values(static_cast<std::size_t>(columns));
    for (int row = 0; row < kFormRows; ++row) {
        if (added.test(static_cast<std::size_t>(row)))
            continue;
        bool blankRow = true;
        for (int column = 0; column < columns; ++column) {
            Fl_Input* field = fields[row * columns + column];
            values[column] = readFormInteger(field ? field->value() : nullptr);
            if (values[column] != 0)
                blankRow = false;
        }
        if (blankRow)
            continue;
        try {
            add(values);
        } catch (const PelloraException& error) {
            const std::string detail = error.detail();
            const std::string rowName = "Row " + std::to_string(row + 1);
            showError(PelloraException(error.what(), detail.find_first_not_of(' ') == std::string::npos
                                                         ? rowName
                                                         : rowName + ": " + detail));
            return false;
        }
        added.set(static_cast<std::size_t>(row));
        // The row is in: its fields go grey so the player sees it will not
        // be added again.
        for (int column = 0; column < columns; ++column)
            if (Fl_Input* field = fields[row * columns + column])
                field->deactivate();
    }
    return true;
}

// Empties the form and makes every row typeable again, for a new opening.
void resetForm(Fl_Input* const* fields, int columns)
{
    clearFormFields(fields, columns);
    for (int i = 0; i < kFormRows * columns; ++i)
        if (fields[i])
            fields[i]->activate();
}

}  // namespace

void Pellora::buildTattslottoForm()
{
    buildFormGrid(tattsFormGroup, &m_tattsForm[0][0], {"1", "2", "3", "4", "5", "6"});
}

void Pellora::buildOzLottoForm()
{
    buildFormGrid(ozFormGroup, &m_ozlottoForm[0][0], {"1", "2", "3", "4", "5", "6", "7"});
}

void Pellora::buildPowerballForm()
{
    // A column per number, then the Powerball's.
    std::vector<const char*> labels = numberLabels(tabFormat(POWERBALL)->numbersPerGame);
    labels.push_back("PB");
    buildFormGrid(powerballFormGroup, &m_powerballForm[0][0], labels);
}

void Pellora::buildLottoStrikeForm()
{
    buildFormGrid(strikeFormGroup, &m_lottostrikeForm[0][0], {"1", "2", "3", "4"});
}

void Pellora::buildSetForLifeForm()
{
    buildFormGrid(setforlifeFormGroup, &m_setforlifeForm[0][0], numberLabels(tabFormat(SETFORLIFE)->numbersPerGame));
}

void Pellora::buildForm(GameType game)
{
    // Only these two forms change their columns with the game played.
    if (game == POWERBALL)
        buildPowerballForm();
    else if (game == SETFORLIFE)
        buildSetForLifeForm();
}

void Pellora::showNumberForm(int game)
{
    Fl_Double_Window* window = nullptr;
    if (game >= 0 && game < static_cast<int>(m_formRowsAdded.size()))
        m_formRowsAdded[static_cast<std::size_t>(game)].reset();
    switch (game) {
    case 0:
        resetForm(&m_tattsForm[0][0], 6);
        window = tattsFormWindow;
        break;
    case 1:
        resetForm(&m_ozlottoForm[0][0], 7);
        window = ozFormWindow;
        break;
    case 2:
        resetForm(&m_powerballForm[0][0], tabFormat(POWERBALL)->savedNumbers());
        window = powerballFormWindow;
        break;
    case 3:
        resetForm(&m_lottostrikeForm[0][0], 4);
        window = strikeFormWindow;
        break;
    case 4:
        resetForm(&m_setforlifeForm[0][0], tabFormat(SETFORLIFE)->numbersPerGame);
        window = setforlifeFormWindow;
        break;
    default:
        return;
    }
    if (window)
        window->show();
}

// Once every row has gone in: the form closes and the tab shows the new
// games. After a refused row none of this happens, so the player can mend
// the form; the rows that did go in are listed with the next success.
void Pellora::finishFormEntry(GameType type, Fl_Double_Window* form)
{
    if (form)
        form->hide();
    if (LottoGame* games = game(type))
        numberOfGames->value(games->gameCount());
    appendListing(type);
}

void Pellora::enterForm(GameType type, Fl_Input* const* fields, int columns, Fl_Double_Window* form,
                        const std::function<void(const std::vector<int>&)>& add)
{
    LottoGame* games = game(type);
    if (games == nullptr)
        return;
    const int before = games->gameCount();
    const bool whole = addFormRows(fields, columns, m_formRowsAdded[static_cast<std::size_t>(type)], add);
    // Rows added before a refused one are games typed in all the same.
    noteTypedGames(type, before);
    if (whole)
        finishFormEntry(type, form);
}

void Pellora::enterTattslottoForm()
{
    LottoGame* games = game(TATTS);
    enterForm(TATTS, &m_tattsForm[0][0], 6, tattsFormWindow,
              [games](const std::vector<int>& row) { games->addGame(row); });
}

void Pellora::enterOzLottoForm()
{
    LottoGame* games = game(OZLOTTO);
    enterForm(OZLOTTO, &m_ozlottoForm[0][0], 7, ozFormWindow,
              [games](const std::vector<int>& row) { games->addGame(row); });
}

void Pellora::enterPowerballForm()
{
    auto* games = dynamic_cast<powerballGame*>(game(POWERBALL));
    if (games == nullptr)
        return;
    const int picks = games->format().numbersPerGame;
    enterForm(POWERBALL, &m_powerballForm[0][0], picks + 1, powerballFormWindow,
              [games, picks](const std::vector<int>& row) {
                  games->addPowerballGame(std::vector<int>(row.begin(), row.begin() + picks), row[picks]);
              });
}

void Pellora::enterLottoStrikeForm()
{
    auto* games = dynamic_cast<lottostrikeGame*>(game(LOTTOSTRIKE));
    if (games == nullptr)
        return;
    // Lotto Strike numbers count in the order they are typed.
    enterForm(LOTTOSTRIKE, &m_lottostrikeForm[0][0], 4, strikeFormWindow,
              [games](const std::vector<int>& row) { games->addStrikeGame(row[0], row[1], row[2], row[3]); });
}

void Pellora::enterSetForLifeForm()
{
    LottoGame* games = game(SETFORLIFE);
    enterForm(SETFORLIFE, &m_setforlifeForm[0][0], games->format().numbersPerGame, setforlifeFormWindow,
              [games](const std::vector<int>& row) { games->addGame(row); });
}

void Pellora::togglePadNumber(unsigned number)
{
    // Position 0 stands for no button; it must never join a game.
    if (number >= 1 && number < m_padSelection.size())
        m_padSelection.flip(number);
}

void Pellora::showNumberPad()
{
    const TicketFormat* format = tabFormat(currentGame());
    showPadNumbers(format ? format->highestNumber : 45);
    UserInterface::showNumberPad();
}

void Pellora::clearNumberPad()
{
    m_padSelection.reset();
    for (Fl_Light_Button* button : padButtons)
        if (button)
            button->value(0);
    for (Fl_Light_Button* button : padExtraButtons)
        if (button)
            button->value(0);
}

void Pellora::enterPadNumbers()
{
    const GameType type = currentGame();
    // A Powerball game needs its Powerball, which the pad cannot give.
    const TicketFormat* format = tabFormat(type);
    if (!format || format->hasPowerball())
        return;
    const std::size_t required = static_cast<std::size_t>(format->numbersPerGame);

    const int before = game(type)->gameCount();
    std::vector<int> numbers;
    for (std::size_t n = 1; n < m_padSelection.size(); ++n)
        if (m_padSelection.test(n))
            numbers.push_back(static_cast<int>(n));

    try {
        if (numbers.size() != required)
            throw PelloraException("Incorrect number of numbers selected.", "");
        if (type == LOTTOSTRIKE) {
            auto* strike = dynamic_cast<lottostrikeGame*>(game(type));
            if (strike == nullptr)
                return;
            strike->addStrikeGame(numbers[0], numbers[1], numbers[2], numbers[3]);
        } else {
            game(type)->addGame(numbers);
        }
    } catch (const PelloraException& error) {
        showError(error);
        clearNumberPad();
        return;
    }

    noteTypedGames(type, before);
    appendListing(type);
    numberOfGames->value(game(type)->gameCount());
    clearNumberPad();
    if (numberPadWindow)
        numberPadWindow->hide();
}
