#pragma once

// The one check of plain games: which division every game of a batch wins in
// one draw. A tab's check, pellora-cli's check of a saved file against a
// stored draw and the check of tickets against many stored draws
// (history/TicketHistory.h) all come here, so they cannot disagree.
//
// The check runs on 64 games at a time: for each number of the draw, one
// word tells which of the 64 games hold it. The words of the winning
// numbers, and of the supplementaries (or the Powerball), are added bit by
// bit into counters, so the division of 64 games is found in a few dozen
// word operations. Tickets keep their games as such words already; a batch
// of games kept one after the other (LottoGame) makes them for the draw's
// numbers as it goes.
//
// Lotto Strike, whose order counts, goes by the longest run of the draw's
// numbers a game holds in draw order instead (findFlatWins).

#include "games/Bits.h"
#include "games/Catalogue.h"
#include "games/Tickets.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A draw as the check of plain games reads it: the winning numbers a game
// can hold, and the numbers that give it extra hits.
class PlainDraw {
public:
    // `winning`: the draw's winning numbers (only the first format.drawSize
    // count); `extra`: its supplementaries (bonus numbers), or its Powerball.
    // A 0 stands for a number not drawn and matches nothing. Where two
    // supplementaries are equal (only a typed draw can have them) the
    // format says whether a game number counts for each (EachMatch) or once.
    PlainDraw(const TicketFormat& format, const std::vector<int>& winning, const std::vector<int>& extra);

    // The winning numbers, each once.
    const std::vector<int>& winning() const { return m_winning; }
    // One entry per extra hit a game can score: the supplementaries, or the
    // Powerball.
    const std::vector<int>& extra() const { return m_extra; }
    bool powerball() const { return m_powerball; }

private:
    std::vector<int> m_winning;
    std::vector<int> m_extra;
    bool m_powerball = false;
};

// Games that won, by division: entry d - 1 holds the games (from 0) that won
// division d, in ascending order.
using WinsByDivision = std::vector<std::vector<int>>;

// Checks `count` games kept one after the other, format.savedNumbers() ints
// each (the Powerball last), against `draw` by `table`.
//
// Lotto Strike's games go by order instead, with the draw's winning numbers
// in the order drawn (`table` is unused, and may be null): a game wins
// Division 5 - r for the longest run of r draw numbers it holds in draw
// order, r from 1 to 4.
WinsByDivision findFlatWins(const TicketFormat& format, const int* games, int count, const PlainDraw& draw,
                            const DivisionTable* table);

namespace plain_check {

using Word = std::uint64_t;

// Calls f(0), f(1), ... f(N - 1) with compile-time indexes, so the loops of
// the check are laid out in full and its counters stay in registers.
template <class F, std::size_t... I>
inline void unrolled(F&& f, std::index_sequence<I...>)
{
    (f(std::integral_constant<int, static_cast<int>(I)>()), ...);
}
template <int N, class F>
inline void repeat(F&& f)
{
    unrolled(f, std::make_index_sequence<static_cast<std::size_t>(N)>());
}

constexpr int bitsFor(int most)
{
    int bits = 1;
    while ((1 << bits) <= most)
        ++bits;
    return bits;
}

// Adds one bit per game into a vertical counter: bit b of every game's count
// lives in counter[b].
template <int Bits>
inline void addBit(Word (&counter)[Bits], Word bit)
{
    repeat<Bits>([&](auto b) {
        const Word carry = counter[b] & bit;
        counter[b] ^= bit;
        bit = carry;
    });
}

// The games whose count equals `Value`.
template <int Value, int Bits>
inline Word countIs(const Word (&counter)[Bits])
{
    Word equal = ~Word{0};
    repeat<Bits>([&](auto b) { equal &= ((Value >> b) & 1) ? counter[b] : ~counter[b]; });
    return equal;
}

// The count of one game (bit `bit`) in a vertical counter.
template <int Bits>
inline int countOf(const Word (&counter)[Bits], int bit)
{
    int count = 0;
    repeat<Bits>([&](auto b) { count |= static_cast<int>((counter[b] >> bit) & 1u) << b; });
    return count;
}

// The check of one shape of draw: Balls winning numbers, Extras extra hits.
// `Games` hands over, for word w, the word of each of the draw's numbers
// (load<Balls, Extras>); `sink` hears of every win (win(game, division)),
// in ascending game order, and of the end of every word (wordDone()).
//
// For each count of winning numbers held, `paying` tells which counts of
// extra hits win a division with it; those choices are the same for every
// word of the draw, so their branches cost next to nothing. Only for the
// games that win is the division looked up, from their two counts.
template <int Balls, int Extras, class Games, class Sink>
void findWinsOfShape(const Games& games, const DivisionTable& table, Sink& sink)
{
    constexpr int heldBits = bitsFor(Balls);
    constexpr int extraBits = bitsFor(Extras);
    constexpr unsigned everyExtra = (1u << (Extras + 1)) - 1;
    unsigned paying[Balls + 1] = {};
    for (int held = 0; held <= Balls; ++held)
        for (int hits = 0; hits <= Extras; ++hits)
            if (table.division(held, hits) > 0)
                paying[held] |= 1u << hits;
    const std::uint8_t* byHits = table.byHits();
    const int words = games.words();
    const int tail = games.count() % 64;
    const Word lastWord = tail == 0 ? ~Word{0} : (Word{1} << tail) - 1;

    for (int w = 0; w < words; ++w) {
        Word winning[Balls];
        Word extra[Extras > 0 ? Extras : 1];
        games.template load<Balls, Extras>(w, winning, extra);
        Word held[heldBits] = {};
        repeat<Balls>([&](auto i) { addBit(held, winning[i]); });
        Word extraHits[extraBits] = {};
        repeat<Extras>([&](auto j) { addBit(extraHits, extra[j]); });
        Word extraIs[Extras + 1];
        repeat<Extras + 1>([&](auto hits) { extraIs[hits] = countIs<hits>(extraHits); });

        Word won = 0;
        repeat<Balls + 1>([&](auto h) {
            const unsigned pays = paying[h];
            if (pays == 0)
                return;
            Word wins = countIs<h>(held);
            if (pays != everyExtra) {
                Word withHits = 0;
                repeat<Extras + 1>([&](auto hits) {
                    if ((pays >> hits) & 1u)
                        withHits |= extraIs[hits];
                });
                wins &= withHits;
            }
            won |= wins;
        });
        if (w == words - 1)
            won &= lastWord;
        while (won) {
            const int bit = lowestBit(won);
            won &= won - 1;
            const int hits = countOf(held, bit) * (DivisionTable::mostExtra + 1) + countOf(extraHits, bit);
            sink.win(w * 64 + bit, byHits[hits]);
        }
        sink.wordDone();
    }
}

// Runs the check laid out for the draw's shape; any other shape runs the
// widest one, its missing numbers held by no game (`Games` hands over empty
// words for them).
template <class Games, class Sink>
void findWins(const Games& games, const DivisionTable& table, Sink& sink)
{
    switch (games.balls() * 4 + games.extras()) {
    case 6 * 4 + 2: return findWinsOfShape<6, 2>(games, table, sink);
    case 6 * 4 + 1: return findWinsOfShape<6, 1>(games, table, sink);
    case 7 * 4 + 1: return findWinsOfShape<7, 1>(games, table, sink);
    case 7 * 4 + 2: return findWinsOfShape<7, 2>(games, table, sink);
    case 7 * 4 + 3: return findWinsOfShape<7, 3>(games, table, sink);
    case 8 * 4 + 2: return findWinsOfShape<8, 2>(games, table, sink);
    default: break;
    }
    findWinsOfShape<DivisionTable::mostWinning, DivisionTable::mostExtra>(games, table, sink);
}

// The plain games of tickets, whose words are kept already; a number the
// draw lacks reads the empty words of `noGames`.
class TicketWords {
public:
    TicketWords(const Tickets& tickets, const PlainDraw& draw, std::vector<Word>& noGames);

    int count() const { return m_count; }
    int words() const { return m_words; }
    int balls() const { return m_balls; }
    int extras() const { return m_extras; }

    template <int Balls, int Extras>
    void load(int w, Word* winning, Word* extra) const
    {
        repeat<Balls>([&](auto i) { winning[i] = m_winning[i][w]; });
        repeat<Extras>([&](auto j) { extra[j] = m_extra[j][w]; });
    }

private:
    int m_count;
    int m_words;
    int m_balls;
    int m_extras;
    const Word* m_winning[DivisionTable::mostWinning];
    const Word* m_extra[DivisionTable::mostExtra];
};

}  // namespace plain_check

// Checks the plain games of `tickets` against `draw` by `table`, telling
// `sink` of every win as findWinsOfShape does. `noGames` holds the empty
// words read for the numbers a draw lacks; keep it between draws.
template <class Sink>
void findTicketWins(const Tickets& tickets, const PlainDraw& draw, const DivisionTable& table, Sink& sink,
                    std::vector<std::uint64_t>& noGames)
{
    const plain_check::TicketWords words(tickets, draw, noGames);
    plain_check::findWins(words, table, sink);
}
