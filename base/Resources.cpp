/*
 * Builds an ordered list of candidate paths for a resource and returns the first one that exists.
 * findResource walks the list made by resourcePaths, which joins the bare name with folders taken
 * from the environment and from the running program's location. Nothing is cached, so a changed
 * environment variable counts from the next call on.
 */
#include "base/Resources.h"

#include "base/FileSystem.h"

#include <cstdlib>
#include <string>

namespace {

const char* const kUserResources[] = {"lottourls"};

std::string environment(const char* name)
{
    // getenv gives null for an unset variable, which a std::string cannot be built from; unset and
    // empty therefore look alike to callers.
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

}  // namespace

std::string userConfigFolder()
{
    // The XDG rules say to ignore a relative XDG_CONFIG_HOME.
    const std::string xdg = environment("XDG_CONFIG_HOME");
    if (!xdg.empty() && isAbsolutePath(xdg))
        return lexicallyNormal(xdg + "/pellora/");
    const std::string home = environment("HOME");
    if (!home.empty())
        return lexicallyNormal(home + "/.config/pellora/");
    return std::string();
}

std::string installedDataFolder()
{
    const std::string program = runningProgramFolder();
    if (program.empty())
        return PELLORA_INSTALLED_DATA_DIR "/";
    return lexicallyNormal(program + "/" PELLORA_DATA_DIR_FROM_BIN "/");
}

std::vector<std::string> resourcePaths(const std::string& name)
{
    std::vector<std::string> paths{name};
    if (isUserResource(name)) {
        const std::string config = userConfigFolder();
        // With an empty folder the bare name would enter the list twice.
        if (!config.empty())
            paths.push_back(config + name);
    }
    paths.push_back(installedDataFolder() + name);
    return paths;
}

std::string findResource(const std::string& name)
{
    for (const std::string& path : resourcePaths(name))
        if (nameExists(path))
            return path;
    return std::string();
}
