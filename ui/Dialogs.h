#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Every blocking dialog of the program goes through these functions. By
// default they show the toolkit's boxes and choosers, which run a nested
// event loop until the player answers; a test installs a DialogResponder
// instead, which answers at once without any window.
//
// Texts are shown as they are: a per-cent sign in a file name or a message
// is never taken as a format directive.

// The plain message box (information icon, one "Close" button). An empty
// title keeps the toolkit's default title.
void showMessage(const std::string& text, const std::string& title = std::string());

// The toolkit's boxes are as wide as their longest line; these keep every
// line of a text shown in one to at most `columns` characters, so a box fits
// the screen, broken as wrapLines breaks them.
constexpr std::size_t messageColumns = 72;
std::string wrapForMessageBox(const std::string& text, std::size_t columns = messageColumns);

// The question box with three buttons; returns the index (0, 1 or 2) of the
// button pressed. Closing the box, or Escape, counts as button 0; Return
// presses button 1. An empty title keeps the toolkit's default title.
int askChoice(const std::string& question, const char* button0, const char* button1, const char* button2,
              const std::string& title = std::string());

// What a file is chosen for: `open` picks a file that exists, `save` takes
// any name, new or not.
enum class FileUse { open, save };

// One file chooser, as the program asks for it.
struct FileRequest {
    std::string title;
    std::string pattern;      // a filter such as "*.tatts", or named: "Games\t*.tatts"; empty: every file
    std::string presetName;   // the name offered at first; empty: none
    std::string startFolder;  // where the chooser opens; empty: the toolkit's choice
    FileUse use = FileUse::save;
};

// The file chooser: the toolkit's native one (the desktop's own where the
// toolkit finds it, else its own). A pattern is offered as the first filter,
// with every file one choice away. The chooser opens in the folder of the
// last file chosen in this run, else in the player's home folder. Returns
// the chosen path, or nothing when the player cancels.
std::optional<std::string> chooseFile(const std::string& title, const std::string& pattern,
                                      const std::string& presetName, FileUse use = FileUse::save);

// The folder the next file chooser opens in.
std::string fileChooserFolder();
// Makes `folder` the one the next chooser opens in, as if a file in it had
// been chosen (a file opened from the command line, say); empty forgets it.
void rememberFileChooserFolder(const std::string& folder);

class DialogResponder {
public:
    virtual ~DialogResponder() = default;
    virtual void message(const std::string& title, const std::string& text) = 0;
    virtual int choice(const std::string& question, const std::string& button0, const std::string& button1,
                       const std::string& button2) = 0;
    virtual std::optional<std::string> file(const FileRequest& request) = 0;
};

// Routes every dialog to responder; nullptr restores the toolkit's dialogs.
// Returns the responder that was installed before.
DialogResponder* setDialogResponder(DialogResponder* responder);
