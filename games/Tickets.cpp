/*
 * Turns entries into checked, sorted form and stores them in two shapes: plain games as one bit
 * per game in a column for each number, System and PowerHit entries whole in a separate list. Both
 * ways in, add and addGames, pass an entry through requireValidEntry before storing it, because
 * its numbers are then used directly as column indexes and shift counts. The two stores share one
 * running entry count, which is how the order entered survives the split. Reading an entry back
 * looks in the special list first and otherwise collects the game's bit from the columns.
 */
#include "games/Tickets.h"

#include "base/PelloraException.h"
#include "base/WholeNumber.h"
#include "games/LottoGame.h"

#include <algorithm>
#include <charconv>

namespace {

std::string numberText(const std::vector<int>& numbers)
{
    std::string text;
    for (int n : numbers) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(n);
    }
    return text;
}

// The exact count of a game passes first, so PowerHit alone is accepted here too. Any larger count
// must lie within the format's System sizes, and a smallestSystem of 0 means there are none.
void requireNumberCount(const TicketFormat& format, const TicketEntry& entry)
{
    const int chosen = static_cast<int>(entry.numbers.size());
    const int perGame = format.numbersPerGame;
    if (chosen == perGame)
        return;
    const std::string game = std::string("A ") + format.title + " game holds " + std::to_string(perGame) + " numbers";
    const std::string youChose = "You chose " + std::to_string(chosen) + ". ";
    if (chosen < perGame)
        throw PelloraException("Not enough numbers entered", youChose + game + ".");
    if (format.smallestSystem == 0)
        throw PelloraException("Too many numbers entered",
                               youChose + game + "; " + format.title + " has no System entries.");
    if (chosen < format.smallestSystem || chosen > format.largestSystem)
        throw PelloraException("Too many numbers entered",
                               youChose + "A " + format.title + " System entry holds " +
                                   std::to_string(format.smallestSystem) + " to " +
                                   std::to_string(format.largestSystem) + " numbers.");
}

// A Powerball of 0 stands for "none given" throughout, so what is an error depends on the format
// and on PowerHit: it is required to be 0 in two cases and refused in the third.
void requirePowerball(const TicketFormat& format, const TicketEntry& entry)
{
    if (!format.hasPowerball()) {
        if (entry.powerHit)
            throw PelloraException("Only Powerball tickets have PowerHit entries.",
                                   std::string("These are ") + format.title + " tickets.");
        if (entry.powerball != 0)
            throw PelloraException("These tickets have no Powerball.",
                                   std::string(format.title) + " tickets: " + format.describe() + ".");
        return;
    }
    const std::string range = "1.." + std::to_string(format.highestPowerball);
    if (entry.powerHit) {
        if (entry.powerball != 0)
            throw PelloraException("A PowerHit entry plays every Powerball.",
                                   "Leave out the Powerball " + std::to_string(entry.powerball) + ".");
        return;
    }
    // Tested before the range, so a 0 is reported as missing rather than as outside the range.
    if (entry.powerball == 0)
        throw PelloraException("The Powerball is missing.", "Choose a Powerball of " + range + ", or play PowerHit.");
    if (entry.powerball < 1 || entry.powerball > format.highestPowerball)
        throw PelloraException("Can not have a Powerball outside " + range + ".",
                               "You chose " + std::to_string(entry.powerball));
}

}  // namespace

// Runs of separators give no empty words: "1, 2,,3" yields three. Counting CR as a separator lets
// lines that end in CR LF be read after a split at LF alone.
std::vector<std::string> ticketWords(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (c == ' ' || c == ',' || c == '\t' || c == '\r') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no separator after it to push it.
    if (!word.empty())
        words.push_back(word);
    return words;
}

long long choose(int n, int k)
{
    if (k < 0 || n < 0 || k > n)
        return 0;
    // C(n, k) equals C(n, n - k), and the smaller of the two keeps the loop short. For choose(8,
    // 6), k becomes 2 and the result goes 1, 7, then 7 * 8 / 2 = 28.
    k = std::min(k, n - k);
    long long result = 1;
    // Each partial product is itself a binomial coefficient, so the division
    // is exact.
    for (int i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;
    return result;
}

bool isPlainGame(const TicketFormat& format, const TicketEntry& entry)
{
    return !entry.powerHit && static_cast<int>(entry.numbers.size()) == format.numbersPerGame;
}

// Looks at the count alone, so any count other than the format's own is taken for a System; the
// answer means something only for an entry that requireValidEntry accepts.
int systemSize(const TicketFormat& format, const TicketEntry& entry)
{
    const int chosen = static_cast<int>(entry.numbers.size());
    return chosen == format.numbersPerGame ? 0 : chosen;
}

// Eight numbers at seven a game make C(8, 7) = 8 games; with PowerHit and 20 Powerballs that is
// 160. Without PowerHit the number of Powerballs has no effect.
long long gamesOf(const TicketFormat& format, const TicketEntry& entry, int powerballs)
{
    const long long games = choose(static_cast<int>(entry.numbers.size()), format.numbersPerGame);
    return entry.powerHit ? games * powerballs : games;
}

std::string entryKind(const TicketFormat& format, const TicketEntry& entry)
{
    const int size = systemSize(format, entry);
    std::string kind = size > 0 ? "System " + std::to_string(size) : std::string();
    if (entry.powerHit)
        kind += kind.empty() ? "PowerHit" : " PowerHit";
    return kind;
}

std::string describeEntry(const TicketFormat& format, const TicketEntry& entry)
{
    const std::string kind = entryKind(format, entry);
    std::string text = kind.empty() ? numberText(entry.numbers) : kind + ": " + numberText(entry.numbers);
    if (entry.powerball != 0)
        text += ", Powerball " + std::to_string(entry.powerball);
    return text;
}

// The range is checked before sorting, so the number reported is the first bad one in the order
// given. The entry is changed in place, and stays sorted even when a later check throws.
void requireValidEntry(const TicketFormat& format, TicketEntry& entry)
{
    requireNumberCount(format, entry);
    for (int n : entry.numbers) {
        if (n > format.highestNumber)
            throw PelloraException("Can not have a number greater than " + std::to_string(format.highestNumber) + ".",
                                   "You chose " + std::to_string(n));
        if (n < 1)
            throw PelloraException("Can not have a number less than 1.", "You chose " + std::to_string(n));
    }
    // Sorting puts equal numbers side by side, which adjacent_find needs: 5 3 5 becomes 3 5 5. It
    // also gives the ascending order that TicketEntry promises.
    std::sort(entry.numbers.begin(), entry.numbers.end());
    const auto duplicate = std::adjacent_find(entry.numbers.begin(), entry.numbers.end());
    if (duplicate != entry.numbers.end())
        throw PelloraException("Can not have duplicate numbers.", "The duplicate is " + std::to_string(*duplicate));
    requirePowerball(format, entry);
}

// The words are counted before any is converted, so a line of the wrong length is reported as such
// even if it also holds a word that is no number. `entry` is left untouched by a blank line or a
// wrong count.
bool parseTicketLine(const TicketFormat& format, const std::string& text, int lineNumber, TicketEntry& entry)
{
    const std::vector<std::string> words = ticketWords(text);
    if (words.empty())
        return false;
    const std::size_t wanted = static_cast<std::size_t>(format.savedNumbers());
    const std::string line = "Line " + std::to_string(lineNumber);
    if (words.size() != wanted)
        throw PelloraException(line + " holds " + std::to_string(words.size()) + " numbers.",
                               std::string("A ") + format.title + " game is " + format.describe() + ".");
    entry = TicketEntry();
    for (const std::string& word : words) {
        int value = 0;
        if (!isWholeNumber(word, value))
            throw PelloraException(line + " holds \"" + word + "\", which is not a number.",
                                   "Separate the numbers by blanks, commas or TABs.");
        entry.numbers.push_back(value);
    }
    // The Powerball is known only by standing last, so it must be taken off before
    // requireValidEntry sorts the numbers. "1 2 3 4 5 6 7 20" becomes seven numbers and Powerball
    // 20.
    if (format.hasPowerball()) {
        entry.powerball = entry.numbers.back();
        entry.numbers.pop_back();
    }
    try {
        requireValidEntry(format, entry);
    } catch (const PelloraException& error) {
        throw PelloraException(line + ": " + error.what(), error.detail());
    }
    return true;
}

// Only the address of the format is kept, so the format must outlive the tickets.
Tickets::Tickets(const TicketFormat& format) : m_format(&format)
{
    if (format.ordered || !format.divisions)
        throw PelloraException(std::string(format.title) + " tickets cannot be checked against stored draws.",
                               "No results of theirs are stored.");
    // One column more than the highest number, so that number n is simply column n. Without a
    // Powerball the second table stays empty and the loops over it do nothing.
    m_numberBits.resize(static_cast<std::size_t>(format.highestNumber) + 1);
    if (format.hasPowerball())
        m_powerballBits.resize(static_cast<std::size_t>(format.highestPowerball) + 1);
}

void Tickets::add(TicketEntry entry)
{
    requireValidEntry(*m_format, entry);
    if (isPlainGame(*m_format, entry)) {
        addPlain(entry.numbers.data(), entry.powerball);
        return;
    }
    // The mask is a single 64-bit word, so it relies on numbers below 64. It is built before the
    // entry is moved into the list.
    std::uint64_t bits = 0;
    for (int n : entry.numbers)
        bits |= std::uint64_t{1} << n;
    // The count before the increase is the new entry's index. Appending with a growing index keeps
    // m_specials sorted, as the binary search in specialFrom requires.
    m_specials.push_back({m_entryCount, std::move(entry), bits});
    ++m_entryCount;
}

// Formats are compared by address, not by content. Should a game fail its check, the games added
// before it stay.
void Tickets::addGames(const LottoGame& batch)
{
    if (&batch.format() != m_format)
        throw PelloraException(std::string("These are ") + batch.format().title + " games.",
                               std::string("The tickets are ") + m_format->title + " tickets.");
    reserveGames(batch.gameCount());
    const int perGame = m_format->numbersPerGame;
    for (int g = 0; g < batch.gameCount(); ++g) {
        TicketEntry entry;
        entry.numbers = batch.game(g);
        if (m_format->hasPowerball()) {
            // In a batch's game the Powerball follows the numbers, so it is read before the resize
            // cuts it off.
            entry.powerball = entry.numbers[static_cast<std::size_t>(perGame)];
            entry.numbers.resize(static_cast<std::size_t>(perGame));
        }
        // A batch has checked its games already; the check is kept for a
        // game that reached it some other way, since a number out of range
        // would reach past the bits.
        requireValidEntry(*m_format, entry);
        addPlain(entry.numbers.data(), entry.powerball);
    }
}

void Tickets::reserveGames(int games)
{
    // Rounded up to whole words: 100 games held and 30 more need (130 + 63) / 64 = 3 words.
    const std::size_t words = (static_cast<std::size_t>(m_plainCount) + static_cast<std::size_t>(games) + 63) / 64;
    for (std::size_t n = 1; n < m_numberBits.size(); ++n)
        m_numberBits[n].reserve(words);
    for (std::size_t p = 1; p < m_powerballBits.size(); ++p)
        m_powerballBits[p].reserve(words);
}

// Does no checking itself: `numbers` must point to numbersPerGame values already found valid.
void Tickets::addPlain(const int* numbers, int powerball)
{
    // Each 64th game opens a new zero word in every column, even those of numbers it does not
    // hold, so all columns keep the same length and can be read at the same word. Plain game 130
    // is bit 2 of word 2.
    if (m_plainCount % 64 == 0) {
        for (std::size_t n = 1; n < m_numberBits.size(); ++n)
            m_numberBits[n].push_back(0);
        for (std::size_t p = 1; p < m_powerballBits.size(); ++p)
            m_powerballBits[p].push_back(0);
    }
    const std::size_t word = static_cast<std::size_t>(m_plainCount) / 64;
    const std::uint64_t bit = std::uint64_t{1} << (m_plainCount % 64);
    for (int i = 0; i < m_format->numbersPerGame; ++i)
        m_numberBits[static_cast<std::size_t>(numbers[i])][word] |= bit;
    if (powerball != 0)
        m_powerballBits[static_cast<std::size_t>(powerball)][word] |= bit;

    // Once a System or PowerHit entry stands before a plain game, plain
    // games no longer share their entries' indexes.
    if (!m_specials.empty() && m_plainEntries.empty())
        for (int plain = 0; plain < m_plainCount; ++plain)
            m_plainEntries.push_back(plain);
    // Two plain games, a System and another plain game give the list 0, 1, 3. When a special entry
    // comes first there is nothing to fill in, the list is still empty, and the test of m_specials
    // is what starts it.
    if (!m_plainEntries.empty() || !m_specials.empty())
        m_plainEntries.push_back(m_entryCount);
    ++m_plainCount;
    ++m_entryCount;
}

namespace {

// The first special entry at or after entry `index`.
std::vector<Tickets::Special>::const_iterator specialFrom(const std::vector<Tickets::Special>& specials, int index)
{
    return std::lower_bound(specials.begin(), specials.end(), index,
                            [](const Tickets::Special& s, int i) { return s.index < i; });
}

}  // namespace

// The pointer leads into m_specials, so adding another special entry may invalidate it.
const TicketEntry* Tickets::specialEntry(int index) const
{
    const auto special = specialFrom(m_specials, index);
    return special != m_specials.end() && special->index == index ? &special->entry : nullptr;
}

// The index must be within 0..entryCount() - 1; it is not checked.
TicketEntry Tickets::entry(int index) const
{
    const auto special = specialFrom(m_specials, index);
    if (special != m_specials.end() && special->index == index)
        return special->entry;
    // The distance is the number of special entries before this one. With specials at 1 and 3,
    // entry 4 is plain game 4 - 2 = 2.
    const int plain = index - static_cast<int>(special - m_specials.begin());
    const std::size_t word = static_cast<std::size_t>(plain) / 64;
    const int bit = plain % 64;
    TicketEntry entry;
    // Going through the columns in ascending order gives the numbers already sorted.
    for (std::size_t n = 1; n < m_numberBits.size(); ++n)
        if ((m_numberBits[n][word] >> bit) & 1u)
            entry.numbers.push_back(static_cast<int>(n));
    for (std::size_t p = 1; p < m_powerballBits.size(); ++p)
        if ((m_powerballBits[p][word] >> bit) & 1u)
            entry.powerball = static_cast<int>(p);
    return entry;
}

long long Tickets::gamesPerDraw(int powerballs) const
{
    long long games = m_plainCount;
    for (const Special& special : m_specials)
        games += gamesOf(*m_format, special.entry, powerballs);
    return games;
}

// Counts capacity rather than size, since room reserved ahead is held too.
std::size_t Tickets::bytesHeld() const
{
    std::size_t bytes = sizeof *this;
    for (const auto& bits : m_numberBits)
        bytes += bits.capacity() * sizeof(std::uint64_t);
    for (const auto& bits : m_powerballBits)
        bytes += bits.capacity() * sizeof(std::uint64_t);
    bytes += m_plainEntries.capacity() * sizeof(int);
    for (const Special& special : m_specials)
        bytes += sizeof special + special.entry.numbers.capacity() * sizeof(int);
    return bytes;
}
