// File "Open" and "Save": saved-game files.
#include "base/FileSystem.h"
#include "app/Pellora.h"
#include "app/ControllerHelpers.h"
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

}  // namespace

int Pellora::saveGames()
{
    const std::optional<std::string> chosen = chooseFile("Save Tatts Game", kPattern, "", FileUse::save);
    if (!chosen)
        return -1;
    const std::string path = withExtension(*chosen, kExtension);
    GameTab* tab = currentTab();

    if (canOpenForReading(path) && askChoice("Do you want to overwrite this file?", "CANCEL", "No", "Yes") != 2)
        return -1;

    try {
        if (tab == nullptr)
            throw PelloraException("Unknown game type!", "Please let the author know of this issue");
        if (tab->batch().gameCount() == 0)
            throw PelloraException("There are no games to save.", " ");
        tab->batch().saveToFile(path);
    } catch (const PelloraException& error) {
        showError(error);
        return -1;
    }
    tab->keptInFile(path);
    showTitle();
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
        GameTab* tab = tabOf(format.family);
        if (tab == nullptr)
            return -1;
        // The file's tag names the form of the game; the tab plays it from now.
        setTabFormat(tab->game(), format);
        tab->dropBatch();
        tab->takeBatch(std::move(loaded));

        numberOfGames->value(tab->batch().gameCount());
        tab->appendListing();
        tab->keptInFile(path);
        selectGameTab(tab->game());
    } catch (const PelloraException& error) {
        showError(error);
        return -1;
    }
    return 0;
}
