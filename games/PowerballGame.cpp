/*
 * Keeps a batch of Powerball games, filled from a file, at random or by entry, and checks it
 * against one draw. Each game is a run of picks() numbers with the Powerball in the slot after
 * them, and generation, entry and listing all step through that layout. The overloads taking
 * separate numbers pass them on to the vector overloads, which refuse bad input by throwing
 * PelloraException. A draw has to be set before check(). listing() moves m_printed forward, so the
 * next call starts at the games past that mark.
 */
#include "games/PowerballGame.h"

#include "base/PelloraException.h"
#include "games/LargeMemory.h"
#include "games/TextBuilder.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::string chose(int number)
{
    return "You chose " + std::to_string(number);
}

// The numbers of a game or draw as given; missing ones are empty fields,
// which count as zero.
std::vector<int> padded(std::vector<int> numbers, int wanted)
{
    if (numbers.size() < static_cast<std::size_t>(wanted))
        numbers.resize(static_cast<std::size_t>(wanted), 0);
    if (numbers.size() > static_cast<std::size_t>(wanted))
        throw PelloraException("Too many numbers entered", "A game holds " + std::to_string(wanted) + " numbers.");
    return numbers;
}

}  // namespace

powerballGame::powerballGame() : powerballGame(ticketFormat(Format::Powerball)) {}

powerballGame::powerballGame(const TicketFormat& format) : LottoGame(format) {}

powerballGame::powerballGame(const char* fileName) : powerballGame()
{
    loadFromFile(fileName);
}

powerballGame::powerballGame(int count, bool ensurePowerball) : powerballGame()
{
    // A count of zero leaves an empty batch; a negative one goes on to be refused by
    // generatePowerballGames.
    if (count != 0)
        generatePowerballGames(count, ensurePowerball);
}

int powerballGame::saveToFile(const std::string& fileName)
{
    writeGamesFile(fileName, format().tag, "Could not open file");
    return 0;
}

// Fills the barrel with 1 to highestPowerball and shuffles it in place. The format's highest
// Powerball must fit the 45 slots of m_barrel.
void powerballGame::refillBarrel()
{
    const int powerballs = format().highestPowerball;
    for (int k = 0; k < powerballs; ++k)
        m_barrel[k] = k + 1;
    // Slot i swaps with a random slot from 0 to i, itself included, so the values only change
    // places and each still occurs once. Slot 0 is skipped because it could only swap with itself.
    for (int i = 1; i < powerballs; ++i)
        std::swap(m_barrel[i], m_barrel[std::rand() % (i + 1)]);
    m_barrelLeft = powerballs;
}

int powerballGame::generatePowerballGames(int count, bool ensurePowerball)
{
    if (count < 0)
        throw PelloraException("Can't do more than a million or so games", " ");
    // A fresh barrel lets the first run of this batch start whole instead of with what an earlier
    // batch left over.
    refillBarrel();
    const int perGame = m_numbersPerGame;
    const int numbers = picks();
    std::vector<int> games;
    // The new games get a vector of their own and are swapped in afterwards, so a failed
    // allocation leaves the old batch and its count as they were. The cast comes before the
    // product so that it isn't computed as an int.
    resizeFresh(games, static_cast<std::size_t>(count) * perGame);
    m_games.swap(games);
    m_count = count;
    m_populated = true;
    const NumberDrawer numberDrawer(format().highestNumber);
    const NumberDrawer powerballDrawer(format().highestPowerball);
    int* game = m_games.data();
    for (int g = 0; g < count; ++g, game += perGame) {
        drawGame(numberDrawer, game, numbers, true);
        if (ensurePowerball) {
            // The barrel is emptied from its top end. With 45 Powerballs, 100 games use two full
            // barrels and ten balls of a third, so each Powerball comes up two or three times.
            if (m_barrelLeft == 0)
                refillBarrel();
            game[numbers] = m_barrel[--m_barrelLeft];
        } else {
            game[numbers] = powerballDrawer.next();
        }
    }
    return 0;
}

int powerballGame::setPowerballDraw(int n1, int n2, int n3, int n4, int n5, int n6, int powerball)
{
    // In a format of seven numbers these six are padded with a zero, which the vector overload
    // then refuses.
    return setPowerballDraw(std::vector<int>{n1, n2, n3, n4, n5, n6}, powerball);
}

int powerballGame::setPowerballDraw(const std::vector<int>& numbers, int powerball)
{
    // A short draw is padded with zeros and so ends in the zero refusal below; a long one throws
    // in padded() before m_drawNumbers changes.
    m_drawNumbers = padded(numbers, picks());
    for (int number : m_drawNumbers) {
        if (number > format().highestNumber)
            throw PelloraException("Can not have a lotto number greater than " + highest(), chose(number));
        if (number == 0)
            throw PelloraException("Can not have a lottery number of zero", " ");
        // A negative number can never be matched, which would hide wins.
        if (number < 0)
            throw PelloraException("Can not have a negative lottery number", chose(number));
    }
    m_drawPowerball = powerball;
    if (powerball > format().highestPowerball)
        throw PelloraException("Powerball cannot be greater than " + std::to_string(format().highestPowerball),
                               chose(powerball));
    if (powerball == 0)
        throw PelloraException("Cannot have a powerball number of zero", " ");
    if (powerball < 0)
        throw PelloraException("Cannot have a negative powerball number", chose(powerball));
    // Compares each pair once, 15 pairs for six numbers. The Powerball stays out of it, being
    // drawn from its own range.
    for (std::size_t i = 0; i < m_drawNumbers.size(); ++i)
        for (std::size_t j = i + 1; j < m_drawNumbers.size(); ++j)
            if (m_drawNumbers[i] == m_drawNumbers[j])
                throw PelloraException("Can not have duplicate draw numbers", chose(m_drawNumbers[i]));
    return 0;
}

void powerballGame::setDraw(const std::vector<int>& winning, const std::vector<int>& extra)
{
    if (extra.size() > 1)
        throw PelloraException("A Powerball draw has one Powerball", " ");
    // Without an extra number the Powerball becomes 0, which setPowerballDraw refuses once the
    // winning numbers have passed.
    setPowerballDraw(winning, extra.empty() ? 0 : extra[0]);
}

void powerballGame::enterGame(const std::vector<int>& numbers)
{
    // Splits the values after the first picks() of them; the minimum keeps the iterator from
    // passing the end. With six numbers per game, seven values give six numbers and a Powerball,
    // eight are refused here, and five leave the Powerball at 0, which addPowerballGame refuses as
    // not enough numbers.
    const auto picked = numbers.begin() + std::min<std::ptrdiff_t>(picks(), static_cast<std::ptrdiff_t>(numbers.size()));
    const int powerball = picked == numbers.end() ? 0 : *picked;
    if (picked != numbers.end() && picked + 1 != numbers.end())
        throw PelloraException("Too many numbers entered",
                               "A game holds " + std::to_string(picks()) + " numbers and a Powerball.");
    addPowerballGame(std::vector<int>(numbers.begin(), picked), powerball);
}

void powerballGame::addPowerballGame(int n1, int n2, int n3, int n4, int n5, int n6, int powerball)
{
    addPowerballGame(std::vector<int>{n1, n2, n3, n4, n5, n6}, powerball);
}

// Appending is the last step, so a refused game leaves the batch untouched.
void powerballGame::addPowerballGame(std::vector<int> numbers, int powerball)
{
    numbers = padded(std::move(numbers), picks());
    // The Powerball joins the numbers so that the zero and negative checks cover it too. The upper
    // limit is tested apart, since its range may differ.
    numbers.push_back(powerball);
    for (int number : numbers)
        if (number == 0)
            throw PelloraException("Not enough numbers entered", " ");
    for (int i = 0; i < picks(); ++i)
        if (numbers[i] > format().highestNumber)
            throw PelloraException("Can not have a number greater than " + highest(), " ");
    // Where numbers and Powerballs share one range (the classic game) the
    // Powerball is refused in the same words as a number.
    if (powerball > format().highestPowerball)
        throw PelloraException(format().highestPowerball == format().highestNumber
                                   ? "Can not have a number greater than " + highest()
                                   : "Can not have a Powerball greater than " +
                                         std::to_string(format().highestPowerball),
                               " ");
    for (int number : numbers)
        if (number < 0)
            throw PelloraException("Can not have a negative number", chose(number));
    // Sorting stops before the last slot, which must keep the Powerball, and brings equal numbers
    // side by side for adjacent_find: 9 3 9 1 20 5 becomes 1 3 5 9 9 20, and the 9 is reported.
    std::sort(numbers.begin(), numbers.begin() + picks());
    const auto duplicate = std::adjacent_find(numbers.begin(), numbers.begin() + picks());
    if (duplicate != numbers.begin() + picks())
        throw PelloraException("Can not have duplicate numbers", chose(*duplicate));
    appendGame(numbers.data());
}

std::string powerballGame::check()
{
    const int numbers = picks();
    std::vector<int> draw;
    for (int i = 0; i < numbers; ++i)
        draw.push_back(drawNumber(i));
    // The Powerball rides along for the shared test of the draw and is taken off again before
    // findWins, which gets it as a separate argument.
    draw.push_back(m_drawPowerball);
    const char* const tooHigh = "Cannot have a ball higher than the maximum allowed";
    refuseBadDraw(draw.data(), draw.size(), "Can't have zero as a number.", tooHigh, " ");
    // Needs a test of its own where Powerballs stop lower than the numbers, as with 20 against 35.
    if (m_drawPowerball > format().highestPowerball)
        throw PelloraException(tooHigh, " ");
    draw.pop_back();
    const WinsByDivision wins = findWins(draw, {m_drawPowerball});
    ReportLayout layout;
    layout.powerballForm = true;
    layout.countLine = false;
    return buildReport(wins, layout);
}

std::string powerballGame::listing()
{
    // A smaller batch may have replaced the one already listed. Without this cut the difference
    // below would be negative and turn into a huge size.
    if (m_printed > m_count)
        m_printed = m_count;
    const int numbers = picks();
    const std::size_t games = static_cast<std::size_t>(m_count - m_printed);
    const std::size_t countDigits = countChars(static_cast<unsigned long long>(m_count));
    // The longest one game can get: heading 6, position 20, line end 1, each stored value 11 plus
    // a separator, "Powerball : " 12, two line ends. Seven stored values make 125.
    const std::size_t mostPerGame = 6 + 20 + 1 + static_cast<std::size_t>(m_numbersPerGame) * (maxIntChars + 1) + 12 + 2;
    // Reserves the likely size, with two digits and a separator per number: 48 chars a game for a
    // million games of six numbers. The extra mostPerGame is there because room() is asked for the
    // longest case even for the last game.
    TextBuilder text(games * (6 + countDigits + 1 + static_cast<std::size_t>(numbers) * 3 + 12 + 2 + 2) +
                     mostPerGame);
    const int* game = gameAt(m_printed);
    for (int g = m_printed; g < m_count; ++g) {
        char* out = text.room(mostPerGame);
        out = writeText(out, "Game  ");
        out = writeCount(out, static_cast<unsigned long long>(g) + 1);
        *out++ = '\n';
        for (int i = 0; i < numbers; ++i) {
            out = writeInt(out, *game++);
            *out++ = i + 1 < numbers ? '\t' : '\n';
        }
        out = writeText(out, "Powerball : ");
        out = writeInt(out, *game++);
        out = writeText(out, "\n\n");
        text.commit(out);
    }
    // Moved only after the loop, so an exception while building leaves these games still to be
    // listed.
    m_printed = m_count;
    return text.take();
}

std::ostream& operator<<(std::ostream& out, powerballGame& games)
{
    const std::string text = games.listing();
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
