#include "base/FileSystem.h"
#include "app/Pellora.h"
#include "base/PelloraException.h"
#include "app/ShowError.h"
#include "base/Version.h"
#include "history/DataFolder.h"
#include "history/Download.h"
#include "history/DrawHistory.h"
#include "history/Freshness.h"
#include "history/Http.h"
#include "ui/Dialogs.h"
#include "ui/WindowIdentity.h"

#include <FL/Fl.H>
#include <FL/Fl_Shared_Image.H>
#include <FL/Fl_Window.H>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Exit status when the program could not start; the player has seen why.
constexpr int kCouldNotStart = 1;

// A name a file manager hands over when the player opens a saved-game
// file with the program: it ends in ".tatts", in any case.
bool isGamesFile(const char* argument)
{
    static const char kExtension[] = ".tatts";
    const std::size_t length = std::strlen(argument);
    const std::size_t extension = sizeof kExtension - 1;
    if (length <= extension)
        return false;
    for (std::size_t i = 0; i < extension; ++i)
        if (std::tolower(static_cast<unsigned char>(argument[length - extension + i])) != kExtension[i])
            return false;
    return true;
}

// Everything from the results store to the end of the event loop. Returns
// the exit status.
int run(const std::string& dataFolder, const std::vector<std::string>& gamesFiles)
{
    std::unique_ptr<DrawHistory> history;
    try {
        // A day set for scripts that is no day is told now, not the first
        // time the Results Manager judges the results' age.
        useTodaySetting();
        requireTimeoutSettings();
        history = std::make_unique<DrawHistory>(dataFolder);
    } catch (const PelloraException& error) {
        showError(error);
        return kCouldNotStart;
    }

    // The controller owns the store from here on.
    std::unique_ptr<Pellora> pellora;
    try {
        pellora = std::make_unique<Pellora>(history.release(), dataFolder);
    } catch (const PelloraException& error) {
        showError(error);
        return kCouldNotStart;
    }
    pellora->openWindows();
    // As File/Open would: each onto its game's tab, or the error box. The
    // file chooser then opens where the file was.
    for (const std::string& path : gamesFiles)
        if (pellora->openGamesFile(path) == 0)
            rememberFileChooserFolder(folderOf(absolutePath(path)));
    pellora->offerResultsUpdate();
    const int status = Fl::run();
    // The windows and the store go before main returns, not in the static
    // destructors where the toolkit may already be gone.
    pellora.reset();
    return status;
}

}  // namespace

// The program has no options of its own but --version. Saved-game files
// named on the command line are opened; every other argument is ignored.
int main(int argc, char** argv)
{
    std::vector<std::string> gamesFiles;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("pellora %s\n", PELLORA_VERSION);
            return 0;
        }
        if (isGamesFile(argv[i]))
            gamesFiles.push_back(argv[i]);
    }

    giveWindowsPelloraIdentity();
    const Result<std::string> dataFolder = dataFolderPath();
    if (!dataFolder.ok()) {
        showError(PelloraException("Could not find a folder for the results files", dataFolder.reason()));
        return kCouldNotStart;
    }
    fl_register_images();

    return run(*dataFolder, gamesFiles);
}
