/*
 * Makes text and counts fit for messages. printable walks the bytes once: plain ASCII passes,
 * utf8Length decides which longer sequences pass whole, and appendEscaped spells out the rest. The
 * count functions build on std::to_string and groupedDigits, while wrapLines works alone. No state
 * is shared between calls.
 */
#include "base/PrintableText.h"

namespace {

// The length of the UTF-8 sequence that starts at `at`, or 0 when the bytes
// there are not one.
std::size_t utf8Length(const std::string& text, std::size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    // Tested before the later bytes are read, so a sequence cut off by the end of the text gives
    // 0.
    if (at + length > text.size())
        return 0;
    // U+0080..U+009F are control characters too.
    if (lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 0;
    return length;
}

void appendEscaped(std::string& out, unsigned char byte)
{
    switch (byte) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\0': out += "\\0"; return;
    default: break;
    }
    static const char hex[] = "0123456789abcdef";
    out += "\\x";
    out += hex[byte >> 4];
    out += hex[byte & 0xF];
}

}  // namespace

std::string printable(const std::string& text, std::size_t limit)
{
    std::string out;
    std::size_t shown = 0;  // characters written, an escape counting as one
    std::size_t at = 0;
    while (at < text.size()) {
        // Tested only while text remains, so a text of exactly `limit` characters gets no "...".
        if (shown == limit) {
            out += "...";
            break;
        }
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte < 0x7F) {
            out += static_cast<char>(byte);
            ++at;
        } else if (const std::size_t length = byte >= 0x80 ? utf8Length(text, at) : 0) {
            out.append(text, at, length);
            at += length;
        } else {
            // Only one byte is consumed, so a broken sequence does not swallow what follows: byte
            // 0xE2 before "A" gives "\xe2A".
            appendEscaped(out, byte);
            ++at;
        }
        ++shown;
    }
    return out;
}

std::string groupedDigits(std::string digits)
{
    // Going leftwards keeps the positions still to come unshifted: "1234567" gets commas at 4,
    // then 1.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

std::string groupedCount(long long count)
{
    const bool negative = count < 0;
    // Negated as unsigned, because the magnitude of the lowest long long does not fit the signed
    // type.
    const unsigned long long size =
        negative ? 0ULL - static_cast<unsigned long long>(count) : static_cast<unsigned long long>(count);
    return (negative ? "-" : "") + groupedDigits(std::to_string(size));
}

std::string plural(long long count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string groupedPlural(long long count, const char* one, const char* many)
{
    return groupedCount(count) + " " + (count == 1 ? one : many);
}

std::string wrapLines(const std::string& text, std::size_t columns)
{
    if (columns == 0)
        return text;
    std::string wrapped;
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = text.size();
        std::string line = text.substr(lineStart, lineEnd - lineStart);
        while (line.size() > columns) {
            // The search includes index `columns`, since a blank there is dropped: "hello world"
            // at 5 gives "hello" and "world".
            std::size_t cut = line.rfind(' ', columns);
            std::size_t resume = cut + 1;  // the blank is dropped
            if (cut == std::string::npos || cut == 0) {
                // The slash stays on the line, so it must lie within the first `columns`:
                // "ab/cdef" at 4 gives "ab/" and "cdef". A match at 0 is refused here and above;
                // `cut` is thus at least 1 and the line always shrinks.
                cut = line.find_last_of("/\\", columns - 1);
                cut = (cut == std::string::npos || cut == 0) ? columns : cut + 1;
                resume = cut;
            }
            wrapped += line.substr(0, cut) + "\n";
            line.erase(0, resume);
        }
        wrapped += line;
        if (lineEnd == text.size())
            break;
        wrapped += "\n";
        lineStart = lineEnd + 1;
    }
    return wrapped;
}
