#include "app/Pellora.h"
#include "app/PelloraException.h"
#include "app/ShowError.h"
#include "history/DataFolder.h"
#include "history/Download.h"
#include "history/DrawHistory.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/Fl_Shared_Image.H>

#include <memory>
#include <string>

int main()
{
    std::string dataFolder;
    std::string folderError;
    if (!dataFolderPath(dataFolder, folderError)) {
        showError(PelloraException("Could not find a folder for the results files", folderError));
        return 1;
    }
    fl_register_images();

    // A failed download is told in the error box while the others go on.
    setDownloadErrorReporter(showError);

    std::unique_ptr<DrawHistory> history;
    try {
        history = std::make_unique<DrawHistory>(dataFolder);
    } catch (const PelloraException& error) {
        showError(error);
        return 1;
    }

    Pellora pellora(history.release(), dataFolder);
    pellora.makeWindows();
    pellora.mainWindow->show();
    pellora.buildOzLottoForm();
    pellora.buildTattslottoForm();
    pellora.buildPowerballForm();
    pellora.buildLottoStrikeForm();
    pellora.buildSetForLifeForm();
    return Fl::run();
}
