// Entering played games: the 16-row forms and the 45-button pad.
#include "app/FormInteger.h"
#include "app/Pellora.h"
#include "app/PelloraException.h"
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

void clearFormFields(Fl_Input* const* fields, int columns)
{
    for (int i = 0; i < kFormRows * columns; ++i)
        if (fields[i])
            fields[i]->value("");
}

// Adds every row of a form that holds a number, first row first, with `add`.
// Blank rows are skipped wherever they stand. The first row the game object
// refuses is shown in the error box and ends the pass: returns false, and
// the rows before it stay added.
bool addFormRows(Fl_Input* const* fields, int columns, const std::function<void(const std::vector<int>&)>& add)
{
    std::vector<int> values(static_cast<std::size_t>(columns));
    for (int row = 0; row < kFormRows; ++row) {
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
            showError(error);
            return false;
        }
    }
    return true;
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
    buildFormGrid(powerballFormGroup, &m_powerballForm[0][0], {"1", "2", "3", "4", "5", "6", "PB"});
}

void Pellora::buildLottoStrikeForm()
{
    buildFormGrid(strikeFormGroup, &m_lottostrikeForm[0][0], {"1", "2", "3", "4"});
}

void Pellora::buildSetForLifeForm()
{
    buildFormGrid(setforlifeFormGroup, &m_setforlifeForm[0][0], {"1", "2", "3", "4", "5", "6", "7", "8"});
}

void Pellora::showNumberForm(int game)
{
    Fl_Double_Window* window = nullptr;
    switch (game) {
    case 0:
        clearFormFields(&m_tattsForm[0][0], 6);
        window = tattsFormWindow;
        break;
    case 1:
        clearFormFields(&m_ozlottoForm[0][0], 7);
        window = ozFormWindow;
        break;
    case 2:
        clearFormFields(&m_powerballForm[0][0], 7);
        window = powerballFormWindow;
        break;
    case 3:
        clearFormFields(&m_lottostrikeForm[0][0], 4);
        window = strikeFormWindow;
        break;
    case 4:
        clearFormFields(&m_setforlifeForm[0][0], 8);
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
    const bool whole = addFormRows(fields, columns, add);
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
    enterForm(POWERBALL, &m_powerballForm[0][0], 7, powerballFormWindow, [games](const std::vector<int>& row) {
        games->addPowerballGame(row[0], row[1], row[2], row[3], row[4], row[5], row[6]);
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
    enterForm(SETFORLIFE, &m_setforlifeForm[0][0], 8, setforlifeFormWindow,
              [games](const std::vector<int>& row) { games->addGame(row); });
}

void Pellora::togglePadNumber(unsigned number)
{
    // Position 0 stands for no button; it must never join a game.
    if (number >= 1 && number <= 45)
        m_padSelection.flip(number);
}

void Pellora::clearNumberPad()
{
    m_padSelection.reset();
    for (Fl_Light_Button* button : padButtons)
        if (button)
            button->value(0);
}

void Pellora::enterPadNumbers()
{
    const GameType type = currentGame();
    std::size_t required = 0;
    switch (type) {
    case TATTS: required = 6; break;
    case OZLOTTO: required = 7; break;
    case LOTTOSTRIKE: required = 4; break;
    case SETFORLIFE: required = 8; break;
    default:
        // A Powerball game needs its Powerball, which the pad cannot give.
        return;
    }

    const int before = game(type)->gameCount();
    std::vector<int> numbers;
    for (int n = 1; n <= 45; ++n)
        if (m_padSelection.test(n))
            numbers.push_back(n);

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
