#pragma once

// Wheels: games made from a player's chosen numbers so that a prize is
// guaranteed under a stated condition, with far fewer games than the System
// entry of the same numbers.
//
// The guarantee "M if P": whenever at least P of the winning numbers are
// among the V chosen numbers, at least one game of the wheel holds at least M
// of them. A wheel with K numbers per game is a lotto design L(V, K, P, M);
// when P = M it is a covering, whose smallest size C(V, K, M) is bounded
// from below by Schönheim's bound.
//
// The wheel is built by four searches side by side, each on a thread of
// its own: two from a greedy start, two from a wheel that turning the
// numbers round maps onto itself (found by annealing a few base games over
// the orbits of P-sets) or, on twenty numbers, one that the rotations of a
// dodecahedron do (found exactly among their short orbits). Each goes on
// by tabu search on the number of P-sets left unsatisfied, removing a game
// each time a full wheel is found and starting again from its smallest
// full wheel when a try stalls. The smallest wheel of all is kept.
// Whatever the searches did, the wheel returned is checked exactly, P-set
// by P-set, before it is handed out.
//
// The search is measured in work (P-sets looked at), not in time: the same
// seed and the same budget give the same wheel on any machine. The budget is
// given in seconds and turned into work at a fixed rate for each of the
// four searches, so a slow machine, or one with fewer than four cores,
// takes longer over it rather than finding a different wheel.

#include "games/Catalogue.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// "M if P": M winning numbers in a game whenever P are among the chosen.
struct Guarantee {
    int match = 0;   // M
    int ofDrawn = 0; // P

    bool operator==(const Guarantee& other) const { return match == other.match && ofDrawn == other.ofDrawn; }
};

// The most numbers a wheel is made from, and the most games it may hold.
constexpr int mostWheelNumbers = 30;
constexpr int mostWheelGames = 5000;
// The search's budget when none is given.
constexpr double defaultWheelSeconds = 10.0;

// Whether wheels are made for tickets of `format`: the games played today,
// whose numbers are not ordered.
bool wheelsFit(const TicketFormat& format);
// Those formats, in catalogue order.
std::vector<const TicketFormat*> wheelFormats();

// "3-if-4" as a guarantee; false for any other text.
bool parseGuarantee(const std::string& text, Guarantee& guarantee);
// "3-if-4".
std::string guaranteeName(Guarantee guarantee);

// The guarantees a wheel of `chosen` numbers of `format` may have, the
// strongest first: every M if P with 1 <= M <= P, M <= the numbers per game,
// P <= the numbers drawn and P <= chosen.
std::vector<Guarantee> allowedGuarantees(const TicketFormat& format, int chosen);

// The guarantee in words: "if 3 of the 6 winning numbers are among your 12
// numbers, at least one game holds 3 of them".
std::string guaranteeInWords(const TicketFormat& format, int chosen, Guarantee guarantee);

// Whether these numbers and this guarantee make a wheel: ok when they do;
// else failed with what is wrong, saying what is allowed. The numbers need
// not be sorted.
Outcome checkWheel(const TicketFormat& format, const std::vector<int>& numbers, Guarantee guarantee);

// Schönheim's lower bound on the games of a wheel of V numbers, K a game,
// guaranteeing M if M; 0 when it is past counting.
long long schonheimBound(int v, int k, int m);

struct WheelRequest {
    const TicketFormat* format = nullptr;
    std::vector<int> numbers;  // the chosen numbers, V of them
    Guarantee guarantee;
    double seconds = defaultWheelSeconds;
    std::uint64_t seed = 1;
};

// How far the search is, for a progress bar: `done` of 1, the smallest full
// wheel found so far (0 before the first), the size being tried.
struct WheelProgress {
    double done = 0;
    int bestGames = 0;
    int tryingGames = 0;
};
// Called now and then during the search, always on the thread that called
// buildWheel; returning false stops it.
using WheelProgressFunction = std::function<bool(const WheelProgress&)>;

struct Wheel {
    std::vector<std::vector<int>> games;  // each ascending, in the chosen numbers
    long long bound = 0;                  // Schönheim's bound when M = P, else 0
    bool provenSmallest = false;          // the games are as few as the bound
    bool stopped = false;                 // the search was stopped early
};

// Builds a wheel. Throws PelloraException with checkWheel's reason for a
// request it does not allow, or when the guarantee needs more than
// mostWheelGames games. A search stopped before its first full wheel
// returns no games and `stopped`; one stopped later returns the smallest
// wheel found so far (the one the last progress report counted).
Wheel buildWheel(const WheelRequest& request, const WheelProgressFunction& progress = {});

// The exact check of a guarantee over every set of P chosen numbers: true
// when each has M numbers in some game. Otherwise `uncovered` (when given)
// receives a set that no game holds M of, its numbers ascending. Games
// may hold other numbers, and any number of them (a System entry counts as
// all of its games).
bool guaranteeHolds(const std::vector<std::vector<int>>& games, const std::vector<int>& chosen,
                    Guarantee guarantee, std::vector<int>* uncovered = nullptr);
