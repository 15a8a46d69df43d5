#pragma once

// The tickets a player holds for one format: plain games, System entries and
// PowerHit entries, in the order they were entered. A System N entry stands
// for every game its N numbers make; a PowerHit entry plays its numbers with
// every Powerball of the draw; the two combine. Wins of such entries are
// counted from how many winning numbers and supplementaries they hold, never
// by making their games (history/TicketHistory.h).
//
// Plain games are kept the way a check against many draws reads them: for
// each number, one bit per game telling whether the game holds it (and the
// same for each Powerball). A million games take about 46 bits each.

#include "games/Catalogue.h"

#include <cstdint>
#include <string>
#include <vector>

class LottoGame;

// One entry of a ticket: a plain game when it holds the format's numbers per
// game and plays one Powerball (or none), otherwise a System or PowerHit
// entry.
struct TicketEntry {
    std::vector<int> numbers;  // the numbers chosen, ascending
    int powerball = 0;         // the Powerball chosen; 0 for PowerHit and formats without one
    bool powerHit = false;     // played with every Powerball of the draw

    bool operator==(const TicketEntry& other) const
    {
        return numbers == other.numbers && powerball == other.powerball && powerHit == other.powerHit;
    }
};

// The number of ways to choose k of n things; 0 when k is outside 0..n.
long long choose(int n, int k);

// Whether `entry` is a plain game of `format`.
bool isPlainGame(const TicketFormat& format, const TicketEntry& entry);

// The size of the System an entry is, 0 for an entry of the format's own
// number of numbers (a plain game, or PowerHit alone).
int systemSize(const TicketFormat& format, const TicketEntry& entry);

// The games an entry stands for in a draw with `powerballs` Powerballs:
// C(N, k) for N numbers chosen and k per game, times `powerballs` with
// PowerHit.
long long gamesOf(const TicketFormat& format, const TicketEntry& entry, int powerballs);

// "System 10", "PowerHit", "System 8 PowerHit", or "" for a plain game.
std::string entryKind(const TicketFormat& format, const TicketEntry& entry);

// The entry as a person reads it: "System 7: 3 11 19 27 38 44 45",
// "1 2 3 4 5 6 7, Powerball 20", "PowerHit: 2 4 6 8 10 12 14".
std::string describeEntry(const TicketFormat& format, const TicketEntry& entry);

// Sorts the numbers and throws PelloraException when the entry is not one
// `format` can be played with: the wrong count of numbers for a game, a
// System or PowerHit, a number outside the format's range or chosen twice, a
// Powerball missing, out of range, or given with PowerHit.
void requireValidEntry(const TicketFormat& format, TicketEntry& entry);

// The words of a typed or pasted line of tickets: what stands between
// blanks, commas, TABs and CRs.
std::vector<std::string> ticketWords(const std::string& line);

// A plain typed line of one game, line number `lineNumber` of the text: the
// numbers separated by blanks, commas or TABs, a Powerball format's Powerball
// last. False for a line without numbers, else `entry` holds its game.
// Throws PelloraException naming the line for one that is not a game of
// `format`. (readTicketText in games/TicketText reads whole texts, entries
// of every kind.)
bool parseTicketLine(const TicketFormat& format, const std::string& line, int lineNumber, TicketEntry& entry);

class Tickets {
public:
    // Throws PelloraException for a format whose tickets cannot be checked
    // against stored draws (Lotto Strike, whose order counts).
    explicit Tickets(const TicketFormat& format);

    const TicketFormat& format() const { return *m_format; }

    // Adds an entry after the others; throws as requireValidEntry does.
    void add(TicketEntry entry);
    // Adds every game of a batch of the same format as plain games.
    void addGames(const LottoGame& batch);
    // Makes room for `games` more plain games at once.
    void reserveGames(int games);

    int entryCount() const { return m_entryCount; }
    // Entry `index`, from 0.
    TicketEntry entry(int index) const;
    // Whether some entry is a System or PowerHit entry.
    bool hasSpecialEntries() const { return !m_specials.empty(); }
    // The games all entries stand for in a draw with `powerballs` Powerballs.
    long long gamesPerDraw(int powerballs) const;

    // For the check: the plain games, as bits.
    int plainCount() const { return m_plainCount; }
    int plainWords() const { return static_cast<int>((static_cast<unsigned>(m_plainCount) + 63) / 64); }
    // Bit g of word w tells whether plain game 64 w + g holds `number`
    // (1..highest), or plays `powerball` (1..highest Powerball).
    const std::uint64_t* numberBits(int number) const { return m_numberBits[static_cast<std::size_t>(number)].data(); }
    const std::uint64_t* powerballBits(int powerball) const
    {
        return m_powerballBits[static_cast<std::size_t>(powerball)].data();
    }
    // The entry index of plain game `plain`.
    int plainEntry(int plain) const
    {
        return m_plainEntries.empty() ? plain : m_plainEntries[static_cast<std::size_t>(plain)];
    }

    // A System or PowerHit entry with its numbers as bits (bit n for number n).
    struct Special {
        int index;  // its entry index
        TicketEntry entry;
        std::uint64_t numbers;
    };
    const std::vector<Special>& specials() const { return m_specials; }
    // Entry `index` when it is a System or PowerHit entry, else null.
    const TicketEntry* specialEntry(int index) const;

    // Bytes held by the tickets, for the memory figures of the benchmark.
    std::size_t bytesHeld() const;

private:
    void addPlain(const int* numbers, int powerball);

    const TicketFormat* m_format;
    int m_entryCount = 0;
    int m_plainCount = 0;
    std::vector<std::vector<std::uint64_t>> m_numberBits;     // by number; entry 0 unused
    std::vector<std::vector<std::uint64_t>> m_powerballBits;  // by Powerball; entry 0 unused
    std::vector<int> m_plainEntries;  // empty while plain game i is entry i
    std::vector<Special> m_specials;  // in entry order
};
