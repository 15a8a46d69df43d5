// Entering played games: the 16-row forms and the 45-button pad.
#include "app/Pellora.h"

#include "app/ShowError.h"
#include "base/PelloraException.h"
#include "games/LottoGame.h"
#include "ui/GameTabWidgets.h"

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>

#include <vector>

void Pellora::showNumberForm(int game)
{
    // A game no tab plays ends here, as does a tab that has no widgets.
    GameTab* tab = tabOf(game);
    if (!tab || !tab->widgets())
        return;
    tab->resetForm();
    if (Fl_Double_Window* window = tab->widgets()->formWindow)
        window->show();
}

void Pellora::enterForm(GameTab& tab)
{
    // Read before any row goes in, since afterwards nothing tells new games from old. With 4 games
    // held and 2 rows taken before a refused third, this stays 4 while the batch holds 6.
    const int before = tab.batch().gameCount();
    const bool whole = tab.enterFormRows();
    // Rows added before a refused one are games typed in all the same.
    tab.noteTypedGames(before);
    if (!whole)
        return;
    if (Fl_Double_Window* form = tab.widgets()->formWindow)
        form->hide();
    numberOfGames->value(tab.batch().gameCount());
    tab.appendListing();
}

void Pellora::enterNumberForm(int game)
{
    // The range test relies on the five tabs' games being numbered without a gap from TATTS to
    // SETFORLIFE.
    if (game >= TATTS && game <= SETFORLIFE)
        UserInterface::enterNumberForm(game);
    else if (GameTab* tab = tabOf(game))
        enterForm(*tab);
}

void Pellora::enterTattslottoForm()
{
    // Relies on tabGames() listing this game, as the constructor makes one tab for each entry; the
    // next four operations rest on the same rule.
    enterForm(*tabOf(TATTS));
}

void Pellora::enterOzLottoForm()
{
    enterForm(*tabOf(OZLOTTO));
}

void Pellora::enterPowerballForm()
{
    enterForm(*tabOf(POWERBALL));
}

void Pellora::enterLottoStrikeForm()
{
    enterForm(*tabOf(LOTTOSTRIKE));
}

void Pellora::enterSetForLifeForm()
{
    enterForm(*tabOf(SETFORLIFE));
}

// Each call flips one bit, so pressing 7 twice leaves 7 out. The set has 48 positions, which makes
// 47 the highest number accepted; 48 is ignored.
void Pellora::togglePadNumber(unsigned number)
{
    // Position 0 stands for no button; it must never join a game.
    if (number >= 1 && number < m_padSelection.size())
        m_padSelection.flip(number);
}

void Pellora::showNumberPad()
{
    // With no game tab on top there is no format to ask, and 45 numbers are shown.
    const TicketFormat* format = tabFormat(currentGame());
    showPadNumbers(format ? format->highestNumber : 45);
    UserInterface::showNumberPad();
}

void Pellora::clearNumberPad()
{
    // The selection and the button lights are separate state and must be emptied together: a
    // button left lit over a cleared bit would select its number when the player switches it off.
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
    // A Powerball game needs its Powerball, which the pad cannot give.
    GameTab* tab = currentTab();
    if (!tab || tab->format().hasPowerball())
        return;
    const std::size_t required = static_cast<std::size_t>(tab->format().numbersPerGame);

    const int before = tab->batch().gameCount();
    std::vector<int> numbers;
    // Scanning upwards sorts the numbers whatever the order of pressing: 31, 4, 17 is entered as
    // 4, 17, 31.
    for (std::size_t n = 1; n < m_padSelection.size(); ++n)
        if (m_padSelection.test(n))
            numbers.push_back(static_cast<int>(n));

    try {
        if (numbers.size() != required)
            throw PelloraException("Incorrect number of numbers selected.", "");
        // In ascending order, for a game whose order counts as well.
        tab->batch().enterGame(numbers);
    } catch (const PelloraException& error) {
        // The pad stays open after a refusal but starts empty, so the whole game is picked again.
        showError(error);
        clearNumberPad();
        return;
    }

    tab->noteTypedGames(before);
    tab->appendListing();
    numberOfGames->value(tab->batch().gameCount());
    clearNumberPad();
    if (numberPadWindow)
        numberPadWindow->hide();
}
