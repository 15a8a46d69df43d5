#pragma once

#include <ostream>
#include <string>

// The date of one lottery draw. It knows no calendar beyond what the results
// files need: no weekday and no arithmetic, only the length of each month.
//
// The all-zero Date means "no date": a default Date holds it, a look-up of an
// unknown draw returns it, and a text that fails the day or month check
// becomes it, so a Date built from downloaded text is always printable.
class Date {
public:
    Date() = default;
    Date(int day, int month, int year);

    // Reads the first eight characters as YYYYMMDD; a non-digit ends the
    // number it stands in, and characters after the eighth are never looked
    // at. A shorter text counts its missing digits as absent. When the month
    // is outside 1..12 or the day is not one of that month (0, 32, 30
    // February, 29 February of a year that is no leap year) the result is the
    // all-zero Date (see isNull()).
    explicit Date(const char* text);

    // "5/Jan/2026"; the empty string for the all-zero Date. A month outside
    // 1..12 (only possible through the setters or the three-number
    // constructor) is written as its number rather than read past the table.
    std::string toString() const;

    bool isNull() const { return m_day == 0 && m_month == 0 && m_year == 0; }

    int day() const { return m_day; }
    int month() const { return m_month; }
    int year() const { return m_year; }
    void setDay(int day) { m_day = day; }
    void setMonth(int month) { m_month = month; }
    void setYear(int year) { m_year = year; }

    bool operator==(const Date& other) const
    {
        return m_day == other.m_day && m_month == other.m_month && m_year == other.m_year;
    }
    bool operator!=(const Date& other) const { return !(*this == other); }

private:
    int m_day = 0;
    int m_month = 0;
    int m_year = 0;
};

// Writes toString() and nothing more.
std::ostream& operator<<(std::ostream& out, const Date& date);
