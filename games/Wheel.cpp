#include "games/Wheel.h"

#include "base/PelloraException.h"
#include "games/Bits.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// ---- counting ---------------------------------------------------------------

// C(n, k) for n up to the most numbers a wheel is made from.
class Binomials {
public:
    Binomials()
    {
        for (int n = 0; n <= size; ++n) {
            m_table[n][0] = 1;
            for (int k = 1; k <= n; ++k)
                m_table[n][k] = m_table[n - 1][k - 1] + (k <= n - 1 ? m_table[n - 1][k] : 0);
        }
    }
    std::uint32_t operator()(int n, int k) const
    {
        return n < 0 || k < 0 || k > n ? 0u : static_cast<std::uint32_t>(m_table[n][k]);
    }

private:
    static constexpr int size = mostWheelNumbers + 1;
    unsigned long long m_table[size + 1][size + 1]{};
};

const Binomials& binomial()
{
    static const Binomials table;
    return table;
}

// The set of `size` members at `rank`.
std::uint32_t unrank(std::uint32_t rank, int size, int range)
{
    const Binomials& c = binomial();
    std::uint32_t set = 0;
    int position = range - 1;
    for (int i = size; i >= 1; --i) {
        while (c(position, i) > rank)
            --position;
        set |= 1u << position;
        rank -= c(position, i);
        --position;
    }
    return set;
}

// Every subset of `size` members of `set`, into `out`.
void collectSubsets(std::uint32_t set, int size, std::vector<std::uint32_t>& out)
{
    out.clear();
    int members[32];
    int count = 0;
    for (std::uint32_t rest = set; rest; rest &= rest - 1)
        members[count++] = lowestBit(rest);
    if (size > count)
        return;
    if (size == 0) {
        out.push_back(0);
        return;
    }
    int index[32];
    for (int i = 0; i < size; ++i)
        index[i] = i;
    while (true) {
        std::uint32_t subset = 0;
        for (int i = 0; i < size; ++i)
            subset |= 1u << members[index[i]];
        out.push_back(subset);
        int i = size - 1;
        while (i >= 0 && index[i] == count - size + i)
            --i;
        if (i < 0)
            return;
        ++index[i];
        for (int j = i + 1; j < size; ++j)
            index[j] = index[j - 1] + 1;
    }
}

// The members of a set of positions, counted without the processor's own
// instruction, which a portable build may not use.
inline int membersOf(std::uint32_t set)
{
    set = set - ((set >> 1) & 0x55555555u);
    set = (set & 0x33333333u) + ((set >> 2) & 0x33333333u);
    set = (set + (set >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((set * 0x01010101u) >> 24);
}

// ---- the search's random numbers ---------------------------------------------

// xoshiro256**, seeded through splitmix64: the same sequence from a seed on
// every platform and library, which the standard distributions do not
// promise.
class Random {
public:
    explicit Random(std::uint64_t seed)
    {
        for (std::uint64_t& word : m_state) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }
    std::uint64_t next()
    {
        const std::uint64_t result = rotate(m_state[1] * 5, 7) * 9;
        const std::uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotate(m_state[3], 45);
        return result;
    }
    // 0 .. bound - 1, by multiplying rather than dividing; the slight bias is
    // of no matter here.
    std::uint32_t below(std::uint32_t bound) { return static_cast<std::uint32_t>(((next() >> 32) * bound) >> 32); }
    // 0 <= x < 1.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // One member of a non-empty set, chosen evenly.
    std::uint32_t memberOf(std::uint32_t set)
    {
        for (std::uint32_t skip = below(static_cast<std::uint32_t>(membersOf(set))); skip > 0; --skip)
            set &= set - 1;
        return set & (~set + 1);
    }

private:
    static std::uint64_t rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t m_state[4] = {};
};

// ---- the search ------------------------------------------------------------------

// Work is counted in P-sets looked at; about this many are looked at in a
// second of one core of an ordinary desktop machine of today (measured on
// a shared 2.1 GHz virtual machine, which looks at some 190 million).
constexpr double workPerSecond = 160e6;
// A search tells the others how far it is, and looks for a stop, after
// this much work.
constexpr long long progressWork = 1 << 20;
// How often progress is reported while the searches run.
constexpr std::chrono::milliseconds progressInterval(40);

// This many searches run side by side, each on a thread of its own from a
// start of its own (see symmetriesFor), each with the whole budget; the
// smallest wheel of all is kept. How small a wheel one search reaches
// depends much on where it starts, and an ordinary desktop machine has
// four cores: the count is fixed, not taken from the machine, so that the
// same seed gives the same wheel everywhere.
constexpr int wheelSearchRuns = 4;

// A group of permutations of the positions 0..V-1, listed element by
// element, under which a symmetric start is looked for (see
// symmetricWheel). A turning maps a set by shifts; any other group's
// elements map it through tables, a byte of positions at a time.
class Symmetry {
public:
    // A turning of the positions 0..cycle * cycles - 1: each cycle of
    // `cycle` positions in a row turns round (the first to the second, and
    // so on, the last to the first), the positions after them stay. The
    // element `by` turns each cycle `by` places, by shifts rather than
    // tables, which the search's inner loop looks through too often to
    // keep in the cache. Mapping a set counts as about a P-set looked at
    // for each cycle turned.
    static Symmetry turning(int cycle, int cycles)
    {
        Symmetry symmetry(cycle * cycles, cycles + 1);
        symmetry.m_cycle = cycle;
        symmetry.m_cycles = cycles;
        symmetry.m_order = cycle;
        return symmetry;
    }

    // The rotations of a dodecahedron on its 20 corners: the even
    // permutations of five things acting on the 20 ordered pairs of them
    // (a corner is a pair; the rotations about it are the three-cycles of
    // the other three things). Every rotation maps a wheel of twenty
    // numbers, six a game, 3 if 3, of 70 games onto itself, smaller than
    // any the search finds under a cycle. Mapping a set is four table
    // look-ups.
    static Symmetry dodecahedron()
    {
        std::vector<std::pair<int, int>> pairs;
        for (int first = 0; first < 5; ++first)
            for (int second = 0; second < 5; ++second)
                if (first != second)
                    pairs.emplace_back(first, second);
        const auto onPairs = [&pairs](const int (&thing)[5]) {
            std::vector<int> images;
            for (const auto& [first, second] : pairs)
                images.push_back(static_cast<int>(
                    std::find(pairs.begin(), pairs.end(), std::make_pair(thing[first], thing[second])) - pairs.begin()));
            return images;
        };
        const int threeCycle[5] = {1, 2, 0, 3, 4};
        const int fiveCycle[5] = {1, 2, 3, 4, 0};
        Symmetry symmetry = generatedBy({onPairs(threeCycle), onPairs(fiveCycle)}, 4);
        symmetry.m_inShortOrbits = true;
        return symmetry;
    }

    // Every element the permutations generate, the identity first.
    static Symmetry generatedBy(const std::vector<std::vector<int>>& generators, long long applyWork)
    {
        const int positions = static_cast<int>(generators.front().size());
        std::vector<int> identity(static_cast<std::size_t>(positions));
        for (int i = 0; i < positions; ++i)
            identity[static_cast<std::size_t>(i)] = i;
        std::vector<std::vector<int>> found{identity};
        for (std::size_t next = 0; next < found.size(); ++next)
            for (const std::vector<int>& generator : generators) {
                std::vector<int> product(static_cast<std::size_t>(positions));
                for (std::size_t i = 0; i < product.size(); ++i)
                    product[i] = generator[static_cast<std::size_t>(found[next][i])];
                if (std::find(found.begin(), found.end(), product) == found.end())
                    found.push_back(std::move(product));
            }
        Symmetry symmetry(positions, applyWork);
        for (const std::vector<int>& element : found)
            symmetry.add(element);
        return symmetry;
    }

    // The positions it moves are among 0..positions() - 1.
    int positions() const { return m_positions; }
    int order() const { return m_order; }
    // The work counted for mapping a set once.
    long long applyWork() const { return m_applyWork; }
    // Whether its wheels are looked for in whole short orbits (see
    // shortOrbitWheel) rather than from base games.
    bool inShortOrbits() const { return m_inShortOrbits; }

    std::uint32_t apply(std::uint32_t set, int element) const
    {
        if (m_cycle > 0)
            return turn(set, element);
        const Table& table = m_tables[static_cast<std::size_t>(element)];
        return table[0][set & 0xFF] | table[1][(set >> 8) & 0xFF] | table[2][(set >> 16) & 0xFF] |
               table[3][set >> 24];
    }

private:
    using Table = std::array<std::array<std::uint32_t, 256>, 4>;

    Symmetry(int positions, long long applyWork) : m_positions(positions), m_applyWork(applyWork) {}

    // At most 30 positions, so no shift here reaches 32.
    std::uint32_t turn(std::uint32_t set, int by) const
    {
        const std::uint32_t one = (1u << m_cycle) - 1;
        std::uint32_t turned = set & ~((1u << (m_cycle * m_cycles)) - 1);
        for (int i = 0; i < m_cycles; ++i) {
            const std::uint32_t part = (set >> (i * m_cycle)) & one;
            turned |= (((part << by) | (part >> (m_cycle - by))) & one) << (i * m_cycle);
        }
        return turned;
    }

    // Positions past the images given stay where they are.
    void add(const std::vector<int>& images)
    {
        Table table{};
        for (int byte = 0; byte < 4; ++byte)
            for (std::uint32_t bits = 0; bits < 256; ++bits)
                for (int bit = 0; bit < 8; ++bit)
                    if (bits & (1u << bit)) {
                        const int position = byte * 8 + bit;
                        const int image =
                            position < static_cast<int>(images.size()) ? images[static_cast<std::size_t>(position)] : position;
                        table[static_cast<std::size_t>(byte)][bits] |= 1u << image;
                    }
        m_tables.push_back(table);
        m_order = static_cast<int>(m_tables.size());
    }

    int m_positions;
    long long m_applyWork;
    bool m_inShortOrbits = false;
    int m_order = 0;
    int m_cycle = 0;   // a turning's, else 0
    int m_cycles = 0;
    std::vector<Table> m_tables;  // by element, where not a turning
};

// A start symmetric under a group (see symmetricWheel) is
// looked for only where the P-sets are at most this many: it numbers
// every P-set's orbit first.
constexpr std::size_t symmetricSetsAtMost = 1 << 18;

struct Stopped {};

// What a search shares with the thread that started it and with the other
// searches: how much work it has done and the smallest full wheel it has
// found, the stop every search looks for, and the lowest place of a search
// whose wheel is as small as the bound. A search stops when one before it
// has reached the bound, whose wheel is kept before its own whatever it
// finds; a search after it is left to run, so that which wheel is kept
// never depends on which thread runs faster.
class SearchShare {
public:
    SearchShare(int place, const std::atomic<bool>& stop, std::atomic<int>& firstAtBound)
        : m_place(place), m_stop(stop), m_firstAtBound(firstAtBound)
    {
    }

    bool stopAsked() const
    {
        return m_stop.load(std::memory_order_relaxed) || m_firstAtBound.load(std::memory_order_relaxed) < m_place;
    }
    void reachedBound()
    {
        int first = m_firstAtBound.load();
        while (m_place < first && !m_firstAtBound.compare_exchange_weak(first, m_place)) {
        }
    }
    void setWork(long long work) { m_work.store(work, std::memory_order_relaxed); }
    long long work() const { return m_work.load(std::memory_order_relaxed); }
    void setTrying(int games) { m_trying.store(games, std::memory_order_relaxed); }
    int trying() const { return m_trying.load(std::memory_order_relaxed); }

    void setBest(const std::vector<std::uint32_t>& games)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_best = games;
    }
    std::vector<std::uint32_t> best() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_best;
    }

private:
    const int m_place;
    const std::atomic<bool>& m_stop;
    std::atomic<int>& m_firstAtBound;
    std::atomic<long long> m_work{0};
    std::atomic<int> m_trying{0};
    mutable std::mutex m_mutex;
    std::vector<std::uint32_t> m_best;
};

// Colex ranks by table: the i-th lowest member at `position` adds
// C(position, i), looked up rather than worked out.
class ColexRanks {
public:
    ColexRanks()
    {
        for (int position = 0; position < 32; ++position)
            for (int i = 0; i < 32; ++i)
                m_part[position][i] = binomial()(position, i);
    }
    std::uint32_t operator()(std::uint32_t set) const
    {
        std::uint32_t rank = 0;
        for (int i = 1; set; ++i, set &= set - 1)
            rank += m_part[lowestBit(set)][i];
        return rank;
    }

private:
    std::uint32_t m_part[32][32];
};

// The games of a wheel over the chosen numbers' positions 0..V-1, each a
// set of K positions, with how many games hold M of each set of P positions
// and the list of the sets none does.
class Search {
public:
    Search(int v, int k, Guarantee guarantee, std::uint64_t seed, long long workBudget, SearchShare& share)
        : m_v(v),
          m_k(k),
          m_m(guarantee.match),
          m_p(guarantee.ofDrawn),
          m_all(v == 32 ? ~0u : (1u << v) - 1),
          m_random(seed),
          m_budget(workBudget),
          m_share(share),
          m_covering(binomial()(v, m_p)),
          m_place(binomial()(v, m_p))
    {
        m_unsatisfied.reserve(m_covering.size());
        satisfyNothing();
        // Room for the most subsets walked at once, so that the search's
        // inner loops never grow a list.
        const Binomials& c = binomial();
        m_inside.reserve(c(m_k, m_k / 2));
        m_outside.reserve(c(m_v - m_k, (m_v - m_k) / 2));
    }

    // A full wheel that `symmetry` maps onto itself, made of a few base
    // games and their images, searched with at most `work` of the budget,
    // with at least `lowerBound` games; none when none is found in the
    // work. Its P-sets fall into orbits (the sets that map onto each
    // other) that are satisfied together, so the search covers about as
    // many times fewer things as the group has elements, with as many times
    // fewer games, and on some of the larger coverings reaches smaller
    // wheels than the search over single games does from a greedy start.
    // The fewest base games are tried first.
    std::vector<std::uint32_t> symmetricWheel(const Symmetry& symmetry, long long lowerBound, long long work)
    {
        const Binomials& c = binomial();
        const int n = symmetry.order();
        if (m_covering.size() > symmetricSetsAtMost || n < 2 || symmetry.positions() > m_v)
            return {};
        std::vector<std::uint32_t> orbitOf;
        std::vector<std::uint32_t> sample;
        numberOrbits(symmetry, orbitOf, sample);
        const long long orbits = static_cast<long long>(sample.size());
        long long orbitsPerGame = 0;
        for (int j = m_m; j <= std::min(m_k, m_p); ++j)
            orbitsPerGame += static_cast<long long>(c(m_k, j)) * c(m_v - m_k, m_p - j);

        const long long end = m_work + work;
        const long long fewest = std::max((orbits + orbitsPerGame - 1) / orbitsPerGame, (lowerBound + n - 1) / n);
        for (int bases = static_cast<int>(fewest); bases * n <= mostWheelGames && m_work < end; ++bases) {
            std::vector<std::uint32_t> base;
            if (coverOrbits(bases, symmetry, orbitOf, sample, m_work + (end - m_work) / 2, base)) {
                std::vector<std::uint32_t> games;
                for (std::uint32_t game : base)
                    for (int element = 0; element < n; ++element)
                        games.push_back(symmetry.apply(game, element));
                std::sort(games.begin(), games.end());
                games.erase(std::unique(games.begin(), games.end()), games.end());
                return games;
            }
        }
        return {};
    }

    // Each P-set's orbit under `symmetry` (by rank), and one set of each.
    void numberOrbits(const Symmetry& symmetry, std::vector<std::uint32_t>& orbitOf, std::vector<std::uint32_t>& sample)
    {
        orbitOf.assign(m_covering.size(), ~0u);
        sample.clear();
        for (std::uint32_t rank = 0; rank < orbitOf.size(); ++rank) {
            if (orbitOf[rank] != ~0u)
                continue;
            const std::uint32_t set = unrank(rank, m_p, m_v);
            for (int element = 0; element < symmetry.order(); ++element)
                orbitOf[m_rank(symmetry.apply(set, element))] = static_cast<std::uint32_t>(sample.size());
            sample.push_back(set);
        }
        spend(static_cast<long long>(orbitOf.size()) * symmetry.order());
    }

    // A full wheel made of whole short orbits of `symmetry` (the games that
    // some element other than the identity maps onto themselves, with all
    // their images), as few games as there are in the work, at least
    // `lowerBound`; none when none is found. Under a large group the
    // smallest symmetric wheels are often made of short orbits alone (the
    // rotations of a dodecahedron give 20 numbers 3 if 3 a wheel of 20 + 30
    // + 20 games), which base games put together a swap at a time never
    // reach. The short orbits are few, so the smallest such wheel is
    // searched for exactly, orbit by orbit.
    std::vector<std::uint32_t> shortOrbitWheel(const Symmetry& symmetry, long long lowerBound, long long work)
    {
        if (m_covering.size() > symmetricSetsAtMost || symmetry.order() < 2 || symmetry.positions() > m_v)
            return {};
        std::vector<std::uint32_t> orbitOf;
        std::vector<std::uint32_t> sample;
        numberOrbits(symmetry, orbitOf, sample);
        std::vector<ShortOrbit> orbits = shortOrbits(symmetry);
        const std::size_t words = (sample.size() + 63) / 64;
        for (ShortOrbit& orbit : orbits) {
            orbit.satisfies.assign(words, 0);
            forEachSatisfied(orbit.games.front(), [&](std::uint32_t set) {
                const std::uint32_t id = orbitOf[m_rank(set)];
                orbit.satisfies[id / 64] |= 1ull << (id % 64);
            });
        }
        // The smaller orbits first, so that the first wheels found are small.
        std::stable_sort(orbits.begin(), orbits.end(),
                         [](const ShortOrbit& a, const ShortOrbit& b) { return a.games.size() < b.games.size(); });
        OrbitCover cover{orbits, sample.size(), m_work + work, std::max(lowerBound, 1LL), {}};
        std::vector<std::uint64_t> satisfied(words, 0);
        std::vector<std::size_t> chosen;
        coverByOrbits(cover, satisfied, chosen, 0);
        std::vector<std::uint32_t> games;
        for (std::size_t i : cover.best)
            games.insert(games.end(), orbits[i].games.begin(), orbits[i].games.end());
        std::sort(games.begin(), games.end());
        return games;
    }

    // A short orbit of games: its games ascending, and the P-set orbits
    // they satisfy, 64 a word.
    struct ShortOrbit {
        std::vector<std::uint32_t> games;
        std::vector<std::uint64_t> satisfies;
    };

    // Every short orbit of games under `symmetry`: the games made of whole
    // cycles of an element other than the identity (element 0).
    std::vector<ShortOrbit> shortOrbits(const Symmetry& symmetry)
    {
        std::vector<std::uint32_t> fixed;
        for (int element = 1; element < symmetry.order(); ++element) {
            std::vector<std::uint32_t> cycles;
            std::uint32_t seen = 0;
            for (int position = 0; position < m_v; ++position) {
                if (seen & (1u << position))
                    continue;
                std::uint32_t cycle = 0;
                for (std::uint32_t at = 1u << position; !(cycle & at); at = symmetry.apply(at, element))
                    cycle |= at;
                seen |= cycle;
                cycles.push_back(cycle);
            }
            unionsOfCycles(cycles, 0, 0, fixed);
        }
        // Each orbit once, by the smallest of its games.
        for (std::uint32_t& game : fixed) {
            std::uint32_t smallest = game;
            for (int element = 1; element < symmetry.order(); ++element)
                smallest = std::min(smallest, symmetry.apply(game, element));
            game = smallest;
        }
        spend(static_cast<long long>(fixed.size()) * symmetry.order() * symmetry.applyWork());
        std::sort(fixed.begin(), fixed.end());
        fixed.erase(std::unique(fixed.begin(), fixed.end()), fixed.end());
        std::vector<ShortOrbit> orbits;
        for (std::uint32_t game : fixed) {
            ShortOrbit orbit;
            for (int element = 0; element < symmetry.order(); ++element)
                orbit.games.push_back(symmetry.apply(game, element));
            std::sort(orbit.games.begin(), orbit.games.end());
            orbit.games.erase(std::unique(orbit.games.begin(), orbit.games.end()), orbit.games.end());
            orbits.push_back(std::move(orbit));
        }
        return orbits;
    }

    // The games of K positions made of whole cycles from cycles[from] on,
    // with `set`, into `out`.
    void unionsOfCycles(const std::vector<std::uint32_t>& cycles, std::size_t from, std::uint32_t set,
                        std::vector<std::uint32_t>& out)
    {
        spend(1);
        const int members = membersOf(set);
        if (members == m_k) {
            out.push_back(set);
            return;
        }
        for (std::size_t i = from; i < cycles.size(); ++i)
            if (members + membersOf(cycles[i]) <= m_k)
                unionsOfCycles(cycles, i + 1, set | cycles[i], out);
    }

    // The search for the fewest games in whole short orbits that satisfy
    // every P-set orbit, and the best found.
    struct OrbitCover {
        const std::vector<ShortOrbit>& orbits;
        std::size_t sets;     // the P-set orbits
        long long end;        // the work it may reach
        long long enough;     // a wheel of this many games ends it
        std::vector<std::size_t> best;
        std::size_t bestGames = std::numeric_limits<std::size_t>::max();  // none yet
    };

    // Depth first: of the orbits of P-sets not yet satisfied, the one the
    // fewest short orbits that still fit satisfy is taken, and each of
    // those is tried in turn, the smallest first.
    void coverByOrbits(OrbitCover& cover, std::vector<std::uint64_t>& satisfied, std::vector<std::size_t>& chosen,
                       std::size_t games)
    {
        if (cover.bestGames <= static_cast<std::size_t>(cover.enough) || m_work >= cover.end)
            return;
        const auto fits = [&](std::size_t i) { return games + cover.orbits[i].games.size() < cover.bestGames; };
        std::size_t target = cover.sets;
        std::size_t fewest = std::numeric_limits<std::size_t>::max();
        for (std::size_t id = 0; id < cover.sets; ++id) {
            if (satisfied[id / 64] & (1ull << (id % 64)))
                continue;
            std::size_t ways = 0;
            for (std::size_t i = 0; i < cover.orbits.size(); ++i)
                ways += fits(i) && (cover.orbits[i].satisfies[id / 64] & (1ull << (id % 64)));
            if (ways < fewest) {
                fewest = ways;
                target = id;
            }
        }
        spend(static_cast<long long>(cover.sets) * static_cast<long long>(cover.orbits.size()) / 8 + 1);
        if (target == cover.sets) {
            cover.best = chosen;
            cover.bestGames = games;
            return;
        }
        for (std::size_t i = 0; i < cover.orbits.size(); ++i) {
            const ShortOrbit& orbit = cover.orbits[i];
            if (!fits(i) || !(orbit.satisfies[target / 64] & (1ull << (target % 64))))
                continue;
            std::vector<std::uint64_t> more = satisfied;
            for (std::size_t w = 0; w < more.size(); ++w)
                more[w] |= orbit.satisfies[w];
            chosen.push_back(i);
            coverByOrbits(cover, more, chosen, games + orbit.games.size());
            chosen.pop_back();
        }
    }

    // Simulated annealing on `bases` base games until every orbit of
    // P-sets is satisfied by one, or the work reaches `end`: an orbit none
    // satisfies is picked, one of the games mapped from a base game nearest
    // its sample set is brought nearer by a swap, and the swap is kept when
    // it leaves no more orbits unsatisfied, or by chance when it leaves more.
    bool coverOrbits(int bases, const Symmetry& symmetry, const std::vector<std::uint32_t>& orbitOf,
                     const std::vector<std::uint32_t>& sample, long long end, std::vector<std::uint32_t>& base)
    {
        const int n = symmetry.order();
        // Tried on the benchmark's rows: a colder walk sticks, a warmer
        // one wanders.
        const double temperature = 0.4;
        std::vector<std::uint32_t> covering(sample.size(), 0);
        std::vector<std::int32_t> place(sample.size());
        std::vector<std::uint32_t> unsatisfied;
        for (std::uint32_t orbit = 0; orbit < sample.size(); ++orbit) {
            place[orbit] = static_cast<std::int32_t>(orbit);
            unsatisfied.push_back(orbit);
        }
        const auto change = [&](std::uint32_t game, int by) {
            forEachSatisfied(game, [&](std::uint32_t set) {
                const std::uint32_t orbit = orbitOf[m_rank(set)];
                if (by > 0 && covering[orbit]++ == 0) {
                    const std::uint32_t last = unsatisfied.back();
                    unsatisfied[static_cast<std::size_t>(place[orbit])] = last;
                    place[last] = place[orbit];
                    unsatisfied.pop_back();
                } else if (by < 0 && --covering[orbit] == 0) {
                    place[orbit] = static_cast<std::int32_t>(unsatisfied.size());
                    unsatisfied.push_back(orbit);
                }
            });
        };
        base.clear();
        for (int i = 0; i < bases; ++i) {
            std::uint32_t game = 0;
            while (membersOf(game) < m_k)
                game |= m_random.memberOf(m_all & ~game);
            base.push_back(game);
            change(game, 1);
        }
        std::vector<std::pair<int, int>> nearest;
        while (!unsatisfied.empty()) {
            if (m_work >= end)
                return false;
            const std::uint32_t target = sample[unsatisfied[m_random.below(static_cast<std::uint32_t>(unsatisfied.size()))]];
            int most = -1;
            nearest.clear();
            for (int i = 0; i < bases; ++i)
                for (int by = 0; by < n; ++by) {
                    const int held = membersOf(symmetry.apply(base[static_cast<std::size_t>(i)], by) & target);
                    if (held > most) {
                        most = held;
                        nearest.clear();
                    }
                    if (held == most)
                        nearest.emplace_back(i, by);
                }
            spend(static_cast<long long>(bases) * n * symmetry.applyWork());
            const auto [i, by] = nearest[m_random.below(static_cast<std::uint32_t>(nearest.size()))];
            const std::uint32_t game = symmetry.apply(base[static_cast<std::size_t>(i)], by);
            const std::uint32_t swapped =
                (game & ~m_random.memberOf(game & ~target)) | m_random.memberOf(target & ~game);
            const std::size_t before = unsatisfied.size();
            change(base[static_cast<std::size_t>(i)], -1);
            change(swapped, 1);
            const double worse = static_cast<double>(unsatisfied.size()) - static_cast<double>(before);
            if (worse <= 0 || m_random.unit() < std::exp(-worse / temperature)) {
                base[static_cast<std::size_t>(i)] = swapped;
            } else {
                change(swapped, -1);
                change(base[static_cast<std::size_t>(i)], 1);
            }
        }
        return true;
    }

    // Games are added greedily until every P-set is satisfied. Throws Stopped.
    void greedy()
    {
        const long long perGame = coveredPerGame();
        const int candidates = static_cast<int>(std::clamp<long long>(4'000'000 / std::max(perGame, 1LL), 4, 48));
        while (!m_unsatisfied.empty()) {
            if (m_games.size() >= static_cast<std::size_t>(mostWheelGames))
                throw PelloraException("This guarantee needs more games than a wheel may hold.",
                                       "A wheel holds at most " + std::to_string(mostWheelGames) +
                                           " games; choose fewer numbers or a weaker guarantee.");
            const std::uint32_t target = unrank(m_unsatisfied[m_random.below(size32(m_unsatisfied))], m_p, m_v);
            std::uint32_t best = 0;
            long long bestGain = -1;
            for (int i = 0; i < candidates; ++i) {
                const std::uint32_t game = gameSatisfying(target);
                long long gain = 0;
                forEachSatisfied(game, [&](std::uint32_t set) { gain += m_covering[m_rank(set)] == 0; });
                if (gain > bestGain) {
                    bestGain = gain;
                    best = game;
                }
            }
            addGame(best);
        }
        keepBest();
    }

    // Takes a game away after every full wheel found and searches the rest
    // into a full wheel again, until the budget is spent, the search is
    // stopped, or the wheel has `lowerBound` games. A try that stalls starts
    // again from the smallest full wheel less a game chosen at random: the
    // game whose loss leaves the fewest sets unsatisfied is the best first
    // guess, but where that leads nowhere, the way out is often through
    // losing another.
    void shrink(long long lowerBound)
    {
        findHolders();
        while (static_cast<long long>(m_best.size()) > std::max(lowerBound, 1LL) && !outOfWork()) {
            if (m_unsatisfied.empty())
                removeGame(weakestGame());
            m_share.setTrying(static_cast<int>(m_games.size()));
            if (tabu()) {
                keepBest();
            } else if (!outOfWork()) {
                startFrom(m_best);
                removeGame(m_random.below(size32(m_games)));
            }
        }
    }

    // A start shrunk until the budget is spent or the wheel has
    // `lowerBound` games: the smallest wheel that one of `symmetries` maps
    // onto itself, found in a quarter of the budget shared among them (see
    // symmetricWheel and shortOrbitWheel), or, when there are none or none
    // is found, a greedy start. Throws Stopped.
    void run(long long lowerBound, const std::vector<Symmetry>& symmetries)
    {
        std::vector<std::uint32_t> start;
        const long long end = m_work + m_budget / 4;
        for (std::size_t i = 0; i < symmetries.size(); ++i) {
            const long long share = (end - m_work) / static_cast<long long>(symmetries.size() - i);
            std::vector<std::uint32_t> found = symmetries[i].inShortOrbits()
                                                   ? shortOrbitWheel(symmetries[i], lowerBound, share)
                                                   : symmetricWheel(symmetries[i], lowerBound, share);
            if (!found.empty() && (start.empty() || found.size() < start.size()))
                start = std::move(found);
        }
        m_best.clear();
        if (!start.empty())
            startFrom(start);
        if (start.empty() || !m_unsatisfied.empty()) {
            satisfyNothing();
            greedy();
        } else {
            keepBest();
        }
        shrink(lowerBound);
        m_share.setWork(m_work);
        if (static_cast<long long>(m_best.size()) <= lowerBound)
            m_share.reachedBound();
    }

    bool outOfWork() const { return m_work >= m_budget; }

private:
    static std::uint32_t size32(const std::vector<std::uint32_t>& list) { return static_cast<std::uint32_t>(list.size()); }

    long long coveredPerGame() const
    {
        const Binomials& c = binomial();
        long long count = 0;
        for (int j = m_m; j <= std::min(m_k, m_p); ++j)
            count += static_cast<long long>(c(m_k, j)) * c(m_v - m_k, m_p - j);
        return count;
    }

    // A random game holding M of `target`.
    std::uint32_t gameSatisfying(std::uint32_t target)
    {
        std::uint32_t game = 0;
        for (int i = 0; i < m_m; ++i)
            game |= m_random.memberOf(target & ~game);
        while (membersOf(game) < m_k)
            game |= m_random.memberOf(m_all & ~game);
        return game;
    }

    // Calls `visit` with every P-set that `game` holds M of.
    template <typename Visit>
    void forEachSatisfied(std::uint32_t game, Visit visit)
    {
        for (int j = m_m; j <= std::min(m_k, m_p); ++j) {
            collectSubsets(game, j, m_inside);
            collectSubsets(m_all & ~game, m_p - j, m_outside);
            for (std::uint32_t a : m_inside)
                for (std::uint32_t b : m_outside)
                    visit(a | b);
            spend(static_cast<long long>(m_inside.size()) * static_cast<long long>(m_outside.size()));
        }
    }

    // The ranks of the P-sets a game changes on swapping `out` for `in`:
    // those holding M-1 other numbers of the game and P-M numbers of
    // neither, with `out` (they lose the game) or with `in` (they gain it).
    template <typename Visit>
    void forEachChanged(std::uint32_t game, std::uint32_t out, std::uint32_t in, Visit visit)
    {
        collectSubsets(game & ~out, m_m - 1, m_inside);
        collectSubsets(m_all & ~(game | in), m_p - m_m, m_outside);
        for (std::uint32_t a : m_inside)
            for (std::uint32_t b : m_outside)
                visit(m_rank(a | b | out), m_rank(a | b | in));
        spend(2 * static_cast<long long>(m_inside.size()) * static_cast<long long>(m_outside.size()));
    }

    void spend(long long work)
    {
        m_work += work;
        if (m_work >= m_nextReport) {
            m_nextReport = m_work + progressWork;
            m_share.setWork(m_work);
            if (m_share.stopAsked())
                throw Stopped();
        }
    }

    // The games are a full wheel, smaller than any before.
    void keepBest()
    {
        m_best = m_games;
        m_share.setBest(m_best);
    }

    void satisfy(std::uint32_t rank)
    {
        if (m_covering[rank]++ == 0) {
            const std::int32_t place = m_place[rank];
            const std::uint32_t last = m_unsatisfied.back();
            m_unsatisfied[static_cast<std::size_t>(place)] = last;
            m_place[last] = place;
            m_unsatisfied.pop_back();
            m_place[rank] = -1;
        }
    }

    void unsatisfy(std::uint32_t rank)
    {
        if (--m_covering[rank] == 0) {
            m_place[rank] = static_cast<std::int32_t>(m_unsatisfied.size());
            m_unsatisfied.push_back(rank);
        }
    }

    // No games: every P-set unsatisfied.
    void satisfyNothing()
    {
        m_games.clear();
        std::fill(m_covering.begin(), m_covering.end(), 0);
        m_unsatisfied.clear();
        for (std::uint32_t rank = 0; rank < m_covering.size(); ++rank) {
            m_place[rank] = static_cast<std::int32_t>(rank);
            m_unsatisfied.push_back(rank);
        }
    }

    void addGame(std::uint32_t game)
    {
        forEachSatisfied(game, [&](std::uint32_t set) { satisfy(m_rank(set)); });
        m_games.push_back(game);
    }

    void startFrom(const std::vector<std::uint32_t>& games)
    {
        satisfyNothing();
        for (std::uint32_t game : games)
            addGame(game);
        findHolders();
    }

    // The game whose loss leaves the fewest P-sets unsatisfied.
    std::size_t weakestGame()
    {
        std::size_t weakest = 0;
        long long fewest = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < m_games.size(); ++i) {
            long long alone = 0;
            forEachSatisfied(m_games[i], [&](std::uint32_t set) { alone += m_covering[m_rank(set)] == 1; });
            if (alone < fewest) {
                fewest = alone;
                weakest = i;
            }
        }
        return weakest;
    }

    void removeGame(std::size_t index)
    {
        forEachSatisfied(m_games[index], [&](std::uint32_t set) { unsatisfy(m_rank(set)); });
        m_games.erase(m_games.begin() + static_cast<std::ptrdiff_t>(index));
        findHolders();
    }

    // How many more P-sets the swap of `out` for `in` in `game` leaves
    // unsatisfied.
    long long swapChange(std::uint32_t game, std::uint32_t out, std::uint32_t in)
    {
        long long change = 0;
        forEachChanged(game, out, in, [&](std::uint32_t lost, std::uint32_t gained) {
            change += (m_covering[lost] == 1) - (m_covering[gained] == 0);
        });
        return change;
    }

    void swap(std::size_t index, std::uint32_t out, std::uint32_t in)
    {
        const std::uint32_t game = m_games[index];
        forEachChanged(game, out, in, [&](std::uint32_t lost, std::uint32_t gained) {
            unsatisfy(lost);
            satisfy(gained);
        });
        m_games[index] = (game & ~out) | in;
        const std::uint64_t bit = 1ull << (index % 64);
        m_holders[static_cast<std::size_t>(lowestBit(out)) * m_holderWords + index / 64] &= ~bit;
        m_holders[static_cast<std::size_t>(lowestBit(in)) * m_holderWords + index / 64] |= bit;
    }

    // Tabu search: a P-set no game satisfies is picked, and of every swap
    // that brings a game nearest to it one number nearer, the one leaving
    // the fewest sets unsatisfied is made, even when that is more than
    // before, unless it puts back a number the game lost in the last few
    // moves (which would undo recent work). True once every P-set is
    // satisfied; false once the fewest sets unsatisfied have not fallen
    // for a while.
    bool tabu()
    {
        // Tried on the benchmark's rows: a longer tenure walks in circles
        // less but finds fewer ways out; a longer patience spends its time
        // where a fresh start does better.
        const long long tenure = 10;
        const long long patience = 10000;
        m_freeAgain.assign(m_games.size() * 32, 0);
        std::size_t fewest = m_unsatisfied.size();
        long long lastFall = 0;
        for (long long step = 0; !m_unsatisfied.empty(); ++step) {
            if (m_unsatisfied.size() < fewest) {
                fewest = m_unsatisfied.size();
                lastFall = step;
            }
            if (step - lastFall >= patience || outOfWork())
                return false;
            const std::uint32_t target = unrank(m_unsatisfied[m_random.below(size32(m_unsatisfied))], m_p, m_v);
            const std::uint64_t* nearest = markNearest(target);
            long long bestChange = std::numeric_limits<long long>::max();
            std::size_t bestGame = 0;
            std::uint32_t bestOut = 0;
            std::uint32_t bestIn = 0;
            std::uint32_t ties = 0;
            for (std::size_t word = 0; word < m_holderWords; ++word)
                for (std::uint64_t games = nearest[word]; games; games &= games - 1) {
                    const std::size_t i = word * 64 + static_cast<std::size_t>(lowestBit(games));
                    const std::uint32_t game = m_games[i];
                    for (std::uint32_t outs = game & ~target; outs; outs &= outs - 1) {
                        const std::uint32_t out = outs & (~outs + 1);
                        for (std::uint32_t ins = target & ~game; ins; ins &= ins - 1) {
                            const std::uint32_t in = ins & (~ins + 1);
                            if (m_freeAgain[i * 32 + static_cast<std::size_t>(lowestBit(in))] > step)
                                continue;
                            const long long change = swapChange(game, out, in);
                            if (change < bestChange) {
                                bestChange = change;
                                ties = 1;
                            } else if (change > bestChange || m_random.below(++ties) != 0) {
                                continue;
                            }
                            bestGame = i;
                            bestOut = out;
                            bestIn = in;
                        }
                    }
                }
            if (ties == 0)
                continue;
            swap(bestGame, bestOut, bestIn);
            m_freeAgain[bestGame * 32 + static_cast<std::size_t>(lowestBit(bestOut))] = step + tenure;
        }
        return true;
    }

    // Marks the games holding the most numbers of `target` (M-1 of them,
    // where there are any) and returns the marks, 64 games a word. The
    // games holding each number are bits of m_holders, so the numbers of
    // the set each game holds are added up 64 games at a time, in three bit
    // planes (a set has at most seven numbers).
    const std::uint64_t* markNearest(std::uint32_t target)
    {
        const std::size_t words = m_holderWords;
        std::uint64_t* ones = m_planes.data();
        std::uint64_t* twos = ones + words;
        std::uint64_t* fours = twos + words;
        std::uint64_t* most = fours + words;
        for (std::size_t w = 0; w < words; ++w) {
            std::uint64_t s0 = 0, s1 = 0, s2 = 0;
            for (std::uint32_t rest = target; rest; rest &= rest - 1) {
                const std::uint64_t row = m_holders[static_cast<std::size_t>(lowestBit(rest)) * words + w];
                const std::uint64_t carry = s0 & row;
                s0 ^= row;
                s2 |= s1 & carry;
                s1 ^= carry;
            }
            ones[w] = s0;
            twos[w] = s1;
            fours[w] = s2;
            const std::size_t past = m_games.size() - w * 64;
            most[w] = past >= 64 ? ~0ull : (1ull << past) - 1;
        }
        // Narrowed plane by plane, the highest first, wherever any game is
        // left in the plane.
        for (const std::uint64_t* plane : {fours, twos, ones}) {
            std::uint64_t any = 0;
            for (std::size_t w = 0; w < words; ++w)
                any |= most[w] & plane[w];
            if (any)
                for (std::size_t w = 0; w < words; ++w)
                    most[w] &= plane[w];
        }
        spend(static_cast<long long>(words) * m_p + 1);
        return most;
    }

    // m_holders from the games, after the games are changed other than by
    // a swap.
    void findHolders()
    {
        m_holderWords = (m_games.size() + 63) / 64;
        m_holders.assign(static_cast<std::size_t>(m_v) * m_holderWords, 0);
        m_planes.assign(4 * m_holderWords, 0);
        for (std::size_t i = 0; i < m_games.size(); ++i)
            for (std::uint32_t rest = m_games[i]; rest; rest &= rest - 1)
                m_holders[static_cast<std::size_t>(lowestBit(rest)) * m_holderWords + i / 64] |= 1ull << (i % 64);
    }

    const int m_v;
    const int m_k;
    const int m_m;
    const int m_p;
    const std::uint32_t m_all;
    const ColexRanks m_rank;
    Random m_random;
    const long long m_budget;
    SearchShare& m_share;
    long long m_work = 0;
    long long m_nextReport = progressWork;

    std::vector<std::uint16_t> m_covering;     // by P-set rank: the games satisfying it
    std::vector<std::int32_t> m_place;         // by P-set rank: its place in m_unsatisfied, or -1
    std::vector<std::uint32_t> m_unsatisfied;  // the ranks of the P-sets no game satisfies
    std::vector<std::uint32_t> m_games;
    std::vector<std::uint32_t> m_best;         // the smallest full wheel found
    std::vector<std::uint32_t> m_inside;       // scratch for the subsets walked
    std::vector<std::uint32_t> m_outside;
    std::vector<std::uint64_t> m_holders;      // by number, 64 games a word: the games holding it
    std::size_t m_holderWords = 0;
    std::vector<std::uint64_t> m_planes;       // scratch for markNearest
    std::vector<long long> m_freeAgain;        // by game and number: the tabu step it may be put back
};

// The symmetries whose symmetric wheels the search at `place` starts from
// (none: a greedy start). Half the searches start greedily, which reaches
// the smallest wheels on the smaller coverings; the others try one long
// cycle (all the numbers, or all but one) and many short ones (of six
// numbers, or of two), and on twenty numbers the rotations of a
// dodecahedron, each of which reaches smaller wheels than the others on
// some of the benchmark's rows.
std::vector<Symmetry> symmetriesFor(int place, int v)
{
    std::vector<Symmetry> symmetries;
    switch (place % 4) {
    case 1:
        symmetries.push_back(Symmetry::turning(v - 1, 1));
        symmetries.push_back(Symmetry::turning(6, v / 6));
        break;
    case 3:
        symmetries.push_back(Symmetry::turning(v, 1));
        symmetries.push_back(Symmetry::turning(2, v / 2));
        if (v == 20)
            symmetries.push_back(Symmetry::dodecahedron());
        break;
    default: break;
    }
    return symmetries;
}

// Each search's seed: the request's, and the search's place.
std::uint64_t searchSeed(std::uint64_t seed, int place)
{
    return seed + 0xD1B54A32D192ED03ull * static_cast<std::uint64_t>(place);
}

// The smallest of the searches' wheels, the lowest place first among the
// same size; empty when none has one.
std::vector<std::uint32_t> smallestOf(const std::vector<std::unique_ptr<SearchShare>>& shares)
{
    std::vector<std::uint32_t> smallest;
    for (const auto& share : shares) {
        std::vector<std::uint32_t> best = share->best();
        if (!best.empty() && (smallest.empty() || best.size() < smallest.size()))
            smallest = std::move(best);
    }
    return smallest;
}

// Runs wheelSearchRuns searches, each on a thread of its own, and returns
// the smallest wheel found. Progress is reported from this thread alone
// (the window's progress runs the toolkit's events); when it asks to stop,
// every search stops and the wheel last reported is returned, with
// `stopped` set. An error in any search stops the others and is thrown
// here.
std::vector<std::uint32_t> searchSideBySide(int v, int k, Guarantee g, std::uint64_t seed, long long budget,
                                            long long lowerBound, const WheelProgressFunction& progress,
                                            bool& stopped)
{
    // Asked before any search starts, so that a stop at the first report
    // stops before any work.
    WheelProgress first;
    if (progress && !progress(first)) {
        stopped = true;
        return {};
    }

    std::atomic<bool> stop{false};
    std::atomic<int> firstAtBound{wheelSearchRuns};
    std::mutex mutex;
    std::condition_variable finished;
    int running = wheelSearchRuns;
    std::exception_ptr failure;
    std::vector<std::unique_ptr<SearchShare>> shares;
    for (int place = 0; place < wheelSearchRuns; ++place)
        shares.push_back(std::make_unique<SearchShare>(place, stop, firstAtBound));

    std::vector<std::thread> threads;
    const auto runSearch = [&](int place) {
        try {
            Search search(v, k, g, searchSeed(seed, place), budget, *shares[static_cast<std::size_t>(place)]);
            search.run(lowerBound, symmetriesFor(place, v));
        } catch (const Stopped&) {
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex);
            if (!failure)
                failure = std::current_exception();
            stop = true;
        }
        std::lock_guard<std::mutex> lock(mutex);
        --running;
        finished.notify_all();
    };
    // However this function is left (a thread not to be had, a progress
    // report that throws), the searches started are stopped and waited for
    // before what they use is gone.
    struct JoinAll {
        std::atomic<bool>& stop;
        std::vector<std::thread>& threads;
        ~JoinAll()
        {
            stop = true;
            for (std::thread& thread : threads)
                if (thread.joinable())
                    thread.join();
        }
    } joinAll{stop, threads};
    for (int place = 0; place < wheelSearchRuns; ++place)
        threads.emplace_back(runSearch, place);

    std::vector<std::uint32_t> shown;
    {
        std::unique_lock<std::mutex> lock(mutex);
        // With nobody to tell, this thread sleeps until the searches end.
        if (!progress)
            finished.wait(lock, [&] { return running == 0; });
        while (!finished.wait_for(lock, progressInterval, [&] { return running == 0; })) {
            if (stop)
                continue;
            lock.unlock();
            WheelProgress now;
            long long work = 0;
            // The fewest games any search is trying.
            for (const auto& share : shares) {
                work += share->work();
                const int trying = share->trying();
                if (trying > 0 && (now.tryingGames == 0 || trying < now.tryingGames))
                    now.tryingGames = trying;
            }
            now.done = std::min(1.0, static_cast<double>(work) / (static_cast<double>(budget) * wheelSearchRuns));
            shown = smallestOf(shares);
            now.bestGames = static_cast<int>(shown.size());
            if (!progress(now)) {
                stop = true;
                stopped = true;
            }
            lock.lock();
        }
    }
    for (std::thread& thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
    return stopped ? shown : smallestOf(shares);
}

std::string listOfNumbers(const std::vector<int>& numbers)
{
    std::string text;
    for (int n : numbers)
        text += (text.empty() ? "" : " ") + std::to_string(n);
    return text;
}

// The positions among `chosen` of the numbers of `game` that are chosen.
std::uint64_t positionsIn(const std::vector<int>& chosen, const std::vector<int>& game)
{
    std::uint64_t set = 0;
    for (int number : game) {
        const auto at = std::lower_bound(chosen.begin(), chosen.end(), number);
        if (at != chosen.end() && *at == number)
            set |= 1ull << (at - chosen.begin());
    }
    return set;
}

}  // namespace

bool wheelsFit(const TicketFormat& format)
{
    return format.wheels;
}

std::vector<const TicketFormat*> wheelFormats()
{
    std::vector<const TicketFormat*> formats;
    for (const TicketFormat& format : ticketFormats())
        if (wheelsFit(format))
            formats.push_back(&format);
    return formats;
}

bool parseGuarantee(const std::string& text, Guarantee& guarantee)
{
    const std::size_t split = text.find("-if-");
    if (split == std::string::npos || split != 1 || text.size() != split + 5)
        return false;
    const char m = text[0];
    const char p = text[split + 4];
    if (m < '1' || m > '9' || p < '1' || p > '9')
        return false;
    guarantee = {m - '0', p - '0'};
    return true;
}

std::string guaranteeName(Guarantee guarantee)
{
    return std::to_string(guarantee.match) + "-if-" + std::to_string(guarantee.ofDrawn);
}

std::vector<Guarantee> allowedGuarantees(const TicketFormat& format, int chosen)
{
    std::vector<Guarantee> allowed;
    for (int m = format.numbersPerGame; m >= 1; --m)
        for (int p = m; p <= std::min(format.drawSize, chosen); ++p)
            allowed.push_back({m, p});
    return allowed;
}

std::string guaranteeInWords(const TicketFormat& format, int chosen, Guarantee guarantee)
{
    return "if " + std::to_string(guarantee.ofDrawn) + " of the " + std::to_string(format.drawSize) +
           " winning numbers are among your " + std::to_string(chosen) + " numbers, at least one game holds " +
           std::to_string(guarantee.match) + " of them";
}

Outcome checkWheel(const TicketFormat& format, const std::vector<int>& numbers, Guarantee guarantee)
{
    if (!wheelsFit(format)) {
        std::string names;
        for (const TicketFormat* fits : wheelFormats())
            names += (names.empty() ? "" : ", ") + std::string(fits->title);
        return Outcome::failure(std::string("Wheels are made for ") + names + " games, not for " + format.title + ".");
    }
    const int k = format.numbersPerGame;
    const int most = std::min(mostWheelNumbers, format.highestNumber);
    const int v = static_cast<int>(numbers.size());
    const std::string counts = "A " + std::string(format.title) + " wheel is made from " + std::to_string(k + 1) +
                               " to " + std::to_string(most) + " different numbers of 1.." +
                               std::to_string(format.highestNumber);
    if (v <= k || v > most)
        return Outcome::failure(counts + ", not " + std::to_string(v) + ".");
    std::vector<int> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    for (int n : sorted)
        if (n < 1 || n > format.highestNumber)
            return Outcome::failure(counts + ": " + std::to_string(n) + " is not one.");
    const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
    if (twice != sorted.end())
        return Outcome::failure(counts + ": " + std::to_string(*twice) + " is chosen twice.");
    const std::vector<Guarantee> allowed = allowedGuarantees(format, v);
    if (std::find(allowed.begin(), allowed.end(), guarantee) == allowed.end())
        return Outcome::failure("The guarantee M-if-P takes 1 <= M <= P, M at most " + std::to_string(k) +
                                " (the numbers of a game) and P at most " +
                                std::to_string(std::min(format.drawSize, v)) +
                                " (the winning numbers drawn, and your numbers): " + guaranteeName(guarantee) +
                                " is not one.");
    return Outcome();
}

long long schonheimBound(int v, int k, int m)
{
    // C(v, k, 1) >= ceil(v / k); each step up multiplies by v / k and rounds
    // up, from the innermost v - m + 1.
    long long bound = 1;
    for (int i = m - 1; i >= 0; --i) {
        const long long n = v - i;
        const long long d = k - i;
        if (bound > std::numeric_limits<long long>::max() / n)
            return 0;
        bound = (bound * n + d - 1) / d;
    }
    return bound;
}

Wheel buildWheel(const WheelRequest& request, const WheelProgressFunction& progress)
{
    const TicketFormat& format = *request.format;
    const Outcome makesWheel = checkWheel(format, request.numbers, request.guarantee);
    if (!makesWheel.ok())
        throw PelloraException("These numbers make no wheel.", makesWheel.reason());
    std::vector<int> chosen = request.numbers;
    std::sort(chosen.begin(), chosen.end());
    const int v = static_cast<int>(chosen.size());
    const int k = format.numbersPerGame;
    const Guarantee g = request.guarantee;

    Wheel wheel;
    long long lowerBound = 1;
    if (g.match == g.ofDrawn) {
        wheel.bound = schonheimBound(v, k, g.match);
        lowerBound = wheel.bound;
        if (wheel.bound > mostWheelGames)
            throw PelloraException("This guarantee needs more games than a wheel may hold.",
                                   "It needs at least " + std::to_string(wheel.bound) + " games; a wheel holds at most " +
                                       std::to_string(mostWheelGames) + ". Choose fewer numbers or a weaker guarantee.");
    }

    const double seconds = std::isfinite(request.seconds) ? std::clamp(request.seconds, 0.0, 3600.0) : 0.0;
    const long long budget = std::max(1LL, static_cast<long long>(seconds * workPerSecond));
    const std::vector<std::uint32_t> best = searchSideBySide(v, k, g, request.seed, budget, lowerBound, progress,
                                                             wheel.stopped);
    for (std::uint32_t game : best) {
        std::vector<int> numbers;
        for (; game; game &= game - 1)
            numbers.push_back(chosen[static_cast<std::size_t>(lowestBit(game))]);
        wheel.games.push_back(std::move(numbers));
    }
    if (wheel.games.empty())
        return wheel;
    // The search's bookkeeping is never trusted alone.
    std::vector<int> uncovered;
    if (!guaranteeHolds(wheel.games, chosen, g, &uncovered))
        throw PelloraException("The wheel made fails its guarantee.",
                               "No game holds " + std::to_string(g.match) + " of " + listOfNumbers(uncovered) +
                                   ". This is a fault of Pellora's; the wheel is not given.");
    wheel.provenSmallest = wheel.bound > 0 && static_cast<long long>(wheel.games.size()) == wheel.bound;
    return wheel;
}

bool guaranteeHolds(const std::vector<std::vector<int>>& games, const std::vector<int>& chosen,
                    Guarantee guarantee, std::vector<int>* uncovered)
{
    std::vector<int> sorted = chosen;
    std::sort(sorted.begin(), sorted.end());
    const int v = static_cast<int>(sorted.size());
    const int p = guarantee.ofDrawn;
    if (v > 63 || p < 1 || p > v)
        return false;
    std::vector<std::uint64_t> sets;
    sets.reserve(games.size());
    for (const std::vector<int>& game : games)
        sets.push_back(positionsIn(sorted, game));

    // Every set of p positions in increasing order of its bits (Gosper's
    // method), each looked for in the games.
    const std::uint64_t end = 1ull << v;
    for (std::uint64_t set = (1ull << p) - 1; set < end;) {
        bool held = false;
        for (std::uint64_t game : sets)
            if (popCount(game & set) >= guarantee.match) {
                held = true;
                break;
            }
        if (!held) {
            if (uncovered) {
                uncovered->clear();
                for (std::uint64_t rest = set; rest; rest &= rest - 1)
                    uncovered->push_back(sorted[static_cast<std::size_t>(lowestBit(rest))]);
            }
            return false;
        }
        const std::uint64_t low = set & (~set + 1);
        const std::uint64_t ripple = set + low;
        set = (((ripple ^ set) >> 2) / low) | ripple;
    }
    return true;
}
