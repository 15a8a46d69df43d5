#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the harnesses share. The readers under test take file names, so each
// input is written to a scratch file of its own process; the scratch folder
// is removed when the process ends normally.

// The path of `name` inside this process's scratch folder (created on first
// use under the system's temporary folder).
std::string scratchPath(const std::string& name);

// Writes the bytes to `path`, replacing what was there.
void writeScratch(const std::string& path, const std::uint8_t* data, std::size_t size);

// Stops the run with a message when a property the harness checks fails.
// libFuzzer sees the abort as a crash and keeps the input that caused it.
[[noreturn]] void propertyFailed(const char* what);

#define FUZZ_EXPECT(condition)          \
    do {                                \
        if (!(condition))               \
            propertyFailed(#condition); \
    } while (false)
