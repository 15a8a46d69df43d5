#pragma once

#include <cstdint>

// Sets of lottery numbers are kept as bits of a 64-bit word (bit n for the
// number n); these count and walk them with the processor's own
// instructions where the compiler offers them.

inline int popCount(std::uint64_t bits)
{
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_popcountll(bits);
#else
    int count = 0;
    for (; bits; bits &= bits - 1)
        ++count;
    return count;
#endif
}

// The index of the lowest bit set; `bits` is not 0.
inline int lowestBit(std::uint64_t bits)
{
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_ctzll(bits);
#else
    int index = 0;
    for (; !(bits & 1u); bits >>= 1)
        ++index;
    return index;
#endif
}
