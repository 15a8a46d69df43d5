/*
 * Works out how old a game's stored results are and words it for the player. Dates are turned into
 * day counts from 1 January 1970, so that ages, weekdays and draw days become plain integer
 * arithmetic. freshnessOf makes the judgement, and the label and the sentence only put its
 * Freshness into words. The setting acts through the clock in place, so useTodaySetting has to run
 * before today() is asked.
 */
#include "history/Freshness.h"

#include "base/Clock.h"
#include "base/PelloraException.h"
#include "base/PrintableText.h"
#include "history/DrawTable.h"

#include <cstdlib>

const char* const todayVariable = "PELLORA_TODAY";

namespace {

// The weekday of a day counted from 1 January 1970, a Thursday, as DrawDay
// counts them: 0 Sunday .. 6 Saturday.
int weekday(long days)
{
    // Day 0 gives 4, Thursday. The remainder keeps the sign of a day before 1970, so day -5 gives
    // -1, which the next line lifts to 6, Saturday.
    const long day = (days + 4) % 7;
    return static_cast<int>(day < 0 ? day + 7 : day);
}

// "3 days", "1 day", "5 weeks", "2 years": a span short enough to read at a
// glance and to fit the window's field.
std::string span(int days)
{
    if (days == 1)
        return "1 day";
    // Divisions round down: 59 days stay days, 60 become "8 weeks", 364 "52 weeks", and 729 are
    // still "1 year".
    if (days < 60)
        return std::to_string(days) + " days";
    if (days < 365)
        return std::to_string(days / 7) + " weeks";
    const int years = days / 365;
    return years == 1 ? "1 year" : std::to_string(years) + " years";
}

}  // namespace

std::string dateWithWeekday(const Date& date)
{
    static const char* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    if (date.isNull())
        return std::string();
    return std::string(names[weekday(daysSinceEpoch(date))]) + " " + date.toString();
}

long daysSinceEpoch(const Date& date)
{
    // Howard Hinnant's days_from_civil: exact for every Gregorian date.
    const long year = date.year() - (date.month() <= 2 ? 1 : 0);
    // Division truncates toward zero, so a negative year is shifted first to round down to its
    // 400-year era.
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    const long month = date.month();
    // Years run from March here, which puts the leap day last. 1 January 1970 counts as month 10
    // of 1969: day 306 of that year, day 135080 of era 4, and 4 * 146097 + 135080 - 719468 = 0.
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + date.day() - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of daysSinceEpoch, with the same March-based years; January and February therefore
// get their year back at the end.
Date dateFromEpochDays(long days)
{
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long dayOfEra = days - era * 146097;
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return Date(day, month, year);
}

void useTodaySetting()
{
    // Static because setClock is handed its address, which must stay good after this call returns.
    static FixedClock fixed{CalendarDay{}};
    const char* setting = std::getenv(todayVariable);
    if (!setting) {
        setClock(nullptr);
        return;
    }
    // Parsed and refused before the clock is touched, so a bad setting leaves the one in place.
    const Date date = parseDate(setting);
    if (date.isNull())
        throw PelloraException(std::string(todayVariable) + " is not a date.",
                               std::string(todayVariable) + " is set to \"" + printable(setting, 40) +
                                   "\". It must be a real day written YYYYMMDD, as 20261215, or be unset "
                                   "for the clock's day.");
    fixed = FixedClock(CalendarDay{date.day(), date.month(), date.year()});
    setClock(&fixed);
}

Date today()
{
    const CalendarDay day = currentClock().today();
    return Date(day.day, day.month, day.year);
}

Freshness freshnessOf(const ResultsGame& game, const Date& latestDraw, const Date& today)
{
    Freshness freshness;
    if (latestDraw.isNull() || today.isNull())
        return freshness;
    freshness.known = true;
    const long latest = daysSinceEpoch(latestDraw);
    const long now = daysSinceEpoch(today);
    freshness.ageDays = latest < now ? static_cast<int>(now - latest) : 0;

    const unsigned drawDays = game.latestEra().drawDays & EveryDay;
    if (drawDays == 0)
        return freshness;
    // Starts at yesterday, so a draw held today is not yet expected. With Saturday draws, a
    // Saturday looks back a full week and a Sunday one day. The zero mask returned above would
    // never end this loop.
    long due = now - 1;
    while (!(drawDays & (1u << weekday(due))))
        --due;
    if (latest < due) {
        freshness.stale = true;
        freshness.due = dateFromEpochDays(due);
    }
    return freshness;
}

std::string freshnessLabel(const Freshness& freshness)
{
    if (!freshness.known)
        return std::string();
    // A stale result is at least two days old, since its draw lies before a due day that itself
    // lies before today.
    if (freshness.stale)
        return "Outdated: " + span(freshness.ageDays);
    if (freshness.ageDays == 0)
        return "Drawn today";
    return span(freshness.ageDays) + " old";
}

std::string freshnessSentence(const ResultsGame& game, int latestDrawNumber, const Date& latestDraw,
                              const Freshness& freshness)
{
    if (!freshness.known)
        return std::string("No ") + game.title + " results are stored.";
    const std::string age = freshness.ageDays == 0 ? "from today" : span(freshness.ageDays) + " old";
    std::string sentence = std::string(game.title) + " results: the latest stored draw, " +
                           std::to_string(latestDrawNumber) + " on " + latestDraw.toString() + ", is " + age;
    if (!freshness.stale)
        return sentence + ".";
    return sentence + ", and a draw was due on " + freshness.due.toString() + ": they are out of date.";
}
