// File "Open" and "Save": saved-game files.
#include "base/FileSystem.h"
#include "app/Pellora.h"
#include "base/PelloraException.h"
#include "app/ShowError.h"
#include "games/Batches.h"
#include "ui/Dialogs.h"

#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Value_Input.H>

#include <optional>
#include <string>

namespace {

const std::string kExtension = ".tatts";
// Both choosers show the saved-game files first, every file one choice away.
const std::string kPattern = "Pellora games\t*" + kExtension;

// Case-sensitive; a name no longer than the extension itself never counts
// as carrying it, so ".tatts" alone becomes ".tatts.tatts".
std::string withGamesExtension(const std::string& name)
{
    const bool hasExtension = name.size() > kExtension.size() &&
                              name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) == 0;
    return hasExtension ? name : name + kExtension;
}

}  // namespace

int Pellora::saveGames()
{
    const std::optional<std::string> chosen = chooseFile("Save Tatts Game", kPattern, "", FileUse::save);
    if (!chosen)
        return -1;
    const std::string path = withGamesExtension(*chosen);
    const GameType type = currentGame();

    if (canOpenForReading(path) && askChoice("Do you want to overwrite this file?", "CANCEL", "No", "Yes") != 2)
        return -1;

    try {
        LottoGame* games = game(type);
        if (games == nullptr)
            throw PelloraException("Unknown game type!", "Please let the author know of this issue");
        if (games->gameCount() == 0)
            throw PelloraException("There are no games to save.", " ");
        games->saveToFile(path);
    } catch (const PelloraException& error) {
        showError(error);
        return -1;
    }
    keptInFile(type, path);
    return 0;
}

int Pellora::openGames()
{
    const std::optional<std::string> chosen = chooseFile("Load Tatts file", kPattern, "", FileUse::open);
    if (!chosen)
        return -1;
    return openGamesFile(*chosen);
}

int Pellora::openGamesFile(const std::string& path)
{
    try {
        // The file is read in full before the tab lets go of its games, so a
        // file that fails half way leaves the tab exactly as it was.
        std::unique_ptr<LottoGame> loaded = openBatch(path);
        const TicketFormat& format = loaded->format();
        const GameType type = format.family;
        std::unique_ptr<LottoGame>* slot = gameSlot(type);
        if (slot == nullptr)
            return -1;
        // The file's tag names the form of the game; the tab plays it from now.
        setTabFormat(type, format);
        *slot = std::move(loaded);

        numberOfGames->value((*slot)->gameCount());
        gamesBuffer(type)->text("");
        appendListing(type);
        keptInFile(type, path);
        selectGameTab(type);
    } catch (const PelloraException& error) {
        showError(error);
        return -1;
    }
    return 0;
}
