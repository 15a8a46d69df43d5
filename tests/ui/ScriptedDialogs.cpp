/*
 * Installs itself as the program's dialog responder when built and puts the previous one back when
 * destroyed. In between, a dialog is recorded in shown before an answer is taken from the front of
 * its queue, so unanswered ones are recorded too.
 */
#include "tests/ui/ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs() : m_previous(setDialogResponder(this))
{
    rememberFileChooserFolder("");
}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogResponder(m_previous);
}

void ScriptedDialogs::message(const std::string& title, const std::string& text)
{
    shown.push_back({"message", title, text, {}, "", FileUse::save});
}

int ScriptedDialogs::choice(const std::string& question, const std::string& button0, const std::string& button1,
                            const std::string& button2)
{
    shown.push_back({"choice", question, "", {button0, button1, button2}, "", FileUse::save});
    if (choices.empty())
        return 0;
    int answer = choices.front();
    choices.pop_front();
    return answer;
}

std::optional<std::string> ScriptedDialogs::file(const FileRequest& request)
{
    shown.push_back({"file", request.title, request.pattern, {request.presetName}, request.startFolder, request.use});
    // An empty queue gives the same answer as a queued nullopt, but uses up no entry.
    if (files.empty())
        return std::nullopt;
    std::optional<std::string> answer = files.front();
    files.pop_front();
    return answer;
}
