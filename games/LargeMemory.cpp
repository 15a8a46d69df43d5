#include "games/LargeMemory.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// Below this the faults are too few to matter.
constexpr std::size_t worthAdvising = std::size_t{4} << 20;

}  // namespace

void adviseLargePages(void* data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes < worthAdvising)
        return;
    // Only whole pages inside the buffer; the advice is a hint, so failure
    // changes nothing but speed.
    constexpr std::uintptr_t page = 4096;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void resizeFresh(std::string& text, std::size_t size)
{
    if (text.capacity() < size) {
        text.reserve(size);
        adviseLargePages(&text[0], text.capacity());
    }
    text.resize(size);
}

void resizeFresh(std::vector<int>& numbers, std::size_t size)
{
    if (numbers.capacity() < size) {
        numbers.reserve(size);
        adviseLargePages(numbers.data(), numbers.capacity() * sizeof(int));
    }
    numbers.resize(size);
}
