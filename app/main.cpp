#include "app/Pellora.h"
#include "app/PelloraException.h"
#include "app/ShowError.h"
#include "history/DataFolder.h"
#include "history/Download.h"
#include "history/DrawHistory.h"

#include <FL/Fl.H>
#include <FL/Fl_Shared_Image.H>
#include <FL/Fl_Window.H>

#include <memory>
#include <string>

namespace {

// Exit status when the program could not start; the player has seen why.
constexpr int kCouldNotStart = 1;

// Everything from the results store to the end of the event loop. Returns
// the exit status.
int run(const std::string& dataFolder)
{
    std::unique_ptr<DrawHistory> history;
    try {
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
    const int status = Fl::run();
    // The windows and the store go before main returns, not in the static
    // destructors where the toolkit may already be gone.
    pellora.reset();
    return status;
}

}  // namespace

// Arguments are ignored: the program has no command line of its own.
int main()
{
    std::string dataFolder;
    std::string folderError;
    if (!dataFolderPath(dataFolder, folderError)) {
        showError(PelloraException("Could not find a folder for the results files", folderError));
        return kCouldNotStart;
    }
    fl_register_images();

    // A failed download is told in the error box while the others go on.
    setDownloadErrorReporter(showError);

    return run(dataFolder);
}
