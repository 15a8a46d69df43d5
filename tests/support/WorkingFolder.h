#pragma once

#include <cstdlib>
#include <string>
#include <unistd.h>

// Runs the test body inside `folder` as the working folder, where the
// program looks for its files first.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& folder)
    {
        char buffer[4096];
        if (getcwd(buffer, sizeof buffer))
            m_previous = buffer;
        m_changed = chdir(folder.c_str()) == 0;
    }
    ~WorkingFolder()
    {
        if (m_changed && !m_previous.empty())
            (void)!chdir(m_previous.c_str());
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    bool changed() const { return m_changed; }

private:
    std::string m_previous;
    bool m_changed = false;
};

// Sets an environment variable, or unsets it for a null value, and puts
// the old value back when it goes.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : m_name(name)
    {
        const char* old = getenv(name);
        m_hadValue = old != nullptr;
        if (old)
            m_old = old;
        set(value);
    }
    ~EnvironmentVariable() { set(m_hadValue ? m_old.c_str() : nullptr); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    void set(const char* value)
    {
        if (value)
            setenv(m_name.c_str(), value, 1);
        else
            unsetenv(m_name.c_str());
    }

    std::string m_name;
    std::string m_old;
    bool m_hadValue = false;
};
