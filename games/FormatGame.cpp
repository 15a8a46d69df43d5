/*
 * Plays the games of a format by passing fields of its catalogue row to the shared steps of
 * LottoGame, so no lottery is named here. Checking refuses a bad draw before it looks for wins.
 * Typed games part ways by whether their order counts, and the ordered ones are validated here
 * before they are appended.
 */
#include "games/FormatGame.h"

#include "base/PelloraException.h"

FormatGame::FormatGame(const TicketFormat& format) : LottoGame(format) {}

int FormatGame::saveToFile(const std::string& fileName)
{
    writeGamesFile(fileName, format().tag, format().wording.saveFailure);
    return 0;
}

int FormatGame::generate(int count)
{
    generateGames(count);
    return 0;
}

std::string FormatGame::listing()
{
    return listGames(format().wording.tabAfterListedNumbers);
}

std::string FormatGame::check()
{
    const GameWording& wording = format().wording;
    const std::vector<int> draw = drawWithSupplementaries();
    refuseBadDraw(draw.data(), draw.size(), wording.zeroInDraw,
                  "You have entered a number greater than the maximum possible.",
                  wording.tooHighNamesRange ? "Results should only go up to " + highest() + "." : " ");
    ReportLayout layout;
    layout.withPrizes = wording.reportsPrizes;
    layout.singleWinLineEnd = wording.lineEndAfterSingleWin;
    return buildReport(findWins(), layout);
}

void FormatGame::enterGame(const std::vector<int>& numbers)
{
    if (format().ordered)
        addOrderedGame(numbers);
    else
        addGame(numbers);
}

void FormatGame::addOrderedGame(std::vector<int> numbers)
{
    const std::size_t wanted = static_cast<std::size_t>(m_numbersPerGame);
    // Missing numbers are empty fields, which arrive as zero.
    if (numbers.size() < wanted)
        numbers.resize(wanted, 0);
    // A short game has just been padded, so {5, 12, 30} has become {5, 12, 30, 0} and is refused
    // here, as is a full game with a 0 in it.
    for (int number : numbers)
        if (number == 0)
            throw PelloraException("Not enough numbers entered", " ");
    for (int number : numbers)
        if (number > format().highestNumber)
            throw PelloraException("Can not have a number greater than " + highest(), " ");
    for (int number : numbers)
        if (number < 0)
            throw PelloraException("Can not have a negative number", "You chose " + std::to_string(number));
    // Comes after the range tests, so five numbers with a 50 among them are refused for the 50.
    // Past this point the size is exactly `wanted`, and the loops below compare every pair.
    if (numbers.size() > wanted)
        throw PelloraException("Too many numbers entered", "A game holds " + std::to_string(wanted) + " numbers.");
    for (std::size_t i = 0; i < wanted; ++i)
        for (std::size_t j = i + 1; j < wanted; ++j)
            if (numbers[i] == numbers[j])
                throw PelloraException("Can not have duplicate numbers", "You chose " + std::to_string(numbers[i]));
    appendGame(numbers.data());
}
