#pragma once

#include "games/Catalogue.h"
#include "games/GameType.h"
#include "games/Money.h"
#include "games/PlainCheck.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class TextBuilder;

// The one random engine of the program: MT19937 seeded once during static
// initialisation, from the system's random source mixed with the clock,
// never again.
extern std::mt19937 randomEngine;

// The next lottery number 1..45 from randomEngine, each with equal chance:
// 1 + y / 95443717 for the engine's output y, skipping outputs that would
// give 46.
int drawLottoNumber();

// Draws numbers 1..highest from randomEngine the way drawLottoNumber draws
// 1..45 (for 45 it gives exactly the same numbers): the engine's output y
// gives 1 + y / bucket, bucket = (2^32 - 1) / highest, and outputs that would
// give more than highest are drawn again. The division is done as one
// multiplication, since a million games draw millions of numbers.
class NumberDrawer {
public:
    explicit NumberDrawer(int highest);
    int next() const
    {
        for (;;) {
            const std::uint32_t y = static_cast<std::uint32_t>(randomEngine());
            if (y < m_firstUnfair)
                return 1 + static_cast<int>(quotient(y));
        }
    }

private:
    std::uint32_t quotient(std::uint32_t y) const
    {
#if defined(__SIZEOF_INT128__)
        // Exact for every 32-bit y (Lemire, Kaser and Kurz, 2019).
        return static_cast<std::uint32_t>((static_cast<unsigned __int128>(m_magic) * y) >> 64);
#else
        return y / m_bucket;
#endif
    }

    std::uint32_t m_bucket;
    std::uint32_t m_firstUnfair;
    std::uint64_t m_magic;
};

// The game whose tag heads the saved-game file: TATTS, OZLOTTO, POWERBALL,
// LOTTOSTRIKE or SETFORLIFE; NO_GAME for any other first word, an empty file
// and the Monday/Wednesday tag (such games are saved as Tattslotto).
// Throws PelloraException("Could not open file") with the file name and the
// system's reason when the file cannot be opened or is no regular file.
GameType readGameType(const char* fileName);

// The format whose tag heads the saved-game file, today's formats included;
// null for any other first word. Throws as readGameType does.
const TicketFormat* readFormat(const char* fileName);

// One batch of games of one lottery, the draw they are checked against and,
// when known, the prize of each division.
//
// Games are kept flat, m_numbersPerGame ints per game one after the other, so
// that a million games are one allocation and the listing, the check and the
// file writer walk memory in order.
//
// Every batch has a ticket format (games/Catalogue.h), which gives its
// numbers per game, their range and the divisions of a draw typed by hand.
// A stored draw brings the division table of its era (useEra).
//
// Saved-game files: line 1 the format's tag, line 2 the number of games, then
// one line per game with its numbers separated by TAB; LF line ends. The
// reader accepts any white space between the values (CR LF included) but
// refuses a damaged file with PelloraException "This file is damaged." whose
// detail names the file and the damage: a missing, negative or non-numeric
// count, a count larger than the file can hold, a value that is not a number,
// games cut short, or a game holding a number outside its format's range or
// the same number twice (such a game would win wrongly). A refused file
// leaves nothing behind. Saving writes a temporary file beside the target and
// renames it over the target only once it is complete, so a failed save
// keeps the old file.
//
// Prizes: one amount per division, division 1 first. A win whose division
// lies beyond the end of the prize table, or whose prize is unknown (a
// negative amount), gets no "Prize" line and adds nothing to the total; the
// other wins of the report keep theirs.
class LottoGame {
public:
    LottoGame(const LottoGame&) = delete;
    LottoGame& operator=(const LottoGame&) = delete;

    virtual int saveToFile(const std::string& fileName);
    virtual int loadFromFile(const char* fileName);
    virtual int generate(int count);
    virtual std::string check();
    virtual int setDrawNumbers(std::vector<int> numbers);
    virtual ~LottoGame();
    virtual void addGame(std::vector<int> numbers);

    // Adds one game as the player typed it, in the format's order of
    // numbers (the Powerball last), validated as the game's own entry
    // validates it: addGame here.
    virtual void enterGame(const std::vector<int>& numbers);

    // The text of the games not listed yet ("Game  1\n" and the numbers,
    // per game), and marks them listed. The stream output operators write
    // exactly this text.
    virtual std::string listing();

    int setSupplementaries(int first, int second);
    // The draw's supplementary (bonus) numbers, as many as the format's
    // draws have (three for Oz Lotto from 2022), tested as the two above.
    int setSupplementaries(const std::vector<int>& numbers);
    void setPrizes(const std::vector<Cents>& prizes);
    int gameCount() const { return m_count; }

    // Hands over a whole draw: its winning numbers and its extra numbers (the
    // supplementaries, or the Powerball alone). Validates as the setters do.
    virtual void setDraw(const std::vector<int>& winning, const std::vector<int>& extra);

    // Checks the next draws by the division table of `era`, a draw of which
    // (`drawNumber` of `game`) is about to be handed over. Throws
    // PelloraException, changing nothing, when the batch's format was not
    // played in that era.
    void useEra(const ResultsGame& game, const DrawEra& era, int drawNumber);

    const TicketFormat& format() const { return *m_format; }

    // The numbers of game `index` (from 0) as they are saved: for Powerball
    // the six numbers, then the Powerball.
    std::vector<int> game(int index) const;
    int numbersPerGame() const { return m_numbersPerGame; }

protected:
    // How the report of a check is laid out; the lotteries differ in detail.
    struct ReportLayout {
        bool powerballForm = false;       // "Division : D" and a "Powerball :" line
        bool withPrizes = true;           // prize lines and total when prizes are known
        bool countLine = true;            // "You've won K games." for two or more wins
        bool singleWinLineEnd = true;     // a line end after "You've won a single game."
    };

    // Checks every game against `winning` and `extra` (the supplementaries,
    // or the Powerball) by the division table in force, or for Lotto Strike
    // by the order of the numbers, through the one check of plain games
    // (games/PlainCheck.h).
    WinsByDivision findWins(const std::vector<int>& winning, const std::vector<int>& extra) const;

    explicit LottoGame(const TicketFormat& format);

    const int* gameAt(int index) const { return m_games.data() + static_cast<std::size_t>(index) * m_numbersPerGame; }

    // Fills the table with `count` fresh games; each number drawn again while
    // it repeats an earlier one of its game, the game sorted unless the
    // format's order counts.
    void generateGames(int count);

    // Draws `count` different numbers into `game`, each drawn again while it
    // repeats an earlier one; ascending if `sorted`, else in the order drawn.
    static void drawGame(const NumberDrawer& drawer, int* game, int count, bool sorted);

    // Appends a game of exactly m_numbersPerGame numbers.
    void appendGame(const int* numbers);

    // The saved-game writer with the given tag; `openFailure` is the message
    // when the file cannot be created.
    void writeGamesFile(const std::string& fileName, const std::string& tag,
                        const char* openFailure) const;

    // Lists the games from m_printed on with the numbers separated by TAB,
    // and a TAB after the last number too when `tabAfterLast`.
    std::string listGames(bool tabAfterLast);

    std::string buildReport(const WinsByDivision& wins, const ReportLayout& layout) const;

    // findWins of the first m_drawSize draw numbers and as many
    // supplementaries as the format's draws have.
    WinsByDivision findWins() const;

    // The draw as checked: the winning numbers, then as many supplementaries
    // as the format's draws have.
    std::vector<int> drawWithSupplementaries() const;
    // The draw's supplementaries (bonus numbers), as many as the format's
    // draws have.
    std::vector<int> supplementaries() const;

    // Refuses a draw before any game is looked at: first any 0 (when
    // `zeroMessage` is given; detail " "), then any number above the
    // format's highest.
    void refuseBadDraw(const int* draw, std::size_t count, const char* zeroMessage,
                       const char* tooHighMessage, const std::string& tooHighDetail) const;

    // Refuses a supplementary number above the format's highest, 0 or below.
    void refuseSupplementary(int number) const;

    // The highest number of the format, as the messages write it.
    std::string highest() const { return std::to_string(m_format->highestNumber); }

    // The divisions a check pays now: the format's own until a stored
    // draw's era is given.
    const DivisionTable& divisions() const { return *m_divisions; }

    // The draw's winning numbers, entries beyond m_drawNumbers read as 0.
    int drawNumber(int index) const;

    bool m_populated = false;
    int m_count = 0;
    int m_printed = 0;
    int m_supplementary1 = 0;
    int m_supplementary2 = 0;
    int m_supplementary3 = 0;  // a third, for the draws that have one
    int m_numbersPerGame = 0;
    std::vector<int> m_games;
    std::vector<int> m_drawNumbers;
    std::vector<Cents> m_prizes;
    bool m_havePrizes = false;
    int m_drawSize = 0;  // how many winning numbers a draw of this lottery has
    const TicketFormat* m_format;
    const DivisionTable* m_divisions;
    bool m_storedDraw = false;  // the draw comes from stored results (useEra)
};
