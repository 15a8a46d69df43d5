#pragma once

#include "base/FileSystem.h"

#include <string>

// Where the player's results files live, and the lock that keeps two updates
// of them apart. The system calls themselves are in base/FileSystem.

// Creates `path` with any missing parents. Succeeds when it is a folder
// afterwards; a failure says why not.
Outcome makeFolders(const std::string& path);

// Works out the player's data folder and creates it with any missing parents:
//   "APPDATA" set:          its value, the separator, "pellora", the separator
//   else "XDG_DATA_HOME":   $XDG_DATA_HOME/pellora/
//   else "HOME":            $HOME/.local/share/pellora/
// Empty variables count as unset, and so does a relative XDG_DATA_HOME (the
// XDG rules say to ignore it). The path always ends with the separator, so a
// results file is named by appending its plain file name. A failure says
// why when no folder can be found or created.
Result<std::string> dataFolderPath();

// The lock file of a data folder, "update.lock" in it.
std::string updateLockPath(const std::string& dataFolder);

// How long an update waits for another one of the same data folder to end
// before it gives up, in milliseconds.
constexpr long updateLockWaitMilliseconds = 5000;

// Takes the data folder's update lock for a whole update run, so that two
// updates (the windows and pellora-cli, or two of either) never download
// into the same folder at once; waits a few seconds for another update to
// end. Throws PelloraException("Another update is running.", ...) when it
// does not, and a "Could not update the results." one when the lock cannot be
// taken at all.
void lockForUpdate(const std::string& dataFolder, FileLock& lock);
