#include "base/Resources.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace {

const char* const kUserResources[] = {"lottourls"};

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool isUserResource(const std::string& name)
{
    for (const char* userName : kUserResources)
        if (name == userName)
            return true;
    return false;
}

// Anything by that name: a file, a folder, even a link to nothing.
bool present(const std::string& path)
{
#if defined(_WIN32)
    struct stat info;
    return stat(path.c_str(), &info) == 0;
#else
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
#endif
}

// The folder the running program's file is in; empty when the system does
// not say.
std::string programFolder()
{
#if defined(__linux__)
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.is_absolute())
        return std::string();
    return program.parent_path().string();
#else
    return std::string();
#endif
}

}  // namespace

std::string userConfigFolder()
{
    // The XDG rules say to ignore a relative XDG_CONFIG_HOME.
    const std::string xdg = environment("XDG_CONFIG_HOME");
    if (!xdg.empty() && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg + "/pellora/").lexically_normal().string();
    const std::string home = environment("HOME");
    if (!home.empty())
        return std::filesystem::path(home + "/.config/pellora/").lexically_normal().string();
    return std::string();
}

std::string installedDataFolder()
{
    const std::string program = programFolder();
    if (program.empty())
        return PELLORA_INSTALLED_DATA_DIR "/";
    const std::filesystem::path folder =
        std::filesystem::path(program) / PELLORA_DATA_DIR_FROM_BIN / "";
    return folder.lexically_normal().string();
}

std::vector<std::string> resourcePaths(const std::string& name)
{
    std::vector<std::string> paths{name};
    if (isUserResource(name)) {
        const std::string config = userConfigFolder();
        if (!config.empty())
            paths.push_back(config + name);
    }
    paths.push_back(installedDataFolder() + name);
    return paths;
}

std::string findResource(const std::string& name)
{
    for (const std::string& path : resourcePaths(name))
        if (present(path))
            return path;
    return std::string();
}
