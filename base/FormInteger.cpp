#include "base/FormInteger.h"

#include <climits>

namespace {

// The white space a stream skips in the "C" locale.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

int readFormInteger(const char* text)
{
    if (text == nullptr)
        return 0;
    while (isBlank(*text))
        ++text;

    bool negative = false;
    if (*text == '+' || *text == '-') {
        negative = *text == '-';
        ++text;
    }
    // The magnitude is gathered below the limit of its sign; once it would
    // pass it, the rest of the digits only decide nothing more.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    bool clamped = false;
    for (; isDigit(*text); ++text) {
        if (clamped)
            continue;
        magnitude = magnitude * 10 + (*text - '0');
        if (magnitude > limit) {
            magnitude = limit;
            clamped = true;
        }
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}
