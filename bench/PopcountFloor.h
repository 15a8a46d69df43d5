#pragma once

// The floor of checking games against draws, for the benchmarks to measure
// against in the same run: for every game-and-draw pair one AND of the
// game's and the draw's 64-bit number masks and a population count (the
// processor's own instruction where it has one).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace popcount_floor {

// The pairs are taken a block of games at a time, the block small enough to
// stay in the processor's cache while every draw passes over it, so the
// floor is bound by the arithmetic rather than by memory.
constexpr std::size_t block = 16384;

inline std::uint64_t pairs(const std::uint64_t* games, std::size_t gameCount, const std::uint64_t* draws,
                           std::size_t drawCount)
{
    std::uint64_t total = 0;
    for (std::size_t first = 0; first < gameCount; first += block) {
        const std::size_t last = std::min(gameCount, first + block);
        for (std::size_t d = 0; d < drawCount; ++d) {
            const std::uint64_t draw = draws[d];
            // Four sums, so the additions do not wait on each other.
            std::uint64_t sum0 = 0, sum1 = 0, sum2 = 0, sum3 = 0;
            std::size_t g = first;
            for (; g + 4 <= last; g += 4) {
                sum0 += static_cast<std::uint64_t>(__builtin_popcountll(games[g] & draw));
                sum1 += static_cast<std::uint64_t>(__builtin_popcountll(games[g + 1] & draw));
                sum2 += static_cast<std::uint64_t>(__builtin_popcountll(games[g + 2] & draw));
                sum3 += static_cast<std::uint64_t>(__builtin_popcountll(games[g + 3] & draw));
            }
            for (; g < last; ++g)
                sum0 += static_cast<std::uint64_t>(__builtin_popcountll(games[g] & draw));
            total += sum0 + sum1 + sum2 + sum3;
        }
    }
    return total;
}

inline std::uint64_t pairsPortable(const std::uint64_t* games, std::size_t gameCount, const std::uint64_t* draws,
                                   std::size_t drawCount)
{
    return pairs(games, gameCount, draws, drawCount);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same loop inlined where the compiler may use the POPCNT instruction.
__attribute__((target("popcnt"))) inline std::uint64_t pairsPopcnt(const std::uint64_t* games,
                                                                    std::size_t gameCount,
                                                                    const std::uint64_t* draws,
                                                                    std::size_t drawCount)
{
    return pairs(games, gameCount, draws, drawCount);
}
#endif

// The sum of the population counts of every game AND every draw.
inline std::uint64_t allPairs(const std::vector<std::uint64_t>& games, const std::vector<std::uint64_t>& draws)
{
    auto count = pairsPortable;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (__builtin_cpu_supports("popcnt"))
        count = pairsPopcnt;
#endif
    return count(games.data(), games.size(), draws.data(), draws.size());
}

// A game's or a draw's numbers as a mask, bit n for number n.
template <class Numbers>
std::uint64_t mask(const Numbers& numbers)
{
    std::uint64_t bits = 0;
    for (int n : numbers)
        bits |= std::uint64_t{1} << n;
    return bits;
}

}  // namespace popcount_floor
