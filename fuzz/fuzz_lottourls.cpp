// The "lottourls" reader: the store reads the address list when it is made.
// Whatever the list holds, the store must come up with an address (possibly
// empty) for each of its five games and no address that the file did not
// give, and answer look-ups on its (empty) tables. Its notes of mistakes,
// at most one per pair read, each name the file and a line of it and hold
// no control character.

#include "fuzz/FuzzSupport.h"
#include "history/DrawHistory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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
    const std::vector<std::string>& problems = history.urlProblems();
    FUZZ_EXPECT(problems.size() <= 5);
    const std::size_t lines = 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    for (const std::string& problem : problems) {
        FUZZ_EXPECT(problem.rfind(urls + ", line ", 0) == 0);
        const std::size_t line = std::strtoul(problem.c_str() + urls.size() + 7, nullptr, 10);
        FUZZ_EXPECT(line >= 1 && line <= lines);
        for (const char c : problem)
            FUZZ_EXPECT(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
        // A word is shown cut to 60 characters, each control character of
        // it as four; the rest is the message's fixed text.
        FUZZ_EXPECT(problem.size() < urls.size() + 450);
    }
    return 0;
}
