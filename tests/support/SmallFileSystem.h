#pragma once

// A file system of a few kilobytes, mounted for one test, so that a disk that
// fills up in the middle of a write is real and not pretended. It is a tmpfs
// mounted on a fresh folder under the temporary folder. Mounting needs the
// superuser's rights; where they are missing mounted() is false and why()
// says so, and the test skips itself.

#include <sys/mount.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

class SmallFileSystem {
public:
    explicit SmallFileSystem(std::size_t bytes)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellora-small-fs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            m_why = std::string("no folder to mount on: ") + std::strerror(errno);
            return;
        }
        m_folder = pattern;
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        if (mount("tmpfs", m_folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                  options.c_str()) == 0)
            m_mounted = true;
        else
            m_why = std::string("cannot mount a small tmpfs here: ") + std::strerror(errno);
    }

    ~SmallFileSystem()
    {
        if (m_mounted)
            umount2(m_folder.c_str(), MNT_DETACH);
        if (!m_folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_folder, ignored);
        }
    }

    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    const std::string& why() const { return m_why; }
    // The mounted folder, ending with '/'.
    std::string path() const { return m_folder + "/"; }

private:
    std::string m_folder;
    std::string m_why;
    bool m_mounted = false;
};
