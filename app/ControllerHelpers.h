#pragma once

// What the controllers of several windows share: reading what the player
// typed, amounts as the windows show them, file names as they are saved,
// and the refusal to check against a stored file of another game.

#include "base/Outcome.h"
#include "games/Money.h"

#include <string>

class Fl_Value_Input;
class PelloraException;
struct ResultsGame;

// A text without the blanks and TABs around it.
std::string trimmed(const std::string& text);

// Reads a value field of a window as the operations do: the value
// truncated toward zero, clamped to the int range.
int fieldValue(const Fl_Value_Input* field);

// A price per game as typed in a window ("1.35", "$1.35", blanks around);
// -1 when nothing is typed. Throws PelloraException for anything else.
Cents typedPricePerGame(const std::string& typed);

// Amounts as the windows show them: "$1,014,584.29", "-$2.70"; counts are
// shown by groupedCount ("1,048,576").
std::string groupedDollars(Cents amount);

// `name` ending in `extension` (".tatts"), which is added when it does not.
// Case-sensitive; a name no longer than the extension itself never counts
// as carrying it, so ".tatts" alone becomes ".tatts.tatts".
std::string withExtension(const std::string& name, const std::string& extension);

// The windows' refusal to check tickets against a stored file that is not of
// their game, `ofGame` being the failed DrawHistory::storedFileOfGame: "The
// stored results are not of this game.", with why and what fetches the
// game's own results.
PelloraException notOfGameError(const ResultsGame& game, const Outcome& ofGame);
