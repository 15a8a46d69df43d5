#include "tests/ui/ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs() : m_previous(setDialogResponder(this)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogResponder(m_previous);
}

void ScriptedDialogs::message(const std::string& title, const std::string& text)
{
    shown.push_back({"message", title, text, {}});
}

int ScriptedDialogs::choice(const std::string& question, const std::string& button0, const std::string& button1,
                            const std::string& button2)
{
    shown.push_back({"choice", question, "", {button0, button1, button2}});
    if (choices.empty())
        return 0;
    int answer = choices.front();
    choices.pop_front();
    return answer;
}

std::optional<std::string> ScriptedDialogs::file(const std::string& title, const std::string& pattern,
                                                 const std::string& presetName)
{
    shown.push_back({"file", title, pattern, {presetName}});
    if (files.empty())
        return std::nullopt;
    std::optional<std::string> answer = files.front();
    files.pop_front();
    return answer;
}
