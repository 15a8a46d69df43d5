// The entry form's reading of a typed number. It promises to read a field
// the way a standard input stream reads an int, so the stream itself is the
// reference: for any text the two must agree, out-of-range numbers
// included. A field counts as blank exactly when it holds only white space.

#include "base/FormInteger.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <locale>
#include <memory>
#include <sstream>
#include <string>

namespace {

// What `std::istream >> int` makes of the text in the "C" locale: 0 when it
// does not start with a number, the nearest limit when the number is too
// large.
int streamReading(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    int value = 0;
    in >> value;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The field's text as the toolkit hands it over: a C string exactly as
    // long as the input, so a read past its end is caught.
    std::unique_ptr<char[]> text(new char[size + 1]);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';

    const int value = readFormInteger(text.get());
    const std::string field(text.get());  // up to the first NUL, as a C string ends
    FUZZ_EXPECT(value == streamReading(field));
    const bool blank = field.find_first_not_of(" \t\n\r\v\f") == std::string::npos;
    FUZZ_EXPECT(!blank || value == 0);
    FUZZ_EXPECT(readFormInteger(nullptr) == 0);
    return 0;
}
