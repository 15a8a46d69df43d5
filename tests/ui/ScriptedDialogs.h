#pragma once

#include "ui/Dialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

// Answers the program's dialogs in a test without showing any window: it
// records what each one showed and gives the answers queued beforehand.
// Installed for as long as it lives; the file chooser's remembered folder
// starts out forgotten, as at the start of a run.
class ScriptedDialogs : public DialogResponder {
public:
    struct Shown {
        std::string kind;  // "message", "choice" or "file"
        std::string title;  // the question for "choice"
        std::string text;  // the message; the pattern for "file"
        std::vector<std::string> buttons;  // "choice" only; for "file" the preset name
        std::string folder;  // "file" only: where the chooser opened
        FileUse use = FileUse::save;  // "file" only
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Answers for the coming question boxes; with none left the box counts
    // as closed (button 0).
    std::deque<int> choices;
    // Answers for the coming file choosers; with none left, cancelled.
    std::deque<std::optional<std::string>> files;

    std::vector<Shown> shown;

    void message(const std::string& title, const std::string& text) override;
    int choice(const std::string& question, const std::string& button0, const std::string& button1,
               const std::string& button2) override;
    std::optional<std::string> file(const FileRequest& request) override;

private:
    DialogResponder* m_previous;
};
