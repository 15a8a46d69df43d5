// The "lottourls" reader: the store reads the address list when it is made.
// Whatever the list holds, the store must come up with an address (possibly
// empty) for each of its five games and no address that the file did not
// give, and answer look-ups on its (empty) tables.

#include "fuzz/FuzzSupport.h"
#include "history/DrawHistory.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string urls = scratchPath("lottourls");
    // A data folder without results files: every table loads empty.
    static const std::string folder = scratchPath("data") + "/";
    writeScratch(urls, data, size);

    DrawHistory history(folder, urls);
    FUZZ_EXPECT(history.urlsLoaded());
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int game = 0; game < DrawHistory::resultCount; ++game) {
        const std::string address = history.url(game);
        FUZZ_EXPECT(address.find_first_of(" \t\n\r\v\f") == std::string::npos);
        FUZZ_EXPECT(address.empty() || text.find(address) != std::string::npos);
        FUZZ_EXPECT(history.drawCount(game) == 0);
        FUZZ_EXPECT(history.latestDrawNumber(game) == 0);
        FUZZ_EXPECT(history.balls(game, 0).empty());
        FUZZ_EXPECT(history.drawDate(game, 0).isNull());
    }
    return 0;
}
