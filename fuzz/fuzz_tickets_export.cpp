// The import of a tickets export (pellora-cli tickets import), of any text,
// into a real database in the scratch folder, against stored Saturday draws.
//
// An export the import takes must be written back by the store as an export
// that imports into another database as the same text, and every ticket and
// result it brought must list, show and be checked without fault; one it
// refuses must leave the database without a ticket.

#include "base/Clock.h"
#include "base/PelloraException.h"
#include "fuzz/FuzzSupport.h"
#include "history/DrawHistory.h"
#include "history/TicketStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Saturday draws 4089 to 4095: the ones before and after the rule change of
// draw 4093, with their dividends.
const char* const saturdayResults =
    "\"4089\",\"20200926\",\"1\",\"7\",\"22\",\"28\",\"36\",\"42\",\"11\",\"14\",\"$1,000,007.57\",\"$25,007.68\","
    "\"$3,007.79\",\"$97.90\",\"$53.01\",\"$38.12\"\n"
    "\"4091\",\"20201003\",\"3\",\"11\",\"21\",\"24\",\"29\",\"38\",\"36\",\"40\",\"$1,000,008.31\",\"$25,008.42\","
    "\"$3,008.53\",\"$98.64\",\"$53.75\",\"$38.86\"\n"
    "\"4093\",\"20201010\",\"5\",\"12\",\"24\",\"26\",\"34\",\"37\",\"2\",\"3\",\"$1,000,009.05\",\"$25,009.16\","
    "\"$3,009.27\",\"$99.38\",\"$54.49\",\"TBA\"\n"
    "\"4095\",\"20201017\",\"5\",\"8\",\"12\",\"14\",\"16\",\"38\",\"3\",\"17\",\"$0.00\",\"$25,009.90\","
    "\"$3,000.04\",\"$90.15\",\"$45.26\",\"$30.37\"\n";

// A folder of the scratch folder, made once, ending with the separator.
std::string folder(const char* name)
{
    const std::string path = scratchPath(name) + "/";
    std::filesystem::create_directories(path);
    return path;
}

const DrawHistory& history()
{
    static const std::unique_ptr<DrawHistory> stored = [] {
        const std::string results = folder("results");
        const std::string file = results + "TattsLotto.csv";
        writeScratch(file, reinterpret_cast<const std::uint8_t*>(saturdayResults), std::strlen(saturdayResults));
        return DrawHistory::forReading(results);
    }();
    return *stored;
}

// Each input starts from no database.
std::string emptyDataFolder(const char* name)
{
    const std::string path = folder(name);
    for (const char* file : {"pellora.db", "pellora.db-wal", "pellora.db-shm"})
        std::remove((path + file).c_str());
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The day of the results' last draw and a few after: dates judged alike on every run.
    static const FixedClock day(CalendarDay{21, 10, 2020});
    setClock(&day);
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string exported;
    {
        TicketStore store(emptyDataFolder("first"));
        try {
            store.importText(text, history());
        } catch (const PelloraException&) {
            FUZZ_EXPECT(store.tickets().empty());
            return 0;
        }
        exported = store.exportText();
        for (const KeptTicket& ticket : store.tickets()) {
            const std::vector<TicketResult> results = store.results(ticket.id);
            FUZZ_EXPECT(!ticketDraws(ticket, history()).empty());
            FUZZ_EXPECT(!ticketStatus(ticket, results, history()).empty());
            for (const TicketResult& result : results)
                FUZZ_EXPECT(!ticketResultText(result, true).empty());
        }
        store.checkTickets(history());
        newResultsAnnouncement(store.newResults());
    }
    TicketStore copy(emptyDataFolder("second"));
    try {
        copy.importText(exported, history());
    } catch (const PelloraException&) {
        propertyFailed("an export of the store is refused by the import");
    }
    FUZZ_EXPECT(copy.exportText() == exported);
    return 0;
}
