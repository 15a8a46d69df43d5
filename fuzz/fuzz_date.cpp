// The date text parser. The text comes from downloaded files, so it may be
// any length and hold any bytes; the constructor reads at most eight
// characters and never past the terminator. A Date it makes is either the
// all-zero "no date" or a day and month inside their ranges whose text form
// names them.

#include "fuzz/FuzzSupport.h"
#include "history/Date.h"
#include "history/DrawTable.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

void checkDate(const Date& date)
{
    const std::string text = date.toString();
    if (date.isNull()) {
        FUZZ_EXPECT(text.empty());
        return;
    }
    FUZZ_EXPECT(date.day() >= 1 && date.day() <= 31);
    FUZZ_EXPECT(date.month() >= 1 && date.month() <= 12);
    // Four characters make the year; a sign may stand among them.
    FUZZ_EXPECT(date.year() >= -999 && date.year() <= 9999);
    FUZZ_EXPECT(text.size() <= 11);
    const std::string dayPart = std::to_string(date.day()) + "/";
    const std::string yearPart = "/" + std::to_string(date.year());
    FUZZ_EXPECT(text.compare(0, dayPart.size(), dayPart) == 0);
    FUZZ_EXPECT(text.size() == dayPart.size() + 3 + yearPart.size());
    FUZZ_EXPECT(text.compare(text.size() - yearPart.size(), yearPart.size(), yearPart) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An exactly sized copy without a terminator inside the allocation would
    // let AddressSanitizer catch a read past the text; the terminator is the
    // last byte, so any read beyond it is past the end.
    std::unique_ptr<char[]> text(new char[size + 1]);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';

    const Date date(text.get());
    checkDate(date);
    FUZZ_EXPECT(Date(text.get()) == date);

    // As a field of a results file: quotes around it are dropped first.
    const Date field = parseDate(std::string(text.get(), size));
    checkDate(field);
    return 0;
}
