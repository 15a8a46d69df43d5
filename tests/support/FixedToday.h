#pragma once

#include "base/Clock.h"

// Puts a clock fixed on one day in place while the object lives, then the
// system's own clock again (tests do not nest them).
class FixedToday {
public:
    FixedToday(int day, int month, int year) : m_clock(CalendarDay{day, month, year}) { setClock(&m_clock); }
    // The day written YYYYMMDD, as in the scripts' PELLORA_TODAY.
    explicit FixedToday(const char* yyyymmdd) : FixedToday(digits(yyyymmdd, 6, 2), digits(yyyymmdd, 4, 2), digits(yyyymmdd, 0, 4)) {}
    ~FixedToday() { setClock(nullptr); }
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;

private:
    static int digits(const char* text, int from, int count)
    {
        int value = 0;
        for (int i = from; i < from + count; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    }

    FixedClock m_clock;
};
