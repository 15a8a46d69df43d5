/*
 * Turns a game value into its tag and back through one table indexed by the enum value, so the
 * table's order must follow GameType.
 */
#include "games/GameType.h"

namespace {

const std::string gameTags[gameTypeCount] = {
    "TATTS_GAME",
    "OZLOTTO_GAME",
    "POWERBALL_GAME",
    "LOTTOSTRIKE_GAME",
    "SETFORLIFE_GAME",
    "MONWED_TATTS_GAME",
};

// Needs static storage because gameTag returns it by reference.
const std::string noTag;

}  // namespace

const std::string& gameTag(GameType type)
{
    if (type < 0 || type >= gameTypeCount)
        return noTag;
    return gameTags[type];
}

GameType gameTypeFromTag(const std::string& tag)
{
    for (int i = 0; i < gameTypeCount; ++i)
        if (gameTags[i] == tag)
            return static_cast<GameType>(i);
    return NO_GAME;
}
