// The report file, the help page and the licence text.
#include "base/FileSystem.h"
#include "app/Pellora.h"
#include "base/PelloraException.h"
#include "base/Resources.h"
#include "games/GameFile.h"
#include "ui/Dialogs.h"

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Text_Buffer.H>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

const char* const kHelpFile = "help.html";
const char* const kLicenseFile = "LICENSE";
// Block size for reading the licence into its buffer.
constexpr int kReadBlock = 131072;

std::string bufferText(Fl_Text_Buffer* buffer)
{
    if (buffer == nullptr)
        return std::string();
    char* text = buffer->text();
    std::string copy(text ? text : "");
    std::free(text);
    return copy;
}

}  // namespace

void Pellora::saveResults()
{
    const std::optional<std::string> chosen = chooseFile("Save Results", "", "", FileUse::save);
    if (!chosen)
        return;
    // The report goes to a file beside the target that replaces it only once
    // it is complete, so a full disk or a vanished folder never leaves the
    // player with half a report where a whole one was before.
    try {
        // The saved report says first which draw it checked.
        const std::string heading = m_checkedDraw.empty() ? std::string() : m_checkedDraw + "\n\n";
        replaceFileContents(*chosen, heading + bufferText(resultsBuffer), "Could not write file");
    } catch (const PelloraException&) {
        showMessage("Could not write file");
    }
}

// Both files are found where the program finds its files: the working
// folder first, then the installed data folder.
void Pellora::loadHelp()
{
    const std::string help = findResource(kHelpFile);
    if (helpView && !help.empty() && canOpenForReading(help))
        helpView->load(help.c_str());
}

void Pellora::showLicense()
{
    // Looked for and read afresh on every press, so an edited file shows its
    // new text. The buffer keeps no undo, so emptying it frees the old text.
    const std::string license = findResource(kLicenseFile);
    if (licenseBuffer && !license.empty() && canOpenForReading(license)) {
        licenseBuffer->text("");
        licenseBuffer->insertfile(license.c_str(), licenseBuffer->length(), kReadBlock);
    }
    if (licenseWindow)
        licenseWindow->show();
}
