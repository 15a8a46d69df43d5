/*
 * Tells the local calendar day through a replaceable clock: callers ask currentClock(), which
 * follows a pointer that setClock() moves to another clock or back.
 */
#include "base/Clock.h"

#include <ctime>

namespace {

const Clock systemClock;
const Clock* clockInPlace = &systemClock;

}  // namespace

CalendarDay Clock::today() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // The system counts months from 0 and years from 1900.
    return CalendarDay{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

const Clock& currentClock()
{
    return *clockInPlace;
}

void setClock(const Clock* clock)
{
    clockInPlace = clock ? clock : &systemClock;
}
