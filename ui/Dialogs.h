#pragma once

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

// The question box with three buttons; returns the index (0, 1 or 2) of the
// button pressed. Closing the box counts as button 0.
int askChoice(const std::string& question, const char* button0, const char* button1, const char* button2);

// The file chooser. pattern is a filter such as "*.tatts" (empty: every
// file), presetName the name offered at first (empty: none). Returns the
// chosen path, or nothing when the player cancels.
std::optional<std::string> chooseFile(const std::string& title, const std::string& pattern,
                                      const std::string& presetName);

class DialogResponder {
public:
    virtual ~DialogResponder() = default;
    virtual void message(const std::string& title, const std::string& text) = 0;
    virtual int choice(const std::string& question, const std::string& button0, const std::string& button1,
                       const std::string& button2) = 0;
    virtual std::optional<std::string> file(const std::string& title, const std::string& pattern,
                                            const std::string& presetName) = 0;
};

// Routes every dialog to responder; nullptr restores the toolkit's dialogs.
// Returns the responder that was installed before.
DialogResponder* setDialogResponder(DialogResponder* responder);
