/*
 * Turns what the player typed into numbers and prices, and values back into text for windows and
 * file names. A typed price passes through trimmed, loses its dollar sign, and is then parsed
 * whole. No state is kept between calls.
 */
#include "app/ControllerHelpers.h"

#include "base/PelloraException.h"
#include "games/Catalogue.h"

#include <FL/Fl_Value_Input.H>

#include <climits>
#include <cmath>

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

int fieldValue(const Fl_Value_Input* field)
{
    const double value = std::trunc(field->value());
    // NaN fails both comparisons below and would reach the cast, which is undefined for it and for
    // values outside int.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

Cents typedPricePerGame(const std::string& typed)
{
    std::string text = trimmed(typed);
    // The second trim lets "$ 1.35" through as "1.35"; a lone "$" becomes empty and counts as
    // nothing typed.
    if (!text.empty() && text[0] == '$')
        text = trimmed(text.substr(1));
    if (text.empty())
        return -1;
    Cents price = 0;
    // The whole text must be consumed. Negative prices are refused, so -1 keeps its one meaning.
    if (parseDollars(text.data(), text.size(), price) != text.size() || price < 0)
        throw PelloraException("The price per game is not an amount of dollars: \"" + trimmed(typed) + "\".",
                               "Type what one game cost, as 1.35 or $1.35, or leave it empty.");
    return price;
}

std::string groupedDollars(Cents amount)
{
    // The most negative amount has no positive counterpart; no sum reaches it.
    return (amount < 0 ? "-$" : "$") + formatDollarsGrouped(amount < 0 ? -amount : amount);
}

std::string withExtension(const std::string& name, const std::string& extension)
{
    // The size test comes first because the unsigned subtraction would wrap for a shorter name.
    const bool has = name.size() > extension.size() &&
                     name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
    return has ? name : name + extension;
}

PelloraException notOfGameError(const ResultsGame& game, const Outcome& ofGame)
{
    return PelloraException("The stored results are not of this game.",
                            ofGame.reason() + ".\nUpdate/Download Results in the Results Manager fetches its complete " +
                                game.title + " history anew.");
}
