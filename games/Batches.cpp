/*
 * Turns a format or a saved file into a batch of games and guards how many may be asked for.
 * emptyBatch picks the rule class; generateBatch and openBatch both start from it, then fill the
 * batch with random games or with the file's. The caller owns the result. generateBatch does not
 * check the limit itself, so an unchecked count must pass requireGameCount first.
 */
#include "games/Batches.h"

#include "base/PelloraException.h"
#include "games/FormatGame.h"
#include "games/LottostrikeGame.h"
#include "games/OzlottoGame.h"
#include "games/PowerballGame.h"
#include "games/SetforlifeGame.h"
#include "games/TattslottoGame.h"
#include "games/TicketFile.h"

// The count is a long long, so a number too large for the int that generateBatch takes is refused
// here before it can be narrowed.
void requireGameCount(long long count, const std::function<void()>& beforeTooMany)
{
    if (count == 0)
        throw PelloraException("How many games?",
                               "Please enter the number of games you wish to generate numbers for.");
    if (count < 0 || count > mostGames) {
        if (beforeTooMany)
            beforeTooMany();
        throw PelloraException("Can't do more than a million or so games", " ");
    }
}

std::unique_ptr<LottoGame> emptyBatch(const TicketFormat& format)
{
    // The five tabs' games are batches of their own rule classes; any other
    // format is played by its catalogue row alone.
    switch (format.family) {
    // Tattslotto and Lotto Strike have one catalogue row apiece, so their classes need no format;
    // the other three families have several.
    case TATTS: return std::make_unique<tattslottoGame>();
    case OZLOTTO: return std::make_unique<ozlottoGame>(format);
    case POWERBALL: return std::make_unique<powerballGame>(format);
    case LOTTOSTRIKE: return std::make_unique<lottostrikeGame>();
    case SETFORLIFE: return std::make_unique<setforlifeGame>(format);
    default: break;
    }
    if (format.hasPowerball())
        return std::make_unique<powerballGame>(format);
    return std::make_unique<FormatGame>(format);
}

std::unique_ptr<LottoGame> generateBatch(const TicketFormat& format, int count, bool ensurePowerball)
{
    std::unique_ptr<LottoGame> batch = emptyBatch(format);
    if (count == 0)
        return batch;
    if (auto* powerball = dynamic_cast<powerballGame*>(batch.get()))
        powerball->generatePowerballGames(count, ensurePowerball);
    else
        batch->generate(count);
    return batch;
}

std::unique_ptr<LottoGame> openBatch(const std::string& path)
{
    const TicketFormat* format = readFormat(path.c_str());
    // No plain-game tag: a second look tells a System or PowerHit file from a foreign one, so that
    // the message fits.
    if (!format) {
        if (const TicketFormat* system = systemFileFormat(path))
            throw PelloraException(std::string("This file holds ") + system->title +
                                       " System or PowerHit entries, which the game tabs cannot check.",
                                   path + "\nCheck them in the Tickets window (Options > Tickets), or with pellora-cli: "
                                          "pellora-cli history FILE --results GAME");
        throw PelloraException("This isn't a file created by this program.\nNot going to try to open it.",
                               path.c_str());
    }
    std::unique_ptr<LottoGame> batch = emptyBatch(*format);
    batch->loadFromFile(path.c_str());
    return batch;
}
