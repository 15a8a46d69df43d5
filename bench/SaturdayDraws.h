#pragma once

// A Saturday Tattslotto results file in the publisher's layout for the
// benchmarks: every odd draw number from 1621 to 4699 (1,540 draws), each on
// the Saturday it would have fallen on, random numbers and made-up dividends (some draws without a
// first-division winner), so both Division 6 rules apply.

#include "history/DrawGate.h"
#include "history/Freshness.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace saturday_draws {

constexpr int firstDraw = 1621;
constexpr int lastDraw = 4699;

// Writes the file at `path`.
inline void write(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "Draw Number, Draw Date (yyyymmdd), Winning Number 1,2,3,4,5,6, Supplementary 1,2, Division 1,2,3,4,5,6\n";
    std::mt19937 random(20201010);
    std::uniform_int_distribution<int> number(1, 45);
    for (int draw = firstDraw; draw <= lastDraw; draw += 2) {
        std::vector<int> balls;
        while (balls.size() < 8) {
            const int n = number(random);
            if (std::find(balls.begin(), balls.end(), n) == balls.end())
                balls.push_back(n);
        }
        const Date saturday = likelyDrawDate(*resultsGame(0), draw);
        char date[32];
        std::snprintf(date, sizeof date, "%04d%02d%02d", saturday.year(), saturday.month(), saturday.day());
        out << '"' << draw << "\",\"" << date << '"';
        for (int n : balls)
            out << ",\"" << n << '"';
        const int cents = draw % 100;
        out << ",\"$" << (draw % 7 == 0 ? 0 : 1000000) << "." << cents / 10 << cents % 10 << "\""
            << ",\"$25,000.15\",\"$3,000.26\",\"$90.37\",\"$45.48\",\"$30.59\"\n";
    }
}

}  // namespace saturday_draws
