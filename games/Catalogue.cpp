/*
 * Holds the fixed facts of the lotteries as constant tables and answers questions about them:
 * which format a tag, command name or tab means, which era a draw belongs to, and whether a ticket
 * can be checked against it. The constant rows are checked for order as they compile, then turned
 * once, on first use, into the lists that ticketFormats() and resultsGames() hand out. Results
 * games own their eras; eras point to formats, and both point to the division tables, so those
 * lists must stay unchanged for the life of the program. Building the results games builds the
 * formats first.
 */
#include "games/Catalogue.h"

#include "base/PelloraException.h"
#include "base/PrintableText.h"

#include <algorithm>

namespace {

// The open upper end of a rule: {1, 6, 0, anyExtra} gives Division 1 for six winning numbers
// whatever the extras, while {3, 5, 0, 0} wants exactly none.
constexpr int anyExtra = DivisionTable::mostExtra;

// The official division tables. A game's "extra" hits are the supplementary
// (bonus) numbers it holds, or 1 when its Powerball is the draw's.
struct DivisionTables {
    // Saturday Lotto up to draw 4092, Monday & Wednesday Lotto and Weekday
    // Windfall. Division 6 wants one or two winning numbers with both
    // supplementaries: a game holding no winning number wins nothing.
    DivisionTable tattslotto{
        {1, 6, 0, anyExtra}, {2, 5, 1, anyExtra}, {3, 5, 0, 0}, {4, 4, 0, anyExtra},
        {5, 3, 1, anyExtra}, {6, 2, 2, 2},        {6, 1, 2, 2},
    };
    // Saturday Lotto from draw 4093: Division 6 is three winning numbers
    // without a supplementary.
    DivisionTable saturday2020{
        {1, 6, 0, anyExtra}, {2, 5, 1, anyExtra}, {3, 5, 0, 0}, {4, 4, 0, anyExtra},
        {5, 3, 1, anyExtra}, {6, 3, 0, 0},
    };
    // Oz Lotto, with two supplementaries and, from draw 1474, three.
    DivisionTable ozLotto{
        {1, 7, 0, anyExtra}, {2, 6, 1, anyExtra}, {3, 6, 0, 0}, {4, 5, 1, anyExtra},
        {5, 5, 0, 0},        {6, 4, 0, anyExtra}, {7, 3, 1, anyExtra},
    };
    // Powerball from draw 877 to 1143: six numbers and the Powerball.
    DivisionTable powerball{
        {1, 6, 1, 1}, {2, 6, 0, 0}, {3, 5, 1, 1}, {4, 5, 0, 0},
        {5, 4, 1, 1}, {6, 3, 1, 1}, {7, 4, 0, 0}, {8, 2, 1, 1},
    };
    // Powerball from draw 1144: seven numbers and the Powerball.
    DivisionTable powerball2018{
        {1, 7, 1, 1}, {2, 7, 0, 0}, {3, 6, 1, 1}, {4, 6, 0, 0}, {5, 5, 1, 1},
        {6, 4, 1, 1}, {7, 5, 0, 0}, {8, 3, 1, 1}, {9, 2, 1, 1},
    };
    // Set For Life up to draw 1690: eight numbers and two bonus numbers.
    DivisionTable setForLife{
        {1, 8, 0, anyExtra}, {2, 7, 1, anyExtra}, {3, 7, 0, 0}, {4, 6, 1, anyExtra},
        {5, 6, 0, 0},        {6, 5, 1, anyExtra}, {7, 5, 0, 0}, {8, 4, 1, anyExtra},
    };
    // Set for Life from draw 1691: seven numbers and two supplementaries.
    DivisionTable setForLife2020{
        {1, 7, 0, anyExtra}, {2, 6, 1, anyExtra}, {3, 6, 0, 0}, {4, 5, 1, anyExtra},
        {5, 5, 0, 0},        {6, 4, 1, anyExtra}, {7, 4, 0, 0}, {8, 3, 1, anyExtra},
    };
    // What a Powerball draw before 2013 paid is not needed: no ticket fits.
    DivisionTable none;
};

const DivisionTables& tables()
{
    // Built on the first call and kept until the program ends. Formats and eras store addresses
    // inside this object, so it must be one lasting object and not a value made afresh for each
    // caller.
    static const DivisionTables all;
    return all;
}

// A row of the formats' table. Each field is set by name, so that no value
// can slip into its neighbour's place; the row is a constant, so the table's
// order is checked as it compiles.
struct FormatRow {
    // These defaults are what a row gets for a field it does not set: highestPowerball 0 means no
    // Powerball, and a null divisions means the format has no prize table, as for Lotto Strike.
    Format id = Format::Tattslotto;
    const char* title = "";
    const char* commandName = "";
    const char* tag = nullptr;  // null: the tag of the family's own games
    GameType family = NO_GAME;
    bool onTab = false;
    int numbersPerGame = 0;
    int highestNumber = 0;
    int highestPowerball = 0;
    bool ordered = false;
    int drawSize = 0;
    int supplementaries = 0;
    SupplementaryHits hits = SupplementaryHits::OncePerNumber;
    // A pointer to member, because the tables are built at run time and have no address a constant
    // row could hold. makeFormats joins it to the object from tables() to get the real address.
    const DivisionTable DivisionTables::*divisions = nullptr;
    int smallestSystem = 0;
    int largestSystem = 0;
    const char* played = "";
    const char* extraNumbers = "supplementaries";
    const char* extrasTitle = "Supplementaries";
    bool wheels = false;
    GameWording wording;
};

// Set for Life lets a 0 of the draw through to the check, where it matches
// nothing, and its report of a single win ends without a line end.
constexpr GameWording setForLifeWording = [] {
    GameWording w;
    w.zeroInDraw = nullptr;
    w.lineEndAfterSingleWin = false;
    return w;
}();

// In Format order, one row for each.
constexpr FormatRow formatRows[] = {
    [] {
        // A lambda called on the spot lets a constant array element be filled field by field. What
        // it leaves out keeps FormatRow's default: this row sets no tag, so makeFormats gives it
        // the family's own.
        FormatRow f;
        f.id = Format::Tattslotto;
        f.title = "Saturday Lotto";
        f.commandName = "tatts";
        f.family = TATTS;
        f.onTab = true;
        f.numbersPerGame = 6;
        f.highestNumber = 45;
        f.drawSize = 6;
        f.supplementaries = 2;
        f.hits = SupplementaryHits::EachMatch;
        f.divisions = &DivisionTables::tattslotto;
        f.smallestSystem = 7;
        f.largestSystem = 20;
        f.wheels = true;
        f.wording.saveFailure = "Could not open file.";
        f.wording.tabAfterListedNumbers = true;
        f.wording.tooHighNamesRange = true;
        return f;
    }(),
    [] {
        FormatRow f;
        f.id = Format::OzLotto;
        f.title = "Oz Lotto";
        f.commandName = "ozlotto";
        f.family = OZLOTTO;
        f.onTab = true;
        f.numbersPerGame = 7;
        f.highestNumber = 45;
        f.drawSize = 7;
        f.supplementaries = 2;
        f.divisions = &DivisionTables::ozLotto;
        f.smallestSystem = 8;
        f.largestSystem = 20;
        f.played = "2005\u20132022";
        f.wheels = true;
        return f;
    }(),
    [] {
        FormatRow f;
        f.id = Format::Powerball;
        f.title = "Powerball";
        f.commandName = "powerball";
        f.family = POWERBALL;
        f.onTab = true;
        f.numbersPerGame = 6;
        f.highestNumber = 45;
        f.highestPowerball = 45;
        f.drawSize = 6;
        f.divisions = &DivisionTables::powerball;
        f.played = "Classic";
        f.extraNumbers = "";
        f.extrasTitle = "Powerball";
        return f;
    }(),
    [] {
        FormatRow f;
        f.id = Format::LottoStrike;
        f.title = "Lotto Strike";
        f.commandName = "strike";
        f.family = LOTTOSTRIKE;
        f.onTab = true;
        f.numbersPerGame = 4;
        f.highestNumber = 45;
        f.ordered = true;
        f.drawSize = 4;
        f.extraNumbers = "";
        f.extrasTitle = "";
        f.wording.tabAfterListedNumbers = true;
        f.wording.reportsPrizes = false;
        return f;
    }(),
    [] {
        FormatRow f;
        f.id = Format::SetForLife;
        f.title = "Set for Life";
        f.commandName = "setforlife";
        f.family = SETFORLIFE;
        f.onTab = true;
        f.numbersPerGame = 8;
        f.highestNumber = 45;
        f.drawSize = 8;
        f.supplementaries = 2;
        f.hits = SupplementaryHits::EachMatch;
        f.divisions = &DivisionTables::setForLife;
        f.played = "Classic";
        f.extraNumbers = "bonus numbers";
        f.extrasTitle = "Bonus";
        f.wording = setForLifeWording;
        return f;
    }(),
    [] {
        FormatRow f;
        f.id = Format::OzLotto2022;
        f.title = "Oz Lotto (2022)";
        f.commandName = "ozlotto-2022";
        // A format that shares its family with a tab's game needs a tag of its own. formatWithTag
        // takes the first match, so with the family's tag these files would be read as the older
        // Oz Lotto, whose numbers stop at 45.
        f.tag = "OZLOTTO_2022_GAME";
        f.family = OZLOTTO;
        f.numbersPerGame = 7;
        f.highestNumber = 47;
        f.drawSize = 7;
        f.supplementaries = 3;
        // The older game's table still serves with a third supplementary, since its rules ask for
        // none, for one or more, or do not care.
        f.divisions = &DivisionTables::ozLotto;
        f.smallestSystem = 8;
        f.largestSystem = 20;
        f.played = "2022 on";
        f.wheels = true;
        return f;
    }(),
    [] {
        FormatRow f;
        f.id = Format::Powerball2018;
        f.title = "Powerball (2018)";
        f.commandName = "powerball-2018";
        f.tag = "POWERBALL_2018_GAME";
        f.family = POWERBALL;
        f.numbersPerGame = 7;
        f.highestNumber = 35;
        f.highestPowerball = 20;
        f.drawSize = 7;
        f.divisions = &DivisionTables::powerball2018;
        f.smallestSystem = 8;
        f.largestSystem = 20;
        f.played = "2018 on";
        f.extraNumbers = "";
        f.extrasTitle = "Powerball";
        f.wheels = true;
        return f;
    }(),
    [] {
        FormatRow f;
        f.id = Format::SetForLife2020;
        f.title = "Set for Life (2020)";
        f.commandName = "setforlife-2020";
        f.tag = "SETFORLIFE_2020_GAME";
        f.family = SETFORLIFE;
        f.numbersPerGame = 7;
        f.highestNumber = 44;
        f.drawSize = 7;
        f.supplementaries = 2;
        f.divisions = &DivisionTables::setForLife2020;
        f.played = "2020 on";
        f.wheels = true;
        f.wording = setForLifeWording;
        return f;
    }(),
    [] {
        FormatRow f;
        f.id = Format::Powerball2013;
        f.title = "Powerball (2013)";
        f.commandName = "powerball-2013";
        f.tag = "POWERBALL_2013_GAME";
        f.family = POWERBALL;
        f.numbersPerGame = 6;
        f.highestNumber = 40;
        f.highestPowerball = 20;
        f.drawSize = 6;
        // Shares the classic Powerball table: both formats play six numbers and a Powerball, and
        // differ in the ranges these are picked from.
        f.divisions = &DivisionTables::powerball;
        f.played = "2013\u20132018";
        f.extraNumbers = "";
        f.extrasTitle = "Powerball";
        return f;
    }(),
};

// ticketFormat() uses the enum value as an index, so a row out of place would hand out the wrong
// format. Comparing the ids catches a swapped or repeated row; comparing the final count with
// formatCount catches one missing at the end.
constexpr bool rowsFollowTheFormats()
{
    int position = 0;
    for (const FormatRow& row : formatRows)
        if (static_cast<int>(row.id) != position++)
            return false;
    return position == formatCount;
}
static_assert(rowsFollowTheFormats(), "formatRows holds one row for each Format, in the enum's order");

// Stands in an era's row for "no format".
constexpr Format noFormat = static_cast<Format>(-1);

// A row of the lotteries with results; their eras are rows of eraRows.
struct ResultsRow {
    // Must equal the row's position, because resultsGame() looks a lottery up by index.
    int resultIndex = 0;
    const char* title = "";
    const char* commandName = "";
    GameType urlTag = NO_GAME;
    const char* fileName = "";
    const char* statusText = "";
    const char* dayChoice = "";
    int drawStep = 1;
    int steppedFrom = 1;
    int firstKnownDraw = 1;
    // Written as year, month and day in one number: 19810307 is 7 March 1981. 0 stands for a date
    // that is not known.
    int firstKnownDate = 0;
};

// In result-index order, one row for each.
constexpr ResultsRow resultsRows[] = {
    [] {
        ResultsRow g;
        g.resultIndex = 0;
        g.title = "Saturday Lotto";
        g.commandName = "tatts";
        g.urlTag = TATTS;
        g.fileName = "TattsLotto.csv";
        g.statusText = "Downloading Tattslotto results";
        g.dayChoice = "Saturday Lotto";
        g.drawStep = 2;
        g.steppedFrom = 233;
        g.firstKnownDraw = 101;
        g.firstKnownDate = 19810307;
        return g;
    }(),
    [] {
        ResultsRow g;
        g.resultIndex = 1;
        g.title = "Oz Lotto";
        g.commandName = "ozlotto";
        g.urlTag = OZLOTTO;
        g.fileName = "OzLotto.csv";
        g.statusText = "Downloading OzLotto results";
        g.firstKnownDate = 19940222;
        return g;
    }(),
    [] {
        ResultsRow g;
        g.resultIndex = 2;
        g.title = "Powerball";
        g.commandName = "powerball";
        g.urlTag = POWERBALL;
        g.fileName = "Powerball.csv";
        g.statusText = "Downloading Powerball results";
        g.firstKnownDate = 19960523;
        return g;
    }(),
    [] {
        // The first draw was in August 2015; its day is not known.
        ResultsRow g;
        g.resultIndex = 3;
        g.title = "Set for Life";
        g.commandName = "setforlife";
        g.urlTag = SETFORLIFE;
        g.fileName = "SetForLife.csv";
        g.statusText = "Downloading Set For Life results";
        // The first day of the month stands in for the unknown day.
        g.firstKnownDate = 20150801;
        return g;
    }(),
    [] {
        // Its earliest draws' days are not known.
        ResultsRow g;
        g.resultIndex = 4;
        g.title = "Weekday Windfall";
        g.commandName = "monwed";
        g.urlTag = MONWED_TATTS;
        g.fileName = "MondayWednesdayLotto.csv";
        g.statusText = "Downloading Weekday Lotto results";
        g.dayChoice = "Mon, Wed Lotto";
        return g;
    }(),
};

// A row of the eras' table: one run of draws of the lottery `resultIndex`.
struct EraRow {
    // An era joins its lottery through this index alone; makeEras collects the rows that carry it.
    int resultIndex = 0;
    const char* title = "";
    const char* product = "";
    int firstDraw = 1;
    // Written like firstKnownDate, year first. It may stay 0 in an older era, but todaysTitle()
    // takes the year from the latest era's date, so that one needs it.
    int firstDate = 0;
    int balls = 0;
    int highestNumber = 0;
    int supplementaries = 0;
    bool bonusNumbers = false;
    int highestPowerball = 0;
    // The format whose tickets this era's draws check. Left at noFormat, it reaches the finished
    // era as a null pointer, which readers of `format` must test for.
    Format format = noFormat;
    Format alsoChecks = noFormat;
    // Null says the divisions are not known, which is different from pointing at the empty table
    // `none`. requireFits chooses its message by this difference.
    const DivisionTable DivisionTables::*divisions = nullptr;
    unsigned drawDays = 0;
    bool inResultsService = true;
};

// Each lottery's eras, oldest first, the lotteries in result-index order.
constexpr EraRow eraRows[] = {
    [] {
        EraRow e;
        e.resultIndex = 0;
        e.title = "Saturday Lotto";
        e.product = "TattsLotto";
        // Earlier draws are not refused: eraOf falls back to a lottery's oldest era, so draw 500
        // is given this one too.
        e.firstDraw = 1621;
        e.balls = 6;
        e.highestNumber = 45;
        e.supplementaries = 2;
        e.format = Format::Tattslotto;
        e.divisions = &DivisionTables::tattslotto;
        e.drawDays = Saturday;
        return e;
    }(),
    [] {
        EraRow e;
        e.resultIndex = 0;
        e.title = "Saturday Lotto from draw 4093";
        e.product = "TattsLotto";
        e.firstDraw = 4093;
        e.firstDate = 20201010;
        e.balls = 6;
        e.highestNumber = 45;
        e.supplementaries = 2;
        // The tickets did not change at this draw, only the prizes, so both Saturday eras name the
        // same format and differ in their division tables.
        e.format = Format::Tattslotto;
        e.divisions = &DivisionTables::saturday2020;
        e.drawDays = Saturday;
        return e;
    }(),
    [] {
        // Its dividends are in no results file kept, and its division table
        // is not known: its draws read and show, and nothing is checked
        // against them.
        EraRow e;
        e.resultIndex = 1;
        e.title = "Oz Lotto until draw 608";
        e.product = "OzLotto";
        e.firstDraw = 1;
        e.firstDate = 19940222;
        e.balls = 6;
        e.highestNumber = 45;
        e.supplementaries = 2;
        e.drawDays = Tuesday;
        e.inResultsService = false;
        return e;
    }(),
    [] {
        EraRow e;
        e.resultIndex = 1;
        e.title = "Oz Lotto";
        e.product = "OzLotto";
        e.firstDraw = 609;
        e.firstDate = 20051018;
        e.balls = 7;
        e.highestNumber = 45;
        e.supplementaries = 2;
        e.format = Format::OzLotto;
        e.divisions = &DivisionTables::ozLotto;
        e.drawDays = Tuesday;
        return e;
    }(),
    [] {
        EraRow e;
        e.resultIndex = 1;
        e.title = "Oz Lotto from draw 1474";
        e.product = "OzLotto";
        e.firstDraw = 1474;
        e.firstDate = 20220517;
        e.balls = 7;
        e.highestNumber = 47;
        e.supplementaries = 3;
        e.format = Format::OzLotto2022;
        e.divisions = &DivisionTables::ozLotto;
        e.drawDays = Tuesday;
        return e;
    }(),
    [] {
        EraRow e;
        e.resultIndex = 2;
        e.title = "Powerball until draw 876";
        e.product = "Powerball";
        e.firstDraw = 1;
        e.firstDate = 19960523;
        e.balls = 5;
        e.highestNumber = 45;
        e.highestPowerball = 45;
        // An empty table and not a null one: the prizes are left out on purpose, and requireFits
        // then says that the draw cannot be checked instead of saying that its divisions are
        // unknown.
        e.divisions = &DivisionTables::none;
        e.drawDays = Thursday;
        return e;
    }(),
    [] {
        // The classic Powerball tab's wider ranges take in these draws, so
        // its tickets are checked against them too.
        EraRow e;
        e.resultIndex = 2;
        e.title = "Powerball from draw 877";
        e.product = "Powerball";
        e.firstDraw = 877;
        e.firstDate = 20130307;
        e.balls = 6;
        e.highestNumber = 40;
        e.highestPowerball = 20;
        e.format = Format::Powerball2013;
        e.alsoChecks = Format::Powerball;
        e.divisions = &DivisionTables::powerball;
        e.drawDays = Thursday;
        return e;
    }(),
    [] {
        EraRow e;
        e.resultIndex = 2;
        e.title = "Powerball from draw 1144";
        e.product = "Powerball";
        e.firstDraw = 1144;
        e.firstDate = 20180419;
        e.balls = 7;
        e.highestNumber = 35;
        e.highestPowerball = 20;
        e.format = Format::Powerball2018;
        e.divisions = &DivisionTables::powerball2018;
        e.drawDays = Thursday;
        return e;
    }(),
    [] {
        EraRow e;
        e.resultIndex = 3;
        e.title = "Set for Life";
        e.product = "SetForLife";
        e.firstDraw = 1;
        e.balls = 8;
        e.highestNumber = 37;
        e.supplementaries = 2;
        e.bonusNumbers = true;
        e.format = Format::SetForLife;
        e.divisions = &DivisionTables::setForLife;
        e.drawDays = EveryDay;
        e.inResultsService = false;
        return e;
    }(),
    [] {
        EraRow e;
        e.resultIndex = 3;
        e.title = "Set for Life from draw 1691";
        e.product = "SetForLife744";
        e.firstDraw = 1691;
        e.firstDate = 20200323;
        e.balls = 7;
        e.highestNumber = 44;
        e.supplementaries = 2;
        e.format = Format::SetForLife2020;
        e.divisions = &DivisionTables::setForLife2020;
        e.drawDays = EveryDay;
        return e;
    }(),
    [] {
        EraRow e;
        e.resultIndex = 4;
        e.title = "Monday & Wednesday Lotto";
        e.product = "MonWedLotto";
        e.firstDraw = 1638;
        e.balls = 6;
        e.highestNumber = 45;
        e.supplementaries = 2;
        // Weekday games are played on the Tattslotto format, so tab() answers TATTS for this
        // lottery although its urlTag is MONWED_TATTS.
        e.format = Format::Tattslotto;
        e.divisions = &DivisionTables::tattslotto;
        e.drawDays = Monday | Wednesday;
        return e;
    }(),
    [] {
        EraRow e;
        e.resultIndex = 4;
        e.title = "Weekday Windfall from draw 4392";
        e.product = "MondayWednesdayFridayLotto";
        e.firstDraw = 4392;
        e.firstDate = 20240520;
        e.balls = 6;
        e.highestNumber = 45;
        e.supplementaries = 2;
        e.format = Format::Tattslotto;
        e.divisions = &DivisionTables::tattslotto;
        e.drawDays = Monday | Wednesday | Friday;
        return e;
    }(),
};

// The same check as for the formats, here for the index that resultsGame() looks up by.
constexpr bool rowsFollowTheResultIndexes()
{
    int position = 0;
    for (const ResultsRow& row : resultsRows)
        if (row.resultIndex != position++)
            return false;
    return position == resultsGameCount;
}
static_assert(rowsFollowTheResultIndexes(), "resultsRows holds one row for each result index, in order");

// Every lottery has an era, and the eras of each come together, oldest first.
constexpr bool erasInOrder()
{
    // Walks the rows while remembering the lottery being read and its last first draw. The index
    // may stay the same or go up by one; a skipped, returning or misplaced lottery fails the
    // check.
    int game = 0;
    int firstDraw = 0;
    bool first = true;
    for (const EraRow& era : eraRows) {
        // Without the test of `first`, a table that began with lottery 1 would pass as if lottery
        // 0 had already been read.
        if (era.resultIndex == game + 1 && !first) {
            ++game;
            // Draw numbers start again with each lottery. Without the reset, Oz Lotto's first draw
            // of 1 would be compared with Saturday Lotto's 4093 and refused.
            firstDraw = 0;
        } else if (era.resultIndex != game) {
            return false;
        }
        // Strictly rising, so two eras cannot begin at the same draw and a first draw of 0 is
        // refused as well. eraOf depends on this order.
        if (era.firstDraw <= firstDraw)
            return false;
        firstDraw = era.firstDraw;
        first = false;
    }
    // Reaching the last index proves that no lottery at the end lacks an era, which makes
    // eras.front() valid in the lookups below.
    return !first && game == resultsGameCount - 1;
}
static_assert(erasInOrder(), "eraRows holds each lottery's eras together, oldest first, lotteries in order");

// noFormat must be caught here, since ticketFormat() would use it as an index far outside the
// list. The call also builds the formats if they do not exist yet, so makeFormats must not ask for
// the results games in turn: the two would wait on each other's first use.
const TicketFormat* formatOrNull(Format id)
{
    return id == noFormat ? nullptr : &ticketFormat(id);
}

std::vector<TicketFormat> makeFormats()
{
    const DivisionTables& t = tables();
    std::vector<TicketFormat> formats;
    // The values are matched to TicketFormat's fields by position. Neighbours of the same type,
    // such as numbersPerGame and highestNumber, could be swapped here without a compile error, so
    // a new field must go in at the same place in both.
    for (const FormatRow& row : formatRows)
        formats.push_back({row.id, row.title, row.commandName, row.tag ? row.tag : gameTag(row.family), row.family,
                           row.onTab, row.numbersPerGame, row.highestNumber, row.highestPowerball, row.ordered,
                           row.drawSize, row.supplementaries, row.hits, row.divisions ? &(t.*row.divisions) : nullptr,
                           row.smallestSystem, row.largestSystem, row.played, row.extraNumbers, row.extrasTitle,
                           row.wheels, row.wording});
    return formats;
}

std::vector<DrawEra> makeEras(int resultIndex)
{
    const DivisionTables& t = tables();
    std::vector<DrawEra> eras;
    // Keeps the rows' order, so the eras come out oldest first, as eraOf and classicEra expect.
    for (const EraRow& row : eraRows)
        if (row.resultIndex == resultIndex)
            eras.push_back({row.title, row.product, row.firstDraw, row.firstDate, row.balls, row.highestNumber,
                            row.supplementaries, row.bonusNumbers, row.highestPowerball, formatOrNull(row.format),
                            formatOrNull(row.alsoChecks), row.divisions ? &(t.*row.divisions) : nullptr,
                            row.drawDays, row.inResultsService});
    return eras;
}

std::vector<ResultsGame> makeResultsGames()
{
    // Takes the rows in index order and gives each lottery its own list of eras, so a lookup by
    // position finds the right one.
    std::vector<ResultsGame> games;
    for (const ResultsRow& row : resultsRows)
        games.push_back({row.resultIndex, row.title, row.commandName, row.urlTag, row.fileName, row.statusText,
                         row.dayChoice, row.drawStep, row.steppedFrom, row.firstKnownDraw, row.firstKnownDate,
                         makeEras(row.resultIndex)});
    return games;
}

}  // namespace

// Spreads the rules over a flat grid with one row for each count of winning numbers and mostExtra
// + 1 columns for the extras, so a game's division can be read by index. The rule {5, 3, 1,
// anyExtra} writes 5 into row 3 from column 1 to the last. A rule's extraTo must not pass
// mostExtra, or its cells would spill into the next row; where two rules cover one cell, the later
// wins.
DivisionTable::DivisionTable(std::initializer_list<Rule> rules) : m_rules(rules)
{
    for (const Rule& rule : m_rules) {
        for (int extra = rule.extraFrom; extra <= rule.extraTo; ++extra)
            m_byHits[static_cast<std::size_t>(rule.winning) * (mostExtra + 1) + static_cast<std::size_t>(extra)] =
                static_cast<std::uint8_t>(rule.division);
        // The highest division number found, not the count of rules: the older Tattslotto table
        // has seven rules but six divisions.
        if (rule.division > m_divisions)
            m_divisions = rule.division;
    }
}

std::string TicketFormat::describe() const
{
    std::string text = plural(numbersPerGame, "number", "numbers") + " of 1.." + std::to_string(highestNumber);
    if (ordered)
        text += " in order";
    if (hasPowerball())
        text += " and a Powerball of 1.." + std::to_string(highestPowerball);
    return text;
}

// The short form, built without the word "numbers": "7 of 1..35, Powerball of 1..20" for Powerball
// (2018), "8 of 1..45, 2 bonus numbers" for the classic Set for Life.
std::string TicketFormat::numbersTaken() const
{
    std::string text = std::to_string(numbersPerGame) + " of 1.." + std::to_string(highestNumber);
    if (ordered)
        text += " in order";
    // The Powerball comes first because those formats leave supplementaries at 0 and extraNumbers
    // empty, so the second branch has nothing to say for them.
    if (hasPowerball())
        text += ", Powerball of 1.." + std::to_string(highestPowerball);
    else if (supplementaries > 0)
        text += ", " + std::to_string(supplementaries) + " " + extraNumbers;
    return text;
}

// Winning numbers 3 and 9 with a Powerball of 12 give "3 9, Powerball 12". With no extras the
// comma and the label are left out together.
std::string TicketFormat::describeDraw(const std::vector<int>& winning, const std::vector<int>& extra) const
{
    auto numbers = [](const std::vector<int>& values) {
        std::string text;
        for (int value : values)
            text += (text.empty() ? "" : " ") + std::to_string(value);
        return text;
    };
    std::string text = numbers(winning);
    if (!extra.empty())
        text += std::string(", ") + (hasPowerball() ? "Powerball" : extraNumbers) + " " + numbers(extra);
    return text;
}

std::string DrawEra::describe() const
{
    std::string text = plural(balls, "number", "numbers") + " of 1.." + std::to_string(highestNumber);
    if (hasPowerball())
        text += " and a Powerball of 1.." + std::to_string(highestPowerball);
    else if (supplementaries > 0)
        text += " and " + (bonusNumbers ? plural(supplementaries, "bonus number", "bonus numbers")
                                        : plural(supplementaries, "supplementary", "supplementaries"));
    return text;
}

// Searches from the newest era back and takes the first that had begun by this draw. For
// Powerball, draw 1200 has passed 1144 and gets the newest era; draw 1000 has not, but has passed
// 877. A number below the first era's start, 0 or a negative one included, gets the oldest era.
const DrawEra& ResultsGame::eraOf(int drawNumber) const
{
    for (auto era = eras.rbegin(); era != eras.rend(); ++era)
        if (drawNumber >= era->firstDraw)
            return *era;
    return eras.front();
}

// The oldest era that the tab's own format can be checked against. Oz Lotto's six-ball era names
// no format and is passed over, so the answer there is the era from draw 609. If nothing fits, the
// oldest era is returned, so the reference is valid either way.
const DrawEra& ResultsGame::classicEra() const
{
    const TicketFormat* classic = formatOfTab(tab());
    for (const DrawEra& era : eras)
        if (classic && era.checks(*classic))
            return era;
    return eras.front();
}

std::string ResultsGame::todaysTitle() const
{
    // Dividing by 10000 drops the month and day: 20180419 becomes 2018, giving "Powerball (2018
    // on)".
    return std::string(title) + " (" + std::to_string(latestEra().firstDate / 10000) + " on)";
}

// The busiest era decides, not the latest, so a limit based on the result holds for old draws too.
// Weekday Windfall has an era of two draw days and one of three, and gives 3.
int ResultsGame::mostDrawsPerWeek() const
{
    int most = 0;
    for (const DrawEra& era : eras) {
        int days = 0;
        // Clears the lowest set bit on each turn, so the loop runs once for each draw day. The
        // mask keeps out bits that are not days.
        for (unsigned bits = era.drawDays & EveryDay; bits; bits &= bits - 1)
            ++days;
        most = std::max(most, days);
    }
    return most;
}

// Skips eras without a format, as the oldest ones of Oz Lotto and Powerball are. The families of a
// lottery's eras must agree, since the first one found answers for the whole lottery.
GameType ResultsGame::tab() const
{
    for (const DrawEra& era : eras)
        if (era.format)
            return era.format->family;
    return NO_GAME;
}

const std::vector<TicketFormat>& ticketFormats()
{
    // Made once, on the first call. Eras and callers keep pointers to the elements, which hold
    // because the list is const and cannot grow or move.
    static const std::vector<TicketFormat> formats = makeFormats();
    return formats;
}

// There is no range check: the id must be one of the enum's real values. rowsFollowTheFormats
// proves that each of them is also a position in the list.
const TicketFormat& ticketFormat(Format id)
{
    return ticketFormats()[static_cast<std::size_t>(id)];
}

// Null means that no format carries the tag. Tags must differ between formats, since the first
// match is returned.
const TicketFormat* formatWithTag(const std::string& tag)
{
    for (const TicketFormat& format : ticketFormats())
        if (format.tag == tag)
            return &format;
    return nullptr;
}

const TicketFormat* formatNamed(const std::string& commandName)
{
    for (const TicketFormat& format : ticketFormats())
        if (commandName == format.commandName)
            return &format;
    return nullptr;
}

// Asks for the family and for onTab together, because later formats share a family with the tab's
// game. Null comes back for a type without a tab format, such as NO_GAME or MONWED_TATTS.
const TicketFormat* formatOfTab(GameType tab)
{
    for (const TicketFormat& format : ticketFormats())
        if (format.onTab && format.family == tab)
            return &format;
    return nullptr;
}

// Lists the family's formats with the tab's own last. For POWERBALL the eras give the 2018 format,
// then the 2013 one, and the classic format closes the list. A type without a tab format gets an
// empty list.
std::vector<const TicketFormat*> formatsOfTabGame(GameType tab)
{
    std::vector<const TicketFormat*> formats;
    const TicketFormat* classic = formatOfTab(tab);
    if (!classic)
        return formats;
    // Takes a null, since some eras have no format, and leaves out the tab's format, which is
    // appended at the end. The search for a duplicate compares addresses, which works because eras
    // point into the same list that ticketFormats() returns.
    const auto add = [&formats, tab](const TicketFormat* format) {
        if (format && format->family == tab && !format->onTab &&
            std::find(formats.begin(), formats.end(), format) == formats.end())
            formats.push_back(format);
    };
    // The formats of the eras, the latest first, so that today's leads.
    for (const ResultsGame& game : resultsGames())
        if (game.tab() == tab)
            for (auto era = game.eras.rbegin(); era != game.eras.rend(); ++era)
                add(era->format);
    // Picks up formats of the family that no era names; those already added are dropped as
    // duplicates.
    for (const TicketFormat& format : ticketFormats())
        add(&format);
    formats.push_back(classic);
    return formats;
}

// Writes one line for each division from its rules. The older Tattslotto table's Division 6
// becomes "Division 6 : 1 or 2 numbers and 2 supplementaries". An empty table gives no lines.
std::vector<std::string> divisionLines(const TicketFormat& format, const DivisionTable& table)
{
    std::vector<std::string> lines;
    for (int division = 1; division <= table.divisions(); ++division) {
        std::vector<const DivisionTable::Rule*> rules;
        for (const DivisionTable::Rule& rule : table.rules())
            if (rule.division == division)
                rules.push_back(&rule);
        // A division number without a rule is passed over, so a gap in a table leaves no blank
        // line.
        if (rules.empty())
            continue;
        // Rules of one division differ only in the winning numbers held
        // (Division 6 of the older Tattslotto table: one or two).
        std::string held;
        // The tables list the higher count first, so reading backwards puts the smaller number in
        // front: "1 or 2", not "2 or 1".
        for (auto rule = rules.rbegin(); rule != rules.rend(); ++rule)
            held += (held.empty() ? "" : " or ") + std::to_string((*rule)->winning);
        // One rule speaks for the extras of them all, so the rules of a division must ask for the
        // same extras or the line would be wrong for some.
        const DivisionTable::Rule& rule = *rules.front();
        held += rules.size() == 1 && rule.winning == 1 ? " number" : " numbers";
        std::string extra;
        if (format.hasPowerball()) {
            // A Powerball is either matched or not, so a rule starting at 1 requires it. A rule
            // starting at 0 adds no words.
            if (rule.extraFrom == 1)
                extra = " and the Powerball";
        } else if (rule.extraFrom == 1) {
            // With three supplementaries the text spells out that more than one may match:
            // Division 2 of Oz Lotto (2022) reads "6 numbers and 1 or more supplementaries", that
            // of the older game "6 numbers and a supplementary".
            extra = format.supplementaries > 2 ? std::string(" and 1 or more ") + format.extraNumbers
                                               : std::string(" and a supplementary");
        } else if (rule.extraFrom > 1) {
            extra = " and " + std::to_string(rule.extraFrom) + " " + format.extraNumbers;
        }
        lines.push_back("Division " + std::to_string(division) + " : " + held + extra);
    }
    return lines;
}

bool playedIn(const TicketFormat& format, const ResultsGame& game)
{
    for (const DrawEra& era : game.eras)
        if (era.checks(format))
            return true;
    return false;
}

const std::vector<ResultsGame>& resultsGames()
{
    // Building this list calls ticketFormats() through formatOrNull, so the formats are complete
    // before an era points at them.
    static const std::vector<ResultsGame> games = makeResultsGames();
    return games;
}

// Unlike ticketFormat(), this takes an unchecked index: a negative or too large one gives null,
// which the caller must test for.
const ResultsGame* resultsGame(int resultIndex)
{
    if (resultIndex < 0 || resultIndex >= resultsGameCount)
        return nullptr;
    return &resultsGames()[static_cast<std::size_t>(resultIndex)];
}

const ResultsGame* resultsGameNamed(const std::string& commandName)
{
    for (const ResultsGame& game : resultsGames())
        if (commandName == game.commandName)
            return &game;
    return nullptr;
}

// Checks both lists against one shared record, so a supplementary that equals a winning number is
// caught too: winning 5 and 9 with extra 9 fails, naming `extraName` and 9. The first repeat ends
// the check. A Powerball passed in `extra` would likewise be refused when it equals a winning
// number.
Outcome checkNoRepeats(const std::vector<int>& winning, const std::vector<int>& extra, const char* extraName)
{
    std::vector<int> seen;
    const auto check = [&seen](int number, const std::string& name) {
        // A 0 is not recorded, so several zeros do not count as repeats of one another.
        if (number == 0)
            return Outcome();
        if (std::find(seen.begin(), seen.end(), number) != seen.end())
            return Outcome::failure(name + " " + std::to_string(number) + " repeats a number already drawn");
        seen.push_back(number);
        return Outcome();
    };
    for (int number : winning) {
        Outcome checked = check(number, "winning number");
        if (!checked.ok())
            return checked;
    }
    for (int number : extra) {
        Outcome checked = check(number, extraName);
        if (!checked.ok())
            return checked;
    }
    return Outcome();
}

// Returns quietly when the era can check this format; otherwise it throws, with a message that
// depends on what is known of the era. The era is expected to be the one that `drawNumber` falls
// in, since the text names them together.
void requireFits(const TicketFormat& format, const ResultsGame& game, const DrawEra& era, int drawNumber)
{
    if (era.checks(format))
        return;
    const std::string draw = game.title + std::string(" draw ") + std::to_string(drawNumber);
    // Must come before the general message: an era with null divisions, such as Oz Lotto before
    // draw 609, fits no ticket at all, so naming the player's format as the cause would mislead.
    if (!era.divisions)
        throw PelloraException("This draw cannot be checked.",
                               draw + " was a draw of " + era.title + ": " + era.describe() +
                                   " drawn, whose divisions are not known, so no game can be checked against it.");
    // If the era has a format, the message names the tickets that would fit. Powerball before draw
    // 877 has none but points at the empty table, so it takes the second wording.
    const std::string rules = era.format ? std::string(era.format->title) + " tickets (" + era.describe() + " drawn)"
                                         : era.describe() + " drawn, which Pellora cannot check";
    throw PelloraException("These games do not fit this draw.",
                           draw + " was a draw of " + era.title + ": " + rules + ".\nThese are " + format.title +
                               " tickets: " + format.describe() + ".");
}
