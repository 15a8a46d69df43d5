#pragma once

#include <string>

// The lotteries Pellora knows. The tag string of a value heads its saved-game
// files and keys its address in the "lottourls" file.
enum GameType {
    TATTS = 0,
    OZLOTTO = 1,
    POWERBALL = 2,
    LOTTOSTRIKE = 3,
    SETFORLIFE = 4,
    MONWED_TATTS = 5,
    NO_GAME = 6
};

constexpr int gameTypeCount = 6;  // every value but NO_GAME has a tag

// The tag string of a game, e.g. "TATTS_GAME"; empty for NO_GAME.
const std::string& gameTag(GameType type);

// The game whose tag is exactly `tag` (case-sensitive), or NO_GAME.
GameType gameTypeFromTag(const std::string& tag);
