/*
 * Picks the player's data folder from environment variables, creates it level by level, and guards
 * it with a lock file during an update. dataFolderPath chooses the first usable variable, builds
 * the path with joined and passes it to makeFolders. Its result, ending in a separator, is what
 * updateLockPath and lockForUpdate expect. Problems with folders come back as an Outcome, while a
 * lock that can't be taken is thrown.
 */
#include "history/DataFolder.h"

#include "base/PelloraException.h"
#include "base/PrintableText.h"

#include <cstdlib>

namespace {

// An unset variable and an empty one both give the empty string, so callers need only test
// empty().
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Joins a folder and a name with exactly one separator between them, so a
// variable written with a trailing separator gives no doubled one.
std::string joined(std::string folder, const std::string& name)
{
    // Stops at one character so that a root survives: "/" and "x" give "/x", while "/a//" and "x"
    // give "/a/x".
    while (folder.size() > 1 && isPathSeparator(folder.back()))
        folder.pop_back();
    if (folder.empty() || !isPathSeparator(folder.back()))
        folder += pathSeparator();
    return folder + name;
}

}  // namespace

Outcome makeFolders(const std::string& path)
{
    if (path.empty())
        return Outcome::failure("No folder was named.");
    // Create each level from the top down; levels that exist already are
    // fine, and only the final check decides.
    for (std::size_t i = 1; i <= path.size(); ++i) {
        // A level ends just before a separator or at the end of the path: "/a/b" gives "/a", then
        // "/a/b".
        if (i == path.size() || isPathSeparator(path[i])) {
            const std::string level = path.substr(0, i);
            // A level ending in a separator comes from a doubled or trailing one, and the name
            // before it was already handled.
            if (isPathSeparator(level.back()) || isFolder(level))
                continue;
            const Outcome made = makeFolder(level);
            if (!made.ok() && !isFolder(level))  // another program may have just made it
                return Outcome::failure("The folder '" + printable(level) + "' could not be created: " +
                                       made.reason());
        }
    }
    if (!isFolder(path))
        return Outcome::failure("'" + printable(path) + "' is not a folder.");
    return Outcome();
}

Result<std::string> dataFolderPath()
{
    std::string folder;
    const std::string appData = environment("APPDATA");
    const std::string xdgDataHome = environment("XDG_DATA_HOME");
    const std::string home = environment("HOME");
    if (!appData.empty())
        folder = joined(appData, "pellora");
    else if (isAbsolutePath(xdgDataHome))
        folder = joined(xdgDataHome, "pellora");
    else if (!home.empty())
        folder = joined(joined(joined(home, ".local"), "share"), "pellora");
    else
        return Outcome::failure("Neither APPDATA, XDG_DATA_HOME nor HOME names a folder for Pellora's data.");
    const Outcome made = makeFolders(folder);
    if (!made.ok())
        return made;
    return folder + pathSeparator();
}

std::string updateLockPath(const std::string& dataFolder)
{
    return dataFolder + "update.lock";
}

void lockForUpdate(const std::string& dataFolder, FileLock& lock)
{
    bool busy = false;
    const Outcome result = lock.lock(updateLockPath(dataFolder), updateLockWaitMilliseconds, busy);
    if (result.ok())
        return;
    // busy separates a lock held elsewhere from a lock file that failed to open, which needs
    // different advice.
    if (busy)
        throw PelloraException("Another update is running.",
                               "The results in " + printable(dataFolder) +
                                   " are being updated by another Pellora window or pellora-cli. "
                                   "Try again when it has finished.");
    throw PelloraException("Could not update the results.",
                           "The lock file " + printable(updateLockPath(dataFolder)) +
                               " could not be opened: " + result.reason());
}
