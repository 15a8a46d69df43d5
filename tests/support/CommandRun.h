#pragma once

#include "tests/support/TempFolder.h"

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

// A program run to its end, as the shell ran it.
struct CommandRun {
    int status;  // the exit status; -1 when it did not exit
    std::string out;
    std::string err;
};

// Runs `program` with `args`, each quoted for the shell, after `prefix` (a
// shell text such as "cd 'FOLDER' && NAME='value' "), its standard output
// and standard error caught in files of `outputFolder`.
inline CommandRun runCommand(const std::string& prefix, const std::string& program,
                             const std::vector<std::string>& args, const std::string& outputFolder)
{
    std::string command = prefix + "'" + program + "'";
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    command += " >'" + outputFolder + "out' 2>'" + outputFolder + "err'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(outputFolder + "out"), readFile(outputFolder + "err")};
}
