#pragma once

// Every fact about the lotteries Pellora knows, stated once as data: the
// formats of the tickets a player holds, and for each lottery with published
// results its eras, the runs of draws played under one set of rules. Adding
// an era is a new row here; everything else (the rule classes, the windows,
// the command-line tool, the results files) reads these tables.

#include "base/Outcome.h"
#include "games/GameType.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The formats of tickets. The first five are the games of the five tabs;
// the others are the games played today where they differ from those.
enum class Format : int {
    Tattslotto,      // 6 of 1..45: the Saturday draw, Mon & Wed and Weekday Windfall
    OzLotto,         // 7 of 1..45, 2 supplementaries drawn
    Powerball,       // 6 of 1..45 and a Powerball of 1..45
    LottoStrike,     // 4 of 1..45 in the order chosen
    SetForLife,      // 8 of 1..45, 2 bonus numbers drawn
    OzLotto2022,     // 7 of 1..47, 3 supplementaries drawn (from Oz Lotto draw 1474)
    Powerball2018,   // 7 of 1..35 and a Powerball of 1..20 (from Powerball draw 1144)
    SetForLife2020,  // 7 of 1..44, 2 supplementaries drawn (from Set for Life draw 1691)
    Powerball2013,   // 6 of 1..40 and a Powerball of 1..20 (Powerball draws 877 to 1143)
};
constexpr int formatCount = 9;

// How a game's supplementary hits are counted when the draw's supplementary
// numbers are equal (only a typed draw can be): each supplementary a game
// number equals counts, or each game number counts once.
enum class SupplementaryHits { EachMatch, OncePerNumber };

// Which division a game wins from the winning numbers it holds and its
// "extra" hits: supplementary (or bonus) numbers held, or 1 when its
// Powerball is the draw's.
class DivisionTable {
public:
    static constexpr int mostWinning = 8;  // the most numbers a game holds
    static constexpr int mostExtra = 3;    // the most supplementaries a draw has

    // One row of an official table: `winning` numbers held and from
    // `extraFrom` to `extraTo` extra hits win `division`.
    struct Rule {
        int division;
        int winning;
        int extraFrom;
        int extraTo;
    };

    DivisionTable() = default;
    DivisionTable(std::initializer_list<Rule> rules);

    // The division won, 0 for none. Counts outside the table win nothing.
    int division(int winning, int extra) const
    {
        if (static_cast<unsigned>(winning) > mostWinning || static_cast<unsigned>(extra) > mostExtra)
            return 0;
        return m_byHits[static_cast<std::size_t>(winning) * (mostExtra + 1) + static_cast<std::size_t>(extra)];
    }
    // How many divisions the table pays.
    int divisions() const { return m_divisions; }
    const std::vector<Rule>& rules() const { return m_rules; }

    // The whole table as one lookup, entry winning * (mostExtra + 1) + extra,
    // for loops that look it up for every game.
    const std::uint8_t* byHits() const { return m_byHits.data(); }

private:
    std::array<std::uint8_t, static_cast<std::size_t>(mostWinning + 1) * (mostExtra + 1)> m_byHits{};
    std::vector<Rule> m_rules;
    int m_divisions = 0;
};

// How the games of a format word their listing, the refusals of a draw and
// the report of a check, where the lotteries word them differently. The
// Powerball formats' rule class words its own.
struct GameWording {
    // The error when a games file cannot be made.
    const char* saveFailure = "Could not open file";
    // Each numbers line of the games' listing ends with a TAB.
    bool tabAfterListedNumbers = false;
    // How a check refuses a draw holding 0; null: a 0 is let through and
    // matches nothing.
    const char* zeroInDraw = "Can't have zero as a lottery number.";
    // The detail of the refusal of a number above the range names the range
    // ("Results should only go up to 45."), else it is blank.
    bool tooHighNamesRange = false;
    // A line end after "You've won a single game.".
    bool lineEndAfterSingleWin = true;
    // The report gives each win's prize and their total, when known.
    bool reportsPrizes = true;
};

// A format of ticket: what one game holds and how it is saved.
struct TicketFormat {
    Format id;
    const char* title;        // for people: "Oz Lotto (2022)"
    const char* commandName;  // for pellora-cli: "ozlotto-2022"
    std::string tag;          // heads its saved-game files: "OZLOTTO_2022_GAME"
    GameType family;          // the tab's game whose rules and report it follows
    bool onTab;               // it is that tab's own format (today's formats are not)
    int numbersPerGame;       // the numbers a player picks, the Powerball not counted
    int highestNumber;        // they lie in 1..highestNumber
    int highestPowerball;     // the Powerball lies in 1..highestPowerball; 0: no Powerball
    bool ordered;             // the order of the numbers counts (Lotto Strike)
    int drawSize;             // winning numbers in a draw it is checked against
    int supplementaries;      // supplementary (bonus) numbers in such a draw
    SupplementaryHits hits;
    // The divisions of a draw typed by hand; a stored draw brings its era's.
    // Null for Lotto Strike, whose divisions go by runs rather than hits.
    const DivisionTable* divisions;
    int smallestSystem;       // System entries: 0 when the format has none
    int largestSystem;
    // When the game was played so, as the tab's choice of format names it:
    // "2022 on", "2005–2022", "Classic".
    const char* played = "";
    // What the draw's extra numbers are called: "supplementaries" or
    // "bonus numbers"; empty with a Powerball.
    const char* extraNumbers = "supplementaries";
    // What a tab heads the fields of the draw's extra numbers with:
    // "Supplementaries", "Bonus", "Powerball"; empty when a draw has none.
    const char* extrasTitle = "Supplementaries";
    // Wheels are made for it: a game played today whose order does not count.
    bool wheels = false;
    GameWording wording;

    bool hasPowerball() const { return highestPowerball > 0; }
    // Numbers a saved game line holds: the picks, then the Powerball.
    int savedNumbers() const { return numbersPerGame + (hasPowerball() ? 1 : 0); }
    // "7 numbers of 1..47" and, with a Powerball, " and a Powerball of 1..20".
    std::string describe() const;
    // What a game and its draw hold, as the tab shows it beside its choice of
    // format: "7 of 1..47, 3 supplementaries", "7 of 1..35, Powerball of 1..20".
    std::string numbersTaken() const;
    // A draw as a line of text: "3 11 15 30 32 42, supplementaries 38 43",
    // "1 5 9 12 20 27 33, Powerball 7"; `extra` holds the supplementaries
    // (bonus numbers) or the Powerball.
    std::string describeDraw(const std::vector<int>& winning, const std::vector<int>& extra) const;
};

// The days of the week a lottery draws, as bits: 1 << 0 Sunday .. 1 << 6
// Saturday, as std::tm counts them.
enum DrawDay : unsigned {
    Sunday = 1u << 0,
    Monday = 1u << 1,
    Tuesday = 1u << 2,
    Wednesday = 1u << 3,
    Thursday = 1u << 4,
    Friday = 1u << 5,
    Saturday = 1u << 6,
    EveryDay = 0x7Fu,
};

// A run of draws of one lottery played under one set of rules.
struct DrawEra {
    const char* title;     // "Oz Lotto from draw 1474"
    const char* product;   // the publisher's name of the game: "OzLotto"
    int firstDraw;         // the first draw of the era (of the earliest era: the first published)
    int firstDate;         // the day of that draw, YYYYMMDD; 0 where it is not known
    int balls;             // winning numbers drawn
    int highestNumber;     // drawn from 1..highestNumber
    int supplementaries;   // supplementary (bonus) numbers drawn; 0 with a Powerball
    bool bonusNumbers;     // they are called bonus numbers (Set For Life until 2020)
    int highestPowerball;  // the Powerball is drawn from 1..highestPowerball; 0: none
    // The tickets played in this era; null when none of Pellora's formats
    // was (Powerball before 2013, Oz Lotto before 2005).
    const TicketFormat* format;
    // A format of wider ranges whose tickets are checked against the era's
    // draws as well (the classic Powerball tab's, from 2013 to 2018); null
    // when there is none.
    const TicketFormat* alsoChecks;
    // Null when the era's divisions are not known (Oz Lotto before 2005),
    // so no game can be checked against its draws.
    const DivisionTable* divisions;
    unsigned drawDays;     // DrawDay bits
    // The publisher's results service still answers for the era's product
    // (not so for Set For Life before 2020).
    bool inResultsService = true;

    bool hasPowerball() const { return highestPowerball > 0; }
    // Whether tickets of `ticketFormat` are checked against the era's draws.
    bool checks(const TicketFormat& ticketFormat) const
    {
        return format == &ticketFormat || alsoChecks == &ticketFormat;
    }
    // The values a results-file line holds before its dividends: the balls
    // (the Powerball last, as one of them) and the supplementaries.
    int storedBalls() const { return balls + (hasPowerball() ? 1 : 0); }
    // "7 numbers of 1..47 and 3 supplementaries" or "... and a Powerball of 1..20".
    std::string describe() const;
};

// A lottery with published results, by its result index: 0 Saturday
// Tattslotto, 1 Oz Lotto, 2 Powerball, 3 Set For Life, 4 Monday/Wednesday
// Tattslotto. Lotto Strike has none.
struct ResultsGame {
    int resultIndex;
    const char* title;          // "Monday/Wednesday Tattslotto"
    const char* commandName;    // "monwed"
    GameType urlTag;            // keys its address in "lottourls"
    const char* fileName;       // "MondayWednesdayLotto.csv" in the data folder
    const char* statusText;     // shown while its results download
    // Where the draws of more than one lottery check a tab's games, the
    // tab's choice of this one ("Mon, Wed Lotto"); empty otherwise.
    const char* dayChoice;
    int drawStep;               // how draw numbers go up: 2 for the Saturday draw, else 1
    int steppedFrom;            // the first draw numbered so (Saturday's went up by 1 before draw 233)
    // The earliest draw known and its day, YYYYMMDD: no draw of the game
    // comes before either. The day may be a bound rather than the day itself.
    int firstKnownDraw;
    int firstKnownDate;
    std::vector<DrawEra> eras;  // oldest first

    // The era a draw was played in: the last one starting at or before it.
    // A draw older than every era known belongs to the first.
    const DrawEra& eraOf(int drawNumber) const;
    const DrawEra& latestEra() const { return eras.back(); }
    // The lottery as it is played today, named by the year its latest era
    // began: "Powerball (2018 on)".
    std::string todaysTitle() const;
    // The era that checks the tab's own format, whose line layout a results file
    // without lines is taken to have.
    const DrawEra& classicEra() const;
    // The tab whose games it checks: the game of the formats played in it.
    GameType tab() const;
    // The most draw days of a week any era has.
    int mostDrawsPerWeek() const;
};

constexpr int resultsGameCount = 5;

// All formats in Format order, and one of them.
const std::vector<TicketFormat>& ticketFormats();
const TicketFormat& ticketFormat(Format id);
// The format a saved-game file's first word names, or null.
const TicketFormat* formatWithTag(const std::string& tag);
// The format pellora-cli names so ("ozlotto-2022"), or null.
const TicketFormat* formatNamed(const std::string& commandName);
// The format of a tab's games; null for NO_GAME and MONWED_TATTS.
const TicketFormat* formatOfTab(GameType tab);
// The formats a tab can play, today's first; empty for NO_GAME and
// MONWED_TATTS.
std::vector<const TicketFormat*> formatsOfTabGame(GameType tab);
// The lines of a table of winning divisions as a window lists them, one per
// division: "Division 1 : 7 numbers and the Powerball", "Division 2 : 6
// numbers and 1 or more supplementaries" (draws of three supplementaries).
std::vector<std::string> divisionLines(const TicketFormat& format, const DivisionTable& table);
// Whether tickets of `format` are checked against the draws of some era of
// `game`.
bool playedIn(const TicketFormat& format, const ResultsGame& game);

// All lotteries with results in result-index order, and one of them; null for
// an index outside 0..4 or an unknown name.
const std::vector<ResultsGame>& resultsGames();
const ResultsGame* resultsGame(int resultIndex);
const ResultsGame* resultsGameNamed(const std::string& commandName);

// A game tab of the main window: the game it plays and the names it shows.
// The tabs stand in GameType order, TATTS first.
struct TabGame {
    GameType game = NO_GAME;
    const char* label = "";             // on the tab: "Tattslotto/Gold Lotto/X Lotto"
    const char* numbersTitle = "";      // above its draw's winning numbers and its games: "Lottery Numbers"
    const char* formButton = "Enter numbers with form";
    bool numberPad = false;             // its games are typed on the pad too
    bool clearKeepsExtras = false;      // "Clear Lottery Results" leaves the draw's extra numbers
    const char* formTitle = "";         // the window of its entry form: "Tattslotto Number"
    const char* formHeading = "";       // above the form's grid: "Enter Tattslotto Numbers"
    // Its own table of winning divisions: the Winning Divisions item, the
    // window's title, the heading inside and a line per division.
    const char* divisionsItem = "";     // "Tattslotto"
    const char* divisionsTitle = "";    // "Tattslotto Divisions"
    const char* divisionsHeading = "";  // "Tattslotto Winning Divisions"
    std::vector<std::string> divisionLines;

    // The format it plays at first: its own (formatOfTab).
    const TicketFormat& classicFormat() const { return *formatOfTab(game); }
    // The lotteries whose draws check its games, in result-index order; the
    // first is the one "Use Draw Results" takes unless the tab's choice of
    // draw (dayChoice) says another. Empty: the tab takes no stored draws.
    std::vector<const ResultsGame*> results() const;
};

// Every tab in tab order, and the one of a game (null for NO_GAME and
// MONWED_TATTS).
const std::vector<TabGame>& tabGames();
const TabGame* tabGame(GameType game);

// A table of winning divisions as a window shows it.
struct DivisionsSheet {
    std::string item;                // in the Winning Divisions menu: "Oz Lotto (2022 on)"
    std::string title;               // the window's: "Oz Lotto (2022 on) Divisions"
    std::string heading;             // "Oz Lotto (2022 on) Winning Divisions"
    std::vector<std::string> lines;  // "Division 1 : 7 numbers", ...
    GameType tab = NO_GAME;          // the tab whose games it is of
    // The lottery whose table as played today it is, where that differs
    // from the tab's own; null for the tab's own table.
    const ResultsGame* today = nullptr;
};

// Every table of winning divisions in the Winning Divisions menu's order:
// for each tab, the tables of its lotteries as they are played today (where
// they differ from the tab's own), then the tab's own.
std::vector<DivisionsSheet> divisionsSheets();

// Whether numbers drawn from one barrel can be a draw: the winning numbers
// and the supplementaries (or bonus numbers) are drawn from the same barrel,
// so none may repeat. Ok when none does; else failed with the first that
// repeats ("supplementary 38 repeats a number already drawn"). A Powerball
// comes from a barrel of its own and is never passed here. A 0 stands for a
// number not drawn (a supplementary a results file writes "-") and repeats
// nothing.
Outcome checkNoRepeats(const std::vector<int>& winning, const std::vector<int>& extra, const char* extraName);

// Throws PelloraException when tickets of `format` were not played in `era`
// of `game`, saying which rules the draw and the tickets have.
void requireFits(const TicketFormat& format, const ResultsGame& game, const DrawEra& era,
                 int drawNumber);
