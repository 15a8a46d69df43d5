// The catalogue's game tabs of the main window, and the tables of winning
// divisions the Winning Divisions menu lists.
#include "games/Catalogue.h"

namespace {

// In GameType order, one row for each tab. The tabs' own tables are listed
// in the words players know them by.
std::vector<TabGame> makeTabGames()
{
    // Each row is a lambda called on the spot, so it can name the fields it sets and leave the
    // rest at TabGame's defaults; the Powerball row, for one, is the only one to replace the form
    // button's text. The rows must stay in GameType order, since tabGames hands them out as they
    // stand and divisionsSheets lists the menu by them.
    return {
        [] {
            TabGame t;
            t.game = TATTS;
            t.label = "Tattslotto/Gold Lotto/X Lotto";
            t.numbersTitle = "Lottery Numbers";
            t.numberPad = true;
            t.formTitle = "Tattslotto Number";
            t.formHeading = "Enter Tattslotto Numbers";
            t.divisionsItem = "Tattslotto";
            t.divisionsTitle = "Tattslotto Divisions";
            t.divisionsHeading = "Tattslotto Winning Divisions";
            // These lines are text for the window only; the divisions a draw typed by hand pays
            // come from the DivisionTable of the tab's format. A change of rules has to be made in
            // both, or the window lists other divisions than a check awards.
            t.divisionLines = {"Division 1 : 6 numbers", "Division 2 : 5 numbers and a supplementary",
                               "Division 3 : 5 numbers", "Division 4 : 4 numbers",
                               "Division 5 : 3 numbers and a supplementary",
                               "Division 6 : 1 number and 2 supplementaries"};
            return t;
        }(),
        [] {
            TabGame t;
            t.game = OZLOTTO;
            t.label = "OzLotto";
            t.numbersTitle = "Oz Lotto Numbers";
            t.numberPad = true;
            t.formTitle = "Ozlotto Number";
            t.formHeading = "Enter Ozlotto Numbers";
            t.divisionsItem = "Oz Lotto";
            t.divisionsTitle = "OzLotto Divisions";
            t.divisionsHeading = "Ozlotto Winning Divisions";
            t.divisionLines = {"Division 1 : 7 numbers", "Division 2 : 6 numbers and a supplementary",
                               "Division 3 : 6 numbers", "Division 4 : 5 numbers and a supplementary",
                               "Division 5 : 5 numbers", "Division 6 : 4 numbers",
                               "Division 7 : 3 numbers and a supplementary"};
            return t;
        }(),
        [] {
            TabGame t;
            t.game = POWERBALL;
            t.label = "Powerball";
            t.numbersTitle = "Powerball Numbers";
            t.formButton = "Enter Powerball Numbers to play";
            t.formTitle = "Powerball Number";
            t.formHeading = "Enter Powerball Numbers";
            t.divisionsItem = "Powerball";
            t.divisionsTitle = "Divisions";
            t.divisionsHeading = "Powerball Winning Divisions";
            t.divisionLines = {"Division 1 : 6 numbers and the powerball", "Division 2 : 6 numbers",
                               "Division 3 : 5 numbers and the powerball", "Division 4 : 5 numbers",
                               "Division 5 : 4 numbers and the powerball", "Division 6 : 3 numbers and the powerball",
                               "Division 7 : 4 numbers", "Division 8 : 2 numbers and the powerball"};
            return t;
        }(),
        [] {
            TabGame t;
            t.game = LOTTOSTRIKE;
            t.label = "Lotto Strike";
            t.numbersTitle = "Lotto Strike Numbers";
            t.formTitle = "Lotto Strike Number";
            t.formHeading = "Enter Lotto Strike Numbers";
            t.divisionsItem = "Lotto Strike";
            t.divisionsTitle = "Lotto Strike Divisions";
            t.divisionsHeading = "Lotto Strike Winning Divisions";
            // Typed out like the other rows, but here no table could supply the lines: the format
            // has no DivisionTable, since its divisions go by numbers held in draw order and not
            // by hits.
            t.divisionLines = {"Division 1 : All 4 of the 1st four numbers in order",
                               "Division 2 : 3 of the first four numbers in order",
                               "Division 3 : 2 of the first 4 numbers in order",
                               "Division 4 : 1 of the first 4 numbers"};
            return t;
        }(),
        [] {
            TabGame t;
            t.game = SETFORLIFE;
            t.label = "Set for life";
            t.numbersTitle = "Set For Life Numbers";
            t.numberPad = true;
            t.clearKeepsExtras = true;
            t.formTitle = "Set For Life Number";
            t.formHeading = "Enter Set For Life Numbers";
            t.divisionsItem = "Set For Life";
            t.divisionsTitle = "Divisions";
            t.divisionsHeading = "Set For Life Winning Divisions";
            t.divisionLines = {"Division 1 : 8 numbers", "Division 2 : 7 numbers and 1 bonus number",
                               "Division 3 : 7 numbers", "Division 4 : 6 numbers and 1 or 2 bonus numbers",
                               "Division 5 : 6 numbers", "Division 6 : 5 numbers and 1 or 2 bonus numbers",
                               "Division 7 : 5 numbers", "Division 8 : 4 numbers and 1 or 2 bonus numbers"};
            return t;
        }(),
    };
}

// Whether a lottery as it is played today pays other divisions, or is
// played with other tickets, than the tab's own table lists.
bool playedOtherwiseToday(const ResultsGame& game, const TicketFormat& tabFormat)
{
    const DrawEra& today = game.latestEra();
    // Formats and tables are compared by address, so two tables with equal rows still count as
    // different. The second comparison catches a lottery that keeps the tab's tickets but pays by
    // another table. A latest era without a format gives false, which keeps divisionsSheets from
    // dereferencing a null format.
    return today.format && (today.format != &tabFormat || today.divisions != tabFormat.divisions);
}

}  // namespace

std::vector<const ResultsGame*> TabGame::results() const
{
    std::vector<const ResultsGame*> games;
    // The loop variable has to be a reference: the addresses kept are those of the catalogue's own
    // entries, and a copy's would dangle. The catalogue's order carries over, so on the Tattslotto
    // tab the Saturday draw (index 0) comes before Monday/Wednesday (index 4) and is the default.
    for (const ResultsGame& results : resultsGames())
        if (results.tab() == game)
            games.push_back(&results);
    return games;
}

const std::vector<TabGame>& tabGames()
{
    // Built on the first call and kept until the program ends, so the pointers tabGame returns
    // into it stay valid.
    static const std::vector<TabGame> tabs = makeTabGames();
    return tabs;
}

const TabGame* tabGame(GameType game)
{
    for (const TabGame& tab : tabGames())
        if (tab.game == game)
            return &tab;
    return nullptr;
}

std::vector<DivisionsSheet> divisionsSheets()
{
    std::vector<DivisionsSheet> sheets;
    for (const TabGame& tab : tabGames()) {
        // A tab that takes no stored draws, such as Lotto Strike, has no lotteries to go through
        // here and gets just its own sheet below.
        for (const ResultsGame* game : tab.results()) {
            if (!playedOtherwiseToday(*game, tab.classicFormat()))
                continue;
            const DrawEra& today = game->latestEra();
            // One title feeds all three names: "Powerball (2018 on)" is the menu item as it is,
            // and becomes "Powerball (2018 on) Divisions" for the window and "Powerball (2018 on)
            // Winning Divisions" for the heading.
            const std::string title = game->todaysTitle();
            sheets.push_back({title, title + " Divisions", title + " Winning Divisions",
                              divisionLines(*today.format, *today.divisions), tab.game, game});
        }
        // Pushed after the loop so that the tab's own table closes its group, and once per tab
        // whatever its lotteries gave.
        sheets.push_back({tab.divisionsItem, tab.divisionsTitle, tab.divisionsHeading, tab.divisionLines, tab.game,
                          nullptr});
    }
    return sheets;
}
