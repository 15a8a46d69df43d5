#include "history/DataFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <sys/types.h>

#ifdef _WIN32
#include <direct.h>
#include <windows.h>
#endif

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool isFolder(const std::string& path)
{
#ifdef _WIN32
    struct _stat info;
    return _stat(path.c_str(), &info) == 0 && (info.st_mode & _S_IFDIR);
#else
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
#endif
}

bool isSeparator(char c)
{
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

// Joins a folder and a name with exactly one separator between them, so a
// variable written with a trailing separator gives no doubled one.
std::string joined(std::string folder, const std::string& name)
{
    while (folder.size() > 1 && isSeparator(folder.back()))
        folder.pop_back();
    if (folder.empty() || !isSeparator(folder.back()))
        folder += pathSeparator();
    return folder + name;
}

bool isAbsolute(const std::string& path)
{
#ifdef _WIN32
    return (path.size() >= 3 && path[1] == ':' && isSeparator(path[2])) ||
           (!path.empty() && isSeparator(path[0]));
#else
    return !path.empty() && path[0] == '/';
#endif
}

}  // namespace

char pathSeparator()
{
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
}

int makeFolder(const std::string& path)
{
#ifdef _WIN32
    return _mkdir(path.c_str()) == 0 ? 0 : -1;
#else
    return mkdir(path.c_str(), 0777) == 0 ? 0 : -1;
#endif
}

bool makeFolders(const std::string& path, std::string& error)
{
    if (path.empty()) {
        error = "No folder was named.";
        return false;
    }
    // Create each level from the top down; levels that exist already are
    // fine, and only the final check decides.
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || isSeparator(path[i])) {
            const std::string level = path.substr(0, i);
            if (isSeparator(level.back()) || isFolder(level) || makeFolder(level) == 0)
                continue;
            const int reason = errno;
            if (!isFolder(level)) {  // another program may have just made it
                error = "The folder '" + level + "' could not be created: " + std::strerror(reason);
                return false;
            }
        }
    }
    if (!isFolder(path)) {
        error = "'" + path + "' is not a folder.";
        return false;
    }
    return true;
}

bool replaceFile(const std::string& from, const std::string& to, std::string& error)
{
#ifdef _WIN32
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    error = "The file '" + to + "' could not be replaced (error " + std::to_string(GetLastError()) + ").";
    return false;
#else
    // rename() replaces the target atomically on POSIX systems.
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return true;
    error = "The file '" + to + "' could not be replaced: " + std::strerror(errno);
    return false;
#endif
}

bool dataFolderPath(std::string& path, std::string& error)
{
    std::string folder;
    const std::string appData = environment("APPDATA");
    const std::string xdgDataHome = environment("XDG_DATA_HOME");
    const std::string home = environment("HOME");
    if (!appData.empty())
        folder = joined(appData, "pellora");
    else if (isAbsolute(xdgDataHome))
        folder = joined(xdgDataHome, "pellora");
    else if (!home.empty())
        folder = joined(joined(joined(home, ".local"), "share"), "pellora");
    else {
        error = "Neither APPDATA, XDG_DATA_HOME nor HOME names a folder for Pellora's data.";
        return false;
    }
    if (!makeFolders(folder, error))
        return false;
    path = folder + pathSeparator();
    return true;
}
