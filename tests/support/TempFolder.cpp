/*
 * Gives a test its own folder and small helpers to fill, read and list it. The path keeps a
 * trailing slash so that file names can be appended directly, and the destructor drops it before
 * deleting the tree from the leaves up. Creating and writing throw on failure, while a missing
 * file reads as empty and a missing folder lists no names.
 */
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void removeTree(const std::string& path)
{
    struct stat info;
    // lstat does not follow a symbolic link, so the link itself is unlinked and its target stays.
    if (lstat(path.c_str(), &info) != 0)
        return;
    if (S_ISDIR(info.st_mode)) {
        // Without these rights the folder could not be listed or emptied.
        chmod(path.c_str(), 0700);
        for (const std::string& name : folderEntries(path))
            removeTree(path + "/" + name);
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}

}  // namespace

TempFolder::TempFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/pellora-test-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (!mkdtemp(&pattern[0]))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern + "/";
}

TempFolder::~TempFolder()
{
    removeTree(m_path.substr(0, m_path.size() - 1));
}

void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios_base::binary | std::ios_base::trunc);
    out << content;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios_base::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}
