#include "history/Date.h"

#include <cstdlib>

namespace {

const char* const monthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Converts `length` characters starting at `from` the way atoi does, but
// never reads past the end of a short text: the characters that are not
// there count as absent digits.
int digitsAt(const char* text, std::size_t textLength, std::size_t from, std::size_t length)
{
    char buffer[5] = {};
    for (std::size_t i = 0; i < length && from + i < textLength; ++i)
        buffer[i] = text[from + i];
    return std::atoi(buffer);
}

// The days of a month in the Gregorian calendar; `month` is 1..12.
int daysInMonth(int month, int year)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

Date::Date(int day, int month, int year) : m_day(day), m_month(month), m_year(year)
{
}

Date::Date(const char* text)
{
    if (!text)
        return;
    // Only the first eight characters count, and a short text must not be
    // read past its terminator.
    std::size_t length = 0;
    while (length < 8 && text[length] != '\0')
        ++length;
    const int year = digitsAt(text, length, 0, 4);
    const int month = digitsAt(text, length, 4, 2);
    const int day = digitsAt(text, length, 6, 2);
    // A day the month does not have (31 February) is no draw's date.
    if (month > 0 && month <= 12 && day > 0 && day <= daysInMonth(month, year)) {
        m_day = day;
        m_month = month;
        m_year = year;
    }
}

std::string Date::toString() const
{
    if (isNull())
        return std::string();
    std::string text = std::to_string(m_day);
    text += '/';
    if (m_month >= 1 && m_month <= 12)
        text += monthNames[m_month - 1];
    else
        text += std::to_string(m_month);
    text += '/';
    text += std::to_string(m_year);
    return text;
}

std::ostream& operator<<(std::ostream& out, const Date& date)
{
    return out << date.toString();
}
