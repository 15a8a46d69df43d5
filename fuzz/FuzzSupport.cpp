/*
 * Gives the harnesses a scratch folder named after the process id, writes input bytes to files
 * there, and turns a failed check into an abort.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void removeScratchFolder();

const fs::path& scratchFolder()
{
    // Per process, so parallel fuzzing jobs and replays never share a file.
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() /
                        ("pellora-fuzz-" + std::to_string(static_cast<long>(getpid())));
        fs::create_directories(path);
        std::atexit(removeScratchFolder);
        return path;
    }();
    return folder;
}

void removeScratchFolder()
{
    std::error_code ignored;
    fs::remove_all(scratchFolder(), ignored);
}

}  // namespace

std::string scratchPath(const std::string& name)
{
    // An absolute `name` would replace the folder in this join, so names must be relative.
    return (scratchFolder() / name).string();
}

void writeScratch(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    // Harnesses reuse one path for every input; truncating keeps a shorter input from ending in
    // the previous one's bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A failed open or write leaves the stream in error, so this one test after flushing covers
    // all three steps.
    if (!out.flush())
        propertyFailed("the scratch file could not be written");
}

void propertyFailed(const char* what)
{
    std::fprintf(stderr, "property failed: %s\n", what);
    // Aborting runs no atexit handlers, so the scratch files stay on disk after a failure.
    std::abort();
}
