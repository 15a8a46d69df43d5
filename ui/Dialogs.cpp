#include "ui/Dialogs.h"

#include "base/FileSystem.h"
#include "base/PrintableText.h"

#include <FL/Fl_Native_File_Chooser.H>
#include <FL/fl_ask.H>

namespace {

DialogResponder* installedResponder = nullptr;

// The folder of the last file chosen in this run; empty before the first.
std::string& chosenFolder()
{
    static std::string folder;
    return folder;
}

// The toolkit's filter for a pattern, named or not. Both its choosers write
// a filter's name and pattern with no blank between them ("Games(*.tatts)"),
// so the name brings its own.
std::string toolkitFilter(const std::string& pattern)
{
    const std::size_t tab = pattern.find('\t');
    if (tab == std::string::npos || tab == 0)
        return pattern;
    return pattern.substr(0, tab) + " " + pattern.substr(tab);
}

std::optional<std::string> showChooser(const FileRequest& request)
{
    Fl_Native_File_Chooser chooser;
    chooser.title(request.title.c_str());
    if (request.use == FileUse::open) {
        chooser.type(Fl_Native_File_Chooser::BROWSE_FILE);
    } else {
        // No confirmation of its own: the program asks its own question
        // about overwriting where it wants one.
        chooser.type(Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
        chooser.options(Fl_Native_File_Chooser::NEW_FOLDER);
    }
    // Both the toolkit's chooser and the desktop's add "All Files (*)" to
    // the filters given.
    const std::string filter = toolkitFilter(request.pattern);
    if (!filter.empty())
        chooser.filter(filter.c_str());
    if (!request.startFolder.empty())
        chooser.directory(request.startFolder.c_str());
    if (!request.presetName.empty())
        chooser.preset_file(request.presetName.c_str());
    // 1 is a cancel, -1 a chooser that could not be shown; neither chose.
    if (chooser.show() != 0 || chooser.filename() == nullptr || *chooser.filename() == '\0')
        return std::nullopt;
    return std::string(chooser.filename());
}

}  // namespace

std::string wrapForMessageBox(const std::string& text, std::size_t columns)
{
    return wrapLines(text, columns);
}

DialogResponder* setDialogResponder(DialogResponder* responder)
{
    DialogResponder* previous = installedResponder;
    installedResponder = responder;
    return previous;
}

void showMessage(const std::string& text, const std::string& title)
{
    if (installedResponder) {
        installedResponder->message(title, text);
        return;
    }
    if (!title.empty())
        fl_message_title(title.c_str());
    fl_message("%s", wrapForMessageBox(text).c_str());
}

int askChoice(const std::string& question, const char* button0, const char* button1, const char* button2,
              const std::string& title)
{
    if (installedResponder)
        return installedResponder->choice(question, button0 ? button0 : "", button1 ? button1 : "",
                                          button2 ? button2 : "");
    if (!title.empty())
        fl_message_title(title.c_str());
    return fl_choice("%s", button0, button1, button2, wrapForMessageBox(question).c_str());
}

std::string fileChooserFolder()
{
    const std::string& last = chosenFolder();
    if (!last.empty() && isFolder(last))
        return last;
    const std::string home = homeFolder();
    if (!home.empty() && isFolder(home))
        return home;
    return std::string();
}

void rememberFileChooserFolder(const std::string& folder)
{
    chosenFolder() = folder.empty() ? std::string() : absolutePath(folder);
}

std::optional<std::string> chooseFile(const std::string& title, const std::string& pattern,
                                      const std::string& presetName, FileUse use)
{
    const FileRequest request{title, pattern, presetName, fileChooserFolder(), use};
    std::optional<std::string> chosen =
        installedResponder ? installedResponder->file(request) : showChooser(request);
    if (chosen) {
        const std::string folder = folderOf(*chosen);
        if (!folder.empty())
            rememberFileChooserFolder(folder);
    }
    return chosen;
}
