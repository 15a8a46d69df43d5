#pragma once

// The local calendar day, behind one small seam like the file calls: the
// program asks the clock in place, which is the system's own unless a fixed
// day was put there (the PELLORA_TODAY setting of scripts, or a test).

struct CalendarDay {
    int day = 0;
    int month = 0;
    int year = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Today on the local clock.
    virtual CalendarDay today() const;
};

// A clock that always tells the same day.
class FixedClock : public Clock {
public:
    explicit FixedClock(CalendarDay day) : m_day(day) {}
    CalendarDay today() const override { return m_day; }

private:
    CalendarDay m_day;
};

// The clock in place.
const Clock& currentClock();
// Puts `clock` in place of the system's own (not owned; it must outlive its
// time in place); null restores the system's clock.
void setClock(const Clock* clock);
