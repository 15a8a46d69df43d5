#include "games/PlainCheck.h"

#include <algorithm>

namespace {

using plain_check::Word;

// A number a game can hold, as a bit of a 64-bit word; 0 and what lies
// outside a word match no game.
bool holdable(int number)
{
    return number >= 1 && number < 64;
}

// The games of a batch kept one after the other, their words made for the
// draw's numbers 64 games at a time as the check asks for them. A word of a
// number the draw lacks reads the bit of 0, which no game holds.
class FlatWords {
public:
    FlatWords(const TicketFormat& format, const int* games, int count, const PlainDraw& draw)
        : m_games(games),
          m_count(count),
          m_savedNumbers(format.savedNumbers()),
          m_picks(format.numbersPerGame),
          m_balls(static_cast<int>(draw.winning().size())),
          m_extras(static_cast<int>(draw.extra().size())),
          m_powerball(draw.powerball() ? (draw.extra().empty() ? -1 : draw.extra()[0]) : 0)
    {
        std::copy(draw.winning().begin(), draw.winning().end(), m_winning);
        if (!draw.powerball())
            std::copy(draw.extra().begin(), draw.extra().end(), m_extra);
    }

    int count() const { return m_count; }
    int words() const { return (m_count + 63) / 64; }
    int balls() const { return m_balls; }
    int extras() const { return m_extras; }

    template <int Balls, int Extras>
    void load(int w, Word* winning, Word* extra) const
    {
        if (m_powerball != 0)
            loadWords<Balls, Extras, true>(w, winning, extra);
        else
            loadWords<Balls, Extras, false>(w, winning, extra);
    }

private:
    // The numbers of each game as bits, then one bit per game in the word of
    // each of the draw's numbers; with a Powerball the first extra word
    // tells which games play the draw's.
    template <int Balls, int Extras, bool Powerball>
    void loadWords(int w, Word* winning, Word* extra) const
    {
        using plain_check::repeat;
        Word won[Balls] = {};
        Word hits[Extras > 0 ? Extras : 1] = {};
        const int first = w * 64;
        const int games = std::min(64, m_count - first);
        const int* game = m_games + static_cast<std::size_t>(first) * m_savedNumbers;
        for (int b = 0; b < games; ++b, game += m_savedNumbers) {
            Word numbers = 0;
            for (int i = 0; i < m_picks; ++i)
                numbers |= Word{1} << (game[i] & 63);
            repeat<Balls>([&](auto i) { won[i] |= ((numbers >> m_winning[i]) & 1u) << b; });
            repeat<Extras>([&](auto j) {
                if (Powerball && j == 0)
                    hits[j] |= Word{game[m_picks] == m_powerball} << b;
                else
                    hits[j] |= ((numbers >> m_extra[j]) & 1u) << b;
            });
        }
        repeat<Balls>([&](auto i) { winning[i] = won[i]; });
        repeat<Extras>([&](auto j) { extra[j] = hits[j]; });
    }

    const int* m_games;
    int m_count;
    int m_savedNumbers;
    int m_picks;
    int m_balls;
    int m_extras;
    int m_powerball;  // the draw's Powerball; 0 without one, -1 when it was not given
    int m_winning[DivisionTable::mostWinning] = {};
    int m_extra[DivisionTable::mostExtra] = {};
};

// Hears of the wins of a batch, by division.
struct ByDivision {
    WinsByDivision& wins;
    void win(int game, int division) { wins[static_cast<std::size_t>(division - 1)].push_back(game); }
    void wordDone() {}
};

constexpr int strikeNumbers = 4;

// The longest run of draw numbers that the game holds in draw order.
int longestRun(const int* game, const int* draw)
{
    int longest = 0;
    for (int j = 0; j < strikeNumbers; ++j) {
        int p = 0;
        while (p < strikeNumbers && game[p] != draw[j])
            ++p;
        int run = 0;
        while (p + run < strikeNumbers && j + run < strikeNumbers && game[p + run] == draw[j + run])
            ++run;
        if (run > longest)
            longest = run;
    }
    return longest;
}

// The Lotto Strike check of findFlatWins; `draw` holds the four numbers in
// the order drawn.
WinsByDivision findOrderedWins(const int* games, int count, const int* draw)
{
    Word drawn = 0;
    for (int i = 0; i < strikeNumbers; ++i)
        if (holdable(draw[i]))
            drawn |= Word{1} << draw[i];
    WinsByDivision wins(strikeNumbers);
    const int* game = games;
    for (int g = 0; g < count; ++g, game += strikeNumbers) {
        // Most games hold no draw number at all; the bit test settles those.
        Word numbers = 0;
        for (int i = 0; i < strikeNumbers; ++i)
            numbers |= Word{1} << (game[i] & 63);
        if ((numbers & drawn) == 0)
            continue;
        wins[static_cast<std::size_t>(strikeNumbers - longestRun(game, draw))].push_back(g);
    }
    return wins;
}

}  // namespace

PlainDraw::PlainDraw(const TicketFormat& format, const std::vector<int>& winning, const std::vector<int>& extra)
    : m_powerball(format.hasPowerball())
{
    const std::size_t drawn = std::min(winning.size(), static_cast<std::size_t>(format.drawSize));
    for (std::size_t i = 0; i < drawn; ++i) {
        const int n = winning[i];
        if (holdable(n) && std::find(m_winning.begin(), m_winning.end(), n) == m_winning.end() &&
            m_winning.size() < DivisionTable::mostWinning)
            m_winning.push_back(n);
    }
    const std::size_t extras = m_powerball ? std::min<std::size_t>(extra.size(), 1) : extra.size();
    const bool eachMatch = format.hits == SupplementaryHits::EachMatch;
    for (std::size_t i = 0; i < extras; ++i) {
        const int n = extra[i];
        const bool counted = std::find(m_extra.begin(), m_extra.end(), n) != m_extra.end();
        if (holdable(n) && (eachMatch || !counted) && m_extra.size() < DivisionTable::mostExtra)
            m_extra.push_back(n);
    }
}

namespace plain_check {

TicketWords::TicketWords(const Tickets& tickets, const PlainDraw& draw, std::vector<Word>& noGames)
    : m_count(tickets.plainCount()),
      m_words(tickets.plainWords()),
      m_balls(static_cast<int>(draw.winning().size())),
      m_extras(static_cast<int>(draw.extra().size()))
{
    // Kept zero and reused from draw to draw; grown only for more games.
    if (noGames.size() < static_cast<std::size_t>(m_words))
        noGames.assign(static_cast<std::size_t>(m_words), 0);
    const Word* none = noGames.data();
    std::fill(std::begin(m_winning), std::end(m_winning), none);
    std::fill(std::begin(m_extra), std::end(m_extra), none);
    for (int i = 0; i < m_balls; ++i)
        m_winning[i] = tickets.numberBits(draw.winning()[static_cast<std::size_t>(i)]);
    for (int j = 0; j < m_extras; ++j) {
        const int n = draw.extra()[static_cast<std::size_t>(j)];
        m_extra[j] = draw.powerball() ? tickets.powerballBits(n) : tickets.numberBits(n);
    }
}

}  // namespace plain_check

WinsByDivision findFlatWins(const TicketFormat& format, const int* games, int count, const PlainDraw& draw,
                            const DivisionTable* table)
{
    if (format.ordered) {
        int inOrder[strikeNumbers] = {};
        std::copy_n(draw.winning().begin(), std::min<std::size_t>(draw.winning().size(), strikeNumbers), inOrder);
        return findOrderedWins(games, count, inOrder);
    }
    WinsByDivision wins(static_cast<std::size_t>(table->divisions()));
    ByDivision sink{wins};
    plain_check::findWins(FlatWords(format, games, count, draw), *table, sink);
    return wins;
}
