#include "games/Catalogue.h"

#include "base/PelloraException.h"

#include <algorithm>

namespace {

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
    static const DivisionTables all;
    return all;
}

std::vector<TicketFormat> makeFormats()
{
    const DivisionTables& t = tables();
    using H = SupplementaryHits;
    // id, title, command name, tag, family, on its tab, numbers, highest,
    // highest Powerball, ordered, draw size, supplementaries, hits,
    // divisions, System sizes, when played (the tab's choice), what the
    // extra numbers are called.
    return {
        {Format::Tattslotto, "Saturday Lotto", "tatts", gameTag(TATTS), TATTS, true, 6, 45, 0, false, 6, 2,
         H::EachMatch, &t.tattslotto, 7, 20, "", "supplementaries"},
        {Format::OzLotto, "Oz Lotto", "ozlotto", gameTag(OZLOTTO), OZLOTTO, true, 7, 45, 0, false, 7, 2,
         H::OncePerNumber, &t.ozLotto, 8, 20, "2005\u20132022", "supplementaries"},
        {Format::Powerball, "Powerball", "powerball", gameTag(POWERBALL), POWERBALL, true, 6, 45, 45, false, 6,
         0, H::OncePerNumber, &t.powerball, 0, 0, "Classic", ""},
        {Format::LottoStrike, "Lotto Strike", "strike", gameTag(LOTTOSTRIKE), LOTTOSTRIKE, true, 4, 45, 0, true,
         4, 0, H::OncePerNumber, nullptr, 0, 0, "", ""},
        {Format::SetForLife, "Set for Life", "setforlife", gameTag(SETFORLIFE), SETFORLIFE, true, 8, 45, 0,
         false, 8, 2, H::EachMatch, &t.setForLife, 0, 0, "Classic", "bonus numbers"},
        {Format::OzLotto2022, "Oz Lotto (2022)", "ozlotto-2022", "OZLOTTO_2022_GAME", OZLOTTO, false, 7, 47, 0,
         false, 7, 3, H::OncePerNumber, &t.ozLotto, 8, 20, "2022 on", "supplementaries"},
        {Format::Powerball2018, "Powerball (2018)", "powerball-2018", "POWERBALL_2018_GAME", POWERBALL, false, 7,
         35, 20, false, 7, 0, H::OncePerNumber, &t.powerball2018, 8, 20, "2018 on", ""},
        {Format::SetForLife2020, "Set for Life (2020)", "setforlife-2020", "SETFORLIFE_2020_GAME", SETFORLIFE,
         false, 7, 44, 0, false, 7, 2, H::OncePerNumber, &t.setForLife2020, 0, 0, "2020 on", "supplementaries"},
    };
}

std::vector<ResultsGame> makeResultsGames()
{
    const DivisionTables& t = tables();
    const TicketFormat* tattslotto = &ticketFormat(Format::Tattslotto);
    // title, product, first draw and its day, balls, highest,
    // supplementaries, bonus, highest Powerball, format, divisions, draw days,
    // in the results service (when not, false at the end). Each game: result
    // index, title, command name, tag, file, status text, draw step, the
    // first draw so numbered, the earliest draw known and its day, its eras.
    return {
        {0, "Saturday Lotto", "tatts", TATTS, "TattsLotto.csv", "Downloading Tattslotto results", 2, 233, 101, 19810307,
         {
             {"Saturday Lotto", "TattsLotto", 1621, 0, 6, 45, 2, false, 0, tattslotto, &t.tattslotto, Saturday},
             {"Saturday Lotto from draw 4093", "TattsLotto", 4093, 20201010, 6, 45, 2, false, 0, tattslotto,
              &t.saturday2020, Saturday},
         }},
        {1, "Oz Lotto", "ozlotto", OZLOTTO, "OzLotto.csv", "Downloading OzLotto results", 1, 1, 1, 19940222,
         {
             // Its dividends are in no results file kept, and its division
             // table is not known: its draws read and show, and nothing is
             // checked against them.
             {"Oz Lotto until draw 608", "OzLotto", 1, 19940222, 6, 45, 2, false, 0, nullptr, nullptr, Tuesday,
              false},
             {"Oz Lotto", "OzLotto", 609, 20051018, 7, 45, 2, false, 0, &ticketFormat(Format::OzLotto),
              &t.ozLotto, Tuesday},
             {"Oz Lotto from draw 1474", "OzLotto", 1474, 20220517, 7, 47, 3, false, 0,
              &ticketFormat(Format::OzLotto2022), &t.ozLotto, Tuesday},
         }},
        {2, "Powerball", "powerball", POWERBALL, "Powerball.csv", "Downloading Powerball results", 1, 1, 1,
         19960523,
         {
             {"Powerball until draw 876", "Powerball", 1, 19960523, 5, 45, 0, false, 45, nullptr, &t.none,
              Thursday},
             {"Powerball from draw 877", "Powerball", 877, 20130307, 6, 40, 0, false, 20,
              &ticketFormat(Format::Powerball), &t.powerball, Thursday},
             {"Powerball from draw 1144", "Powerball", 1144, 20180419, 7, 35, 0, false, 20,
              &ticketFormat(Format::Powerball2018), &t.powerball2018, Thursday},
         }},
        // The first Set For Life draw was in August 2015; its day is not known.
        {3, "Set for Life", "setforlife", SETFORLIFE, "SetForLife.csv", "Downloading Set For Life results", 1, 1, 1,
         20150801,
         {
             {"Set for Life", "SetForLife", 1, 0, 8, 37, 2, true, 0, &ticketFormat(Format::SetForLife),
              &t.setForLife, EveryDay, false},
             {"Set for Life from draw 1691", "SetForLife744", 1691, 20200323, 7, 44, 2, false, 0,
              &ticketFormat(Format::SetForLife2020), &t.setForLife2020, EveryDay},
         }},
        // Its earliest draws' days are not known.
        {4, "Weekday Windfall", "monwed", MONWED_TATTS, "MondayWednesdayLotto.csv",
         "Downloading Weekday Lotto results", 1, 1, 1, 0,
         {
             {"Monday & Wednesday Lotto", "MonWedLotto", 1638, 0, 6, 45, 2, false, 0, tattslotto, &t.tattslotto,
              Monday | Wednesday},
             {"Weekday Windfall from draw 4392", "MondayWednesdayFridayLotto", 4392, 20240520, 6, 45, 2, false, 0,
              tattslotto, &t.tattslotto, Monday | Wednesday | Friday},
         }},
    };
}

std::string plural(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

DivisionTable::DivisionTable(std::initializer_list<Rule> rules) : m_rules(rules)
{
    for (const Rule& rule : m_rules) {
        for (int extra = rule.extraFrom; extra <= rule.extraTo; ++extra)
            m_byHits[static_cast<std::size_t>(rule.winning) * (mostExtra + 1) + static_cast<std::size_t>(extra)] =
                static_cast<std::uint8_t>(rule.division);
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

std::string TicketFormat::numbersTaken() const
{
    std::string text = std::to_string(numbersPerGame) + " of 1.." + std::to_string(highestNumber);
    if (ordered)
        text += " in order";
    if (hasPowerball())
        text += ", Powerball of 1.." + std::to_string(highestPowerball);
    else if (supplementaries > 0)
        text += ", " + std::to_string(supplementaries) + " " + extraNumbers;
    return text;
}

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

const DrawEra& ResultsGame::eraOf(int drawNumber) const
{
    for (auto era = eras.rbegin(); era != eras.rend(); ++era)
        if (drawNumber >= era->firstDraw)
            return *era;
    return eras.front();
}

const DrawEra& ResultsGame::classicEra() const
{
    for (const DrawEra& era : eras)
        if (era.format && era.format->onTab)
            return era;
    return eras.front();
}

int ResultsGame::mostDrawsPerWeek() const
{
    int most = 0;
    for (const DrawEra& era : eras) {
        int days = 0;
        for (unsigned bits = era.drawDays & EveryDay; bits; bits &= bits - 1)
            ++days;
        most = std::max(most, days);
    }
    return most;
}

GameType ResultsGame::tab() const
{
    for (const DrawEra& era : eras)
        if (era.format)
            return era.format->family;
    return NO_GAME;
}

const std::vector<TicketFormat>& ticketFormats()
{
    static const std::vector<TicketFormat> formats = makeFormats();
    return formats;
}

const TicketFormat& ticketFormat(Format id)
{
    return ticketFormats()[static_cast<std::size_t>(id)];
}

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

const TicketFormat* formatOfTab(GameType tab)
{
    for (const TicketFormat& format : ticketFormats())
        if (format.onTab && format.family == tab)
            return &format;
    return nullptr;
}

std::vector<const TicketFormat*> formatsOfTabGame(GameType tab)
{
    std::vector<const TicketFormat*> formats;
    const TicketFormat* classic = formatOfTab(tab);
    if (!classic)
        return formats;
    for (const TicketFormat& format : ticketFormats())
        if (format.family == tab && !format.onTab)
            formats.push_back(&format);
    formats.push_back(classic);
    return formats;
}

std::vector<std::string> divisionLines(const TicketFormat& format, const DivisionTable& table)
{
    std::vector<std::string> lines;
    for (int division = 1; division <= table.divisions(); ++division) {
        std::vector<const DivisionTable::Rule*> rules;
        for (const DivisionTable::Rule& rule : table.rules())
            if (rule.division == division)
                rules.push_back(&rule);
        if (rules.empty())
            continue;
        // Rules of one division differ only in the winning numbers held
        // (Division 6 of the older Tattslotto table: one or two).
        std::string held;
        for (auto rule = rules.rbegin(); rule != rules.rend(); ++rule)
            held += (held.empty() ? "" : " or ") + std::to_string((*rule)->winning);
        const DivisionTable::Rule& rule = *rules.front();
        held += rules.size() == 1 && rule.winning == 1 ? " number" : " numbers";
        std::string extra;
        if (format.hasPowerball()) {
            if (rule.extraFrom == 1)
                extra = " and the Powerball";
        } else if (rule.extraFrom == 1) {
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
        if (era.format == &format)
            return true;
    return false;
}

const std::vector<ResultsGame>& resultsGames()
{
    static const std::vector<ResultsGame> games = makeResultsGames();
    return games;
}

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

std::string repeatedNumberProblem(const std::vector<int>& winning, const std::vector<int>& extra,
                                  const char* extraName)
{
    std::vector<int> seen;
    const auto check = [&seen](int number, const std::string& name) -> std::string {
        if (number == 0)
            return std::string();
        if (std::find(seen.begin(), seen.end(), number) != seen.end())
            return name + " " + std::to_string(number) + " repeats a number already drawn";
        seen.push_back(number);
        return std::string();
    };
    for (int number : winning) {
        const std::string problem = check(number, "winning number");
        if (!problem.empty())
            return problem;
    }
    for (int number : extra) {
        const std::string problem = check(number, extraName);
        if (!problem.empty())
            return problem;
    }
    return std::string();
}

void requireFits(const TicketFormat& format, const ResultsGame& game, const DrawEra& era, int drawNumber)
{
    if (era.format == &format)
        return;
    const std::string draw = game.title + std::string(" draw ") + std::to_string(drawNumber);
    if (!era.divisions)
        throw PelloraException("This draw cannot be checked.",
                               draw + " was a draw of " + era.title + ": " + era.describe() +
                                   " drawn, whose divisions are not known, so no game can be checked against it.");
    const std::string rules = era.format ? std::string(era.format->title) + " tickets (" + era.describe() + " drawn)"
                                         : era.describe() + " drawn, which Pellora cannot check";
    throw PelloraException("These games do not fit this draw.",
                           draw + " was a draw of " + era.title + ": " + rules + ".\nThese are " + format.title +
                               " tickets: " + format.describe() + ".");
}
