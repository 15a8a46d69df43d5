/*
 * Keeps a batch of games as one flat table of ints, accepts a draw, and has every game compared
 * with that draw. Games come in by entry, by random drawing or from a file, and m_count always
 * tells how many of them the table holds. The draw passes through the setters, which test it, then
 * findWins hands table, draw and division table to findFlatWins, and buildReport turns the
 * resulting game indexes into text. For a stored draw, useEra has to run before setDraw, because
 * it sets the flag that lets a supplementary of zero through. All random numbers come from the one
 * shared engine, so each draw moves it on for the next caller.
 */
#include "games/LottoGame.h"

#include "base/PelloraException.h"
#include "games/Bits.h"
#include "games/GameFile.h"
#include "games/LargeMemory.h"
#include "games/TextBuilder.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>

namespace {

// The engine's one seeding, before main: the system's random source mixed
// with the clock in nanoseconds. The time in seconds alone gave two
// programs started within the same second the same "random" games; the
// clock stays in the mix for a system whose random source is a fixed
// sequence.
std::mt19937 seededEngine()
{
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // If the device throws, the words already read stay and the others remain zero, so the seed
    // sequence below gets its six words either way.
    std::uint32_t entropy[4] = {};
    try {
        std::random_device device;
        for (std::uint32_t& word : entropy)
            word = device();
    } catch (const std::exception&) {
        // No random source: the clock alone, as fine-grained as it comes.
    }
    // The clock count is 64 bits wide and a seed sequence uses 32 bits of each word, so it goes in
    // as two halves.
    std::seed_seq seed{entropy[0], entropy[1], entropy[2], entropy[3],
                       static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    return std::mt19937(seed);
}

}  // namespace

// Initialised dynamically, so a static initialiser in another source file must not draw from it:
// the order between source files is not fixed.
std::mt19937 randomEngine = seededEngine();

int drawLottoNumber()
{
    // 45 * 95443717 = 4294967265; the 30 outputs above it would make a 46.
    constexpr std::uint32_t numbersPerBucket = 95443717u;
    constexpr std::uint32_t firstUnfair = 45u * numbersPerBucket;
    for (;;) {
        const std::uint32_t y = static_cast<std::uint32_t>(randomEngine());
        // Output 95443716 still gives 1, 95443717 gives 2 and 4294967264 gives 45. From 4294967265
        // on the output is dropped and the engine asked again, which keeps the 45 chances equal.
        if (y < firstUnfair)
            return 1 + static_cast<int>(y / numbersPerBucket);
    }
}

// The highest number must be at least 1, since it is a divisor. For 35 the bucket is 122713351 and
// the first unfair output 4294967285, so the last 11 outputs are drawn again. The magic value is
// 2^64 / bucket rounded up, as the multiplication in quotient() needs. Both later members read
// m_bucket, so it must stay declared first.
NumberDrawer::NumberDrawer(int highest)
    : m_bucket(0xFFFFFFFFu / static_cast<std::uint32_t>(highest)),
      m_firstUnfair(static_cast<std::uint32_t>(highest) * m_bucket),
      m_magic(0xFFFFFFFFFFFFFFFFull / m_bucket + 1)
{
}

GameType readGameType(const char* fileName)
{
    const GameType type = gameTypeFromTag(readFileTag(fileName));
    return type == MONWED_TATTS ? NO_GAME : type;
}

const TicketFormat* readFormat(const char* fileName)
{
    return formatWithTag(readFileTag(fileName));
}

// The format is kept by address and must outlive the batch. The draw starts as zeros, which stand
// for numbers not given yet.
LottoGame::LottoGame(const TicketFormat& format)
    : m_numbersPerGame(format.savedNumbers()),
      m_drawNumbers(static_cast<std::size_t>(format.drawSize), 0),
      m_drawSize(format.drawSize),
      m_format(&format),
      m_divisions(format.divisions)
{
}

LottoGame::~LottoGame() = default;

// Does nothing in the base class, so a 0 returned from here does not mean that a file was written.
int LottoGame::saveToFile(const std::string&)
{
    return 0;
}

int LottoGame::generate(int)
{
    return 0;
}

std::string LottoGame::check()
{
    return std::string();
}

std::string LottoGame::listing()
{
    return listGames(false);
}

// Even an empty table counts as known prizes: buildReport then writes no prize lines but still a
// total when there are two or more wins.
void LottoGame::setPrizes(const std::vector<Cents>& prizes)
{
    m_prizes = prizes;
    m_havePrizes = true;
}

std::vector<int> LottoGame::game(int index) const
{
    if (index < 0 || index >= m_count)
        return {};
    const int* numbers = gameAt(index);
    return std::vector<int>(numbers, numbers + m_numbersPerGame);
}

int LottoGame::drawNumber(int index) const
{
    // A negative index becomes a huge unsigned value, fails the same comparison and reads as 0
    // too.
    return static_cast<std::size_t>(index) < m_drawNumbers.size() ? m_drawNumbers[index] : 0;
}

void LottoGame::refuseSupplementary(int number) const
{
    // The upper limit is tested first and holds for stored draws as well; only the test for zero
    // is waived for them.
    if (number > m_format->highestNumber)
        throw PelloraException("Can not have a supplementary number greater than " + highest() + ".",
                               "You entered " + std::to_string(number));
    // A stored draw holds 0 for a supplementary that was not drawn (a
    // results file writes it "-"); it matches no number.
    if (number == 0 && m_storedDraw)
        return;
    if (number == 0)
        throw PelloraException("Can not have a supplementary number which is zero", " ");
    // A negative number can never be matched, which would hide wins.
    if (number < 0)
        throw PelloraException("Can not have a supplementary number which is negative", " ");
}

// Tests everything before storing anything, so a refused draw leaves the previous one in place.
// With one of six fields left empty, five numbers arrive, a 0 is added, and the loop refuses it
// with the message about zero.
int LottoGame::setDrawNumbers(std::vector<int> numbers)
{
    // A short draw is one with empty fields, and an empty field is a zero.
    if (numbers.size() < static_cast<std::size_t>(m_drawSize))
        numbers.resize(static_cast<std::size_t>(m_drawSize), 0);
    for (int number : numbers) {
        if (number > m_format->highestNumber)
            throw PelloraException("Can not have a lotto number greater than " + highest(), " ");
        if (number == 0)
            throw PelloraException("Can not have a lottery number of zero", "Try again");
        // A negative number can never be matched, which would hide wins.
        if (number < 0)
            throw PelloraException("Can not have a negative lottery number", "Try again");
    }
    // Only as many entries as a game has numbers are compared with each other; entries beyond that
    // are stored without a test for repeats.
    const std::size_t compared = std::min(numbers.size(), static_cast<std::size_t>(m_numbersPerGame));
    for (std::size_t i = 0; i < compared; ++i)
        for (std::size_t j = i + 1; j < compared; ++j)
            if (numbers[i] == numbers[j])
                throw PelloraException("Can not have duplicate draw numbers", " ");
    m_drawNumbers = std::move(numbers);
    return 0;
}

int LottoGame::setSupplementaries(int first, int second)
{
    m_supplementary1 = first;
    m_supplementary2 = second;
    refuseSupplementary(first);
    refuseSupplementary(second);
    return 0;
}

int LottoGame::setSupplementaries(const std::vector<int>& numbers)
{
    const std::size_t wanted = static_cast<std::size_t>(m_format->supplementaries);
    if (numbers.size() > wanted)
        throw PelloraException("Too many supplementary numbers entered",
                               "A " + std::string(m_format->title) + " draw has " + std::to_string(wanted) + ".");
    // A missing entry reads as 0, which refuseSupplementary turns down unless the draw is a stored
    // one.
    auto at = [&numbers](std::size_t i) { return i < numbers.size() ? numbers[i] : 0; };
    // Set on every call, so a third number from an earlier draw can't linger. It is tested below
    // only if the format has one, because the 0 used otherwise would be refused.
    m_supplementary3 = wanted > 2 ? at(2) : 0;
    setSupplementaries(at(0), at(1));
    if (wanted > 2)
        refuseSupplementary(m_supplementary3);
    return 0;
}

void LottoGame::setDraw(const std::vector<int>& winning, const std::vector<int>& extra)
{
    // Must come first: the test for repeats below reads the winning numbers from m_drawNumbers.
    setDrawNumbers(winning);
    if (m_format->supplementaries > 0) {
        setSupplementaries(extra);
        // Winning numbers and supplementaries come from one barrel.
        const Outcome once = checkNoRepeats(m_drawNumbers, extra, "supplementary");
        if (!once.ok())
            throw PelloraException("Can not have a number drawn twice", "The " + once.reason() + ".");
    } else if (!extra.empty())
        throw PelloraException("A draw of these games has no supplementary numbers", " ");
}

void LottoGame::useEra(const ResultsGame& game, const DrawEra& era, int drawNumber)
{
    // Throws before either member changes, so an era that does not fit leaves the batch as it was.
    requireFits(*m_format, game, era, drawNumber);
    // Only the address of the era's table is kept, so the table must live as long as the batch
    // uses it.
    m_divisions = era.divisions;
    m_storedDraw = true;
}

// Zero, range and sign are tested before the surplus, so a list that is too long and also holds a
// bad number is refused for the bad number. The table is touched only after every test has passed.
void LottoGame::addGame(std::vector<int> numbers)
{
    const std::size_t wanted = static_cast<std::size_t>(m_numbersPerGame);
    // Missing numbers are empty fields, which arrive as zero.
    if (numbers.size() < wanted)
        numbers.resize(wanted, 0);
    for (int number : numbers) {
        if (number == 0)
            throw PelloraException("Not enough numbers entered", " ");
        if (number > m_format->highestNumber)
            throw PelloraException("Can not have a number greater than " + highest() + ".",
                                   "You chose " + std::to_string(number));
        if (number < 0)
            throw PelloraException("Can not have a negative number.", "You chose " + std::to_string(number));
    }
    if (numbers.size() > wanted)
        throw PelloraException("Too many numbers entered",
                               "A game holds " + std::to_string(wanted) + " numbers.");
    // Sorting puts repeats side by side for adjacent_find: 12, 3, 12 becomes 3, 12, 12 and the
    // duplicate reported is 12. The game is stored in this ascending order, not as typed.
    std::sort(numbers.begin(), numbers.end());
    const auto duplicate = std::adjacent_find(numbers.begin(), numbers.end());
    if (duplicate != numbers.end())
        throw PelloraException("Can not have duplicate numbers.",
                               "The duplicate is " + std::to_string(*duplicate));
    appendGame(numbers.data());
}

void LottoGame::enterGame(const std::vector<int>& numbers)
{
    addGame(numbers);
}

// The numbers must not point into m_games, because the resize and the insertion may move its
// memory.
void LottoGame::appendGame(const int* numbers)
{
    // The table only ever holds m_count games, so appending keeps it flat.
    m_games.resize(static_cast<std::size_t>(m_count) * m_numbersPerGame);
    m_games.insert(m_games.end(), numbers, numbers + m_numbersPerGame);
    ++m_count;
}

void LottoGame::drawGame(const NumberDrawer& drawer, int* game, int count, bool sorted)
{
    // The numbers drawn so far as bits: a repeat is one test, and reading the
    // bits from the lowest gives the game in ascending order without the
    // mispredicted branches of a sort.
    std::uint64_t drawn = 0;
    // The count must not exceed the drawer's highest number, or no unused number is left and the
    // loop never ends. Numbers must stay below 64 to have a bit of their own.
    for (int slot = 0; slot < count;) {
        const int number = drawer.next();
        const std::uint64_t bit = std::uint64_t{1} << number;
        if (drawn & bit)
            continue;  // draw this slot again
        drawn |= bit;
        game[slot++] = number;
    }
    if (sorted) {
        // Each step clears the lowest bit still set, so 9, 4, 17 as drawn are written back as 4,
        // 9, 17.
        for (int i = 0; i < count; ++i, drawn &= drawn - 1)
            game[i] = lowestBit(drawn);
    }
}

void LottoGame::generateGames(int count)
{
    if (count < 0)
        throw PelloraException("Can't do more than a million or so games", " ");
    const int perGame = m_numbersPerGame;
    // Sized once for the whole batch; a batch drawn again replaces the old one.
    std::vector<int> games;
    // Filled in a separate vector, so if the memory can't be had the old batch is still whole. It
    // has to be a new one also because resizeFresh expects an empty vector. The cast comes before
    // the multiplication to keep the product out of int range limits.
    resizeFresh(games, static_cast<std::size_t>(count) * perGame);
    m_games.swap(games);
    m_count = count;
    m_populated = true;
    const NumberDrawer drawer(m_format->highestNumber);
    const bool sorted = !m_format->ordered;
    int* game = m_games.data();
    for (int g = 0; g < count; ++g, game += perGame)
        drawGame(drawer, game, perGame, sorted);
}

// Replaces the batch instead of adding to it. The file is read completely first, so a refused file
// leaves the games held now untouched. A file with no games empties the table but does not reset
// m_populated.
int LottoGame::loadFromFile(const char* fileName)
{
    GameFileContents contents = readGamesFile(fileName, *m_format);
    m_games = std::move(contents.numbers);
    m_count = contents.count;
    m_populated = m_populated || m_count > 0;
    return 0;
}

void LottoGame::writeGamesFile(const std::string& fileName, const std::string& tag,
                               const char* openFailure) const
{
    const int perGame = m_numbersPerGame;
    // Three characters per number cover two digits and a separator, 21 for a game of seven. The
    // last term is the worst case that room() asks for with each game, so the final request still
    // fits the first allocation.
    TextBuilder text(tag.size() + 16 + static_cast<std::size_t>(m_count) * perGame * 3 +
                     static_cast<std::size_t>(perGame) * (maxIntChars + 1));
    text.append(tag);
    text.append("\n", 1);
    text.appendInt(m_count);
    text.append("\n", 1);
    const int* numbers = m_games.data();
    for (int g = 0; g < m_count; ++g) {
        char* out = text.room(static_cast<std::size_t>(perGame) * (maxIntChars + 1));
        for (int i = 0; i < perGame; ++i) {
            out = writeInt(out, *numbers++);
            *out++ = i + 1 < perGame ? '\t' : '\n';
        }
        text.commit(out);
    }
    // The whole text exists before the target is touched, so running out of memory while building
    // it can't harm the old file.
    replaceFileContents(fileName, text.take(), openFailure);
}

std::string LottoGame::listGames(bool tabAfterLast)
{
    const int perGame = m_numbersPerGame;
    // A smaller batch may have replaced the one listed before. Without this the difference below
    // would be negative and turn into an enormous size.
    if (m_printed > m_count)
        m_printed = m_count;
    const std::size_t games = static_cast<std::size_t>(m_count - m_printed);
    // Counted as "Game  " (6), up to 20 digits, a line end, the numbers at their longest with a
    // tab each, and two line ends. The writes through the raw pointer are not checked, so any
    // longer layout must raise this sum.
    const std::size_t countDigits = countChars(static_cast<unsigned long long>(m_count));
    // Right for one- and two-digit numbers; anything longer only grows it.
    const std::size_t mostPerGame = 6 + 20 + 1 + static_cast<std::size_t>(perGame) * (maxIntChars + 1) + 2;
    TextBuilder text(games * (6 + countDigits + 1 + static_cast<std::size_t>(perGame) * 3 + 2) + mostPerGame);
    const int* numbers = gameAt(m_printed);
    for (int g = m_printed; g < m_count; ++g) {
        char* out = text.room(mostPerGame);
        out = writeText(out, "Game  ");
        out = writeCount(out, static_cast<unsigned long long>(g) + 1);
        *out++ = '\n';
        for (int i = 0; i < perGame; ++i) {
            out = writeInt(out, *numbers++);
            *out++ = '\t';
        }
        // Steps back onto the last tab so that the line ends overwrite it.
        if (!tabAfterLast)
            --out;
        out = writeText(out, "\n\n");
        text.commit(out);
    }
    // A second call returns empty text until more games are added.
    m_printed = m_count;
    return text.take();
}

WinsByDivision LottoGame::findWins(const std::vector<int>& winning, const std::vector<int>& extra) const
{
    return findFlatWins(*m_format, m_games.data(), m_count, PlainDraw(*m_format, winning, extra), m_divisions);
}

WinsByDivision LottoGame::findWins() const
{
    std::vector<int> winning(static_cast<std::size_t>(m_drawSize));
    for (int i = 0; i < m_drawSize; ++i)
        winning[static_cast<std::size_t>(i)] = drawNumber(i);
    return findWins(winning, supplementaries());
}

std::vector<int> LottoGame::supplementaries() const
{
    const int held[] = {m_supplementary1, m_supplementary2, m_supplementary3};
    // Only three supplementaries are held, so the limit keeps the copy below inside the array.
    const int drawn = std::min(std::max(m_format->supplementaries, 0), 3);
    return std::vector<int>(held, held + drawn);
}

std::vector<int> LottoGame::drawWithSupplementaries() const
{
    std::vector<int> draw;
    draw.reserve(static_cast<std::size_t>(m_drawSize) + 3);
    for (int i = 0; i < m_drawSize; ++i)
        draw.push_back(drawNumber(i));
    const std::vector<int> extra = supplementaries();
    draw.insert(draw.end(), extra.begin(), extra.end());
    return draw;
}

void LottoGame::refuseBadDraw(const int* draw, std::size_t count, const char* zeroMessage,
                              const char* tooHighMessage, const std::string& tooHighDetail) const
{
    // A stored draw's supplementary not drawn is 0 (see refuseSupplementary).
    const std::size_t mustHold = m_storedDraw ? std::min(count, static_cast<std::size_t>(m_drawSize)) : count;
    // Zeros are looked for in the whole draw before any number is tested against the highest, so a
    // draw with both faults gets the zero message wherever they stand. For a stored draw with
    // m_drawSize 6 and a count of 8, only the first six must be filled.
    if (zeroMessage)
        for (std::size_t i = 0; i < mustHold; ++i)
            if (draw[i] == 0)
                throw PelloraException(zeroMessage, " ");
    for (std::size_t i = 0; i < count; ++i)
        if (draw[i] > m_format->highestNumber)
            throw PelloraException(tooHighMessage, tooHighDetail);
}

// Each entry of wins is a division, first division first, holding game indexes from 0. An empty
// first division followed by one with games 4 and 9 gives two blocks for division 2, headed Game 5
// and Game 10; a prize of 1050 there makes a total of 2100.
std::string LottoGame::buildReport(const WinsByDivision& wins, const ReportLayout& layout) const
{
    std::size_t winCount = 0;
    for (const auto& games : wins)
        winCount += games.size();
    const bool withPrizes = layout.withPrizes && m_havePrizes;
    // In the Powerball form these are the picks alone, and the number stored right after them is
    // written on its own line.
    const int shown = layout.powerballForm ? m_format->numbersPerGame : m_numbersPerGame;

    TextBuilder text(winCount * (24 + static_cast<std::size_t>(m_numbersPerGame) * 3 + (withPrizes ? 24 : 0)) + 256);
    // The limit for what goes through the raw pointer: "Division : " takes 11 characters, and so
    // do "Division " and ":\n" together. The prize line is appended after the commit and is not
    // part of it.
    const std::size_t mostPerWin = 11 + 20 + 1 + 8 + 20 + 1 +
                                   static_cast<std::size_t>(m_numbersPerGame) * (maxIntChars + 1) + 11 + 2;
    Cents total = 0;
    bool totalPastTheLimit = false;
    for (std::size_t d = 0; d < wins.size(); ++d) {
        const unsigned long long division = d + 1;
        // A dividend the results file did not give is unknown, not free.
        const bool prizeKnown = withPrizes && d < m_prizes.size() && m_prizes[d] >= 0;
        for (int g : wins[d]) {
            char* out = text.room(mostPerWin);
            if (layout.powerballForm) {
                out = writeText(out, "Division : ");
                out = writeCount(out, division);
                *out++ = '\n';
            } else {
                out = writeText(out, "Division ");
                out = writeCount(out, division);
                out = writeText(out, ":\n");
            }
            out = writeText(out, "  Game  ");
            out = writeCount(out, static_cast<unsigned long long>(g) + 1);
            *out++ = '\n';
            const int* numbers = gameAt(g);
            if (layout.powerballForm) {
                for (int i = 0; i < shown; ++i) {
                    out = writeInt(out, numbers[i]);
                    *out++ = i + 1 < shown ? '\t' : '\n';
                }
                out = writeText(out, "Powerball :");
                out = writeInt(out, numbers[shown]);
            } else {
                for (int i = 0; i < shown; ++i) {
                    out = writeInt(out, numbers[i]);
                    *out++ = '\t';
                }
            }
            text.commit(out);
            if (prizeKnown) {
                text.append("\nPrize : $");
                text.appendDollars(m_prizes[d]);
                // The flag is shared by all wins, so one sum past the limit is enough to add the
                // closing remark.
                total = addCents(total, m_prizes[d], totalPastTheLimit);
            }
            text.append("\n\n", 2);
        }
    }

    // A single win gets no total, which would only repeat its own prize line.
    if (winCount == 1) {
        text.append(layout.singleWinLineEnd ? "You've won a single game.\n" : "You've won a single game.");
    } else if (winCount > 1) {
        if (layout.countLine) {
            text.append("You've won ");
            text.appendInt(static_cast<long long>(winCount));
            text.append(" games.\n");
        }
        // Depends on a prize table having been set, not on a prize being known, so wins with
        // unknown prizes alone still get a total, of zero.
        if (withPrizes) {
            text.append("Total prize money won = $");
            text.appendDollars(total);
            text.append("\n", 1);
            if (totalPastTheLimit)
                text.append("The total is more than Pellora can count: it is at least the amount above.\n");
        }
    } else {
        text.append("You haven't won anything!\nBetter luck next time...\n");
    }
    return text.take();
}
