#include "ui/Dialogs.h"

#include <FL/Fl_File_Chooser.H>
#include <FL/fl_ask.H>

namespace {

DialogResponder* installedResponder = nullptr;

const char* orNull(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}

}  // namespace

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
    fl_message("%s", text.c_str());
}

int askChoice(const std::string& question, const char* button0, const char* button1, const char* button2)
{
    if (installedResponder)
        return installedResponder->choice(question, button0 ? button0 : "", button1 ? button1 : "",
                                          button2 ? button2 : "");
    return fl_choice("%s", button0, button1, button2, question.c_str());
}

std::optional<std::string> chooseFile(const std::string& title, const std::string& pattern,
                                      const std::string& presetName)
{
    if (installedResponder)
        return installedResponder->file(title, pattern, presetName);
    const char* chosen = fl_file_chooser(title.c_str(), orNull(pattern), orNull(presetName), 0);
    if (!chosen)
        return std::nullopt;
    return std::string(chosen);
}
