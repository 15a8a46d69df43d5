#pragma once

// A Saturday Tattslotto results file in the publisher's layout for the
// benchmarks: every odd draw number from 1621 to 4699 (1,540 draws), a week
// apart, random numbers and made-up dividends (some draws without a
// first-division winner), so both Division 6 rules apply.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace saturday_draws {

constexpr int firstDraw = 1621;
constexpr int lastDraw = 4699;

// Days since 1970-01-01 to a civil date (H. Hinnant's algorithm).
inline void civilFromDays(long days, int& year, int& month, int& day)
{
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long dayOfEra = days - era * 146097;
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Writes the file at `path`.
inline void write(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "Draw Number, Draw Date (yyyymmdd), Winning Number 1,2,3,4,5,6, Supplementary 1,2, Division 1,2,3,4,5,6\n";
    std::mt19937 random(20201010);
    std::uniform_int_distribution<int> number(1, 45);
    long days = 9865;  // Saturday 4 January 1997
    for (int draw = firstDraw; draw <= lastDraw; draw += 2, days += 7) {
        std::vector<int> balls;
        while (balls.size() < 8) {
            const int n = number(random);
            if (std::find(balls.begin(), balls.end(), n) == balls.end())
                balls.push_back(n);
        }
        int year = 0, month = 0, day = 0;
        civilFromDays(days, year, month, day);
        char date[32];
        std::snprintf(date, sizeof date, "%04d%02d%02d", year, month, day);
        out << '"' << draw << "\",\"" << date << '"';
        for (int n : balls)
            out << ",\"" << n << '"';
        const int cents = draw % 100;
        out << ",\"$" << (draw % 7 == 0 ? 0 : 1000000) << "." << cents / 10 << cents % 10 << "\""
            << ",\"$25,000.15\",\"$3,000.26\",\"$90.37\",\"$45.48\",\"$30.59\"\n";
    }
}

}  // namespace saturday_draws
