// The ticket file reader: plain game files and files of System and PowerHit
// entries, whatever their tag says.
//
// Tickets the reader accepts must check against a draw of their format with
// the largest prizes a results file can hand over, and write a file that
// reads back as the same entries and the same text.

#include "base/PelloraException.h"
#include "fuzz/FuzzSupport.h"
#include "games/TicketFile.h"
#include "history/TicketHistory.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A draw of the format: the first numbers win, the next are the
// supplementaries, the Powerball is 1.
StoredDraw drawOf(const TicketFormat& format, const DrawEra& era)
{
    StoredDraw draw;
    draw.era = &era;
    int number = 1;
    for (int i = 0; i < format.drawSize; ++i)
        draw.winning.push_back(number++);
    if (format.hasPowerball())
        draw.extra.push_back(1);
    else
        for (int i = 0; i < format.supplementaries; ++i)
            draw.extra.push_back(number++);
    const Cents most = std::numeric_limits<Cents>::max();
    draw.dividends = {most, most, -1, most, 1, most, 0, most, most};
    return draw;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string file = scratchPath("input.tatts");
    writeScratch(file, data, size);

    std::unique_ptr<Tickets> tickets;
    try {
        tickets = openTickets(file);
    } catch (const PelloraException&) {
        return 0;  // refused as damaged or foreign: nothing else to look at
    }
    FUZZ_EXPECT(tickets->entryCount() >= 0);

    const DrawEra era = typedDrawEra(tickets->format());
    const HistorySummary summary = checkHistory(*tickets, {drawOf(tickets->format(), era)}, HistoryOptions{1},
                                                [](const DrawOutcome&) {});
    FUZZ_EXPECT(summary.drawsChecked == 1);
    FUZZ_EXPECT(summary.won >= 0 && summary.cost >= 0);

    static const std::string saved = scratchPath("saved.tatts");
    const std::string text = ticketFileText(*tickets);
    writeScratch(saved, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    const std::unique_ptr<Tickets> reopened = openTickets(saved);
    FUZZ_EXPECT(&reopened->format() == &tickets->format());
    FUZZ_EXPECT(reopened->entryCount() == tickets->entryCount());
    for (int i = 0; i < tickets->entryCount(); ++i)
        FUZZ_EXPECT(reopened->entry(i) == tickets->entry(i));
    FUZZ_EXPECT(ticketFileText(*reopened) == text);
    return 0;
}
