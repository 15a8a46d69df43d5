#pragma once

// Making and opening batches of games of any format: the one place that
// knows which rule class plays which format, and the limit on a batch.

#include "games/Catalogue.h"
#include "games/LottoGame.h"

#include <functional>
#include <memory>
#include <string>

// The largest batch a player may generate (2 to the power 20).
constexpr long long mostGames = 1048576;

// Refuses a number of games to generate: 0 with "How many games?", a
// negative number or one above mostGames with "Can't do more than a million
// or so games". `beforeTooMany` runs just before the second is thrown.
void requireGameCount(long long count, const std::function<void()>& beforeTooMany = nullptr);

// An empty batch of `format`.
std::unique_ptr<LottoGame> emptyBatch(const TicketFormat& format);

// `count` random games of `format`; `ensurePowerball` hands out every
// Powerball in turn (Powerball formats only).
std::unique_ptr<LottoGame> generateBatch(const TicketFormat& format, int count, bool ensurePowerball);

// The games of a saved-game file, of whatever format its tag names. Throws
// PelloraException "This isn't a file created by this program." when the
// tag names none, and the readers' errors for a file that cannot be read or
// is damaged. A file of System or PowerHit entries (games/TicketFile.h) is
// refused with a message of its own: a batch holds plain games only.
std::unique_ptr<LottoGame> openBatch(const std::string& path);
