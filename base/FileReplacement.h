#pragma once

#include "base/FileSystem.h"

#include <cstddef>
#include <string>

// The one way Pellora replaces a file it writes: saved games, reports,
// exports and results files alike. The new contents go to a temporary file
// beside the target, which is renamed over it only once it is completely
// written, so the target holds either its old or its new contents and never
// anything between.
//
// What is replaced is what the player's path names: a symbolic link is
// followed and the file it names is replaced, the link staying a link; the
// replaced file keeps its permissions. A target the player marked read-only
// is refused, and so is anything that is not a plain file (a folder, a
// device, a pipe): it is never turned into one. Temporary files that earlier
// writers of the same target left behind are cleared away first (see
// removeStaleTemporaryFiles).
class AtomicReplacement {
public:
    // Where a replacement failed, so a caller can word its message.
    enum class Step {
        none,
        target,   // the target may not be replaced (or could not be looked at)
        create,   // the temporary file could not be made
        write,    // writing it (or setting its permissions) failed
        install,  // flushing it or renaming it over the target failed
    };

    AtomicReplacement() = default;
    AtomicReplacement(const AtomicReplacement&) = delete;
    AtomicReplacement& operator=(const AtomicReplacement&) = delete;

    // Checks `path` and creates the temporary file beside the file it names.
    Outcome open(const std::string& path);
    Outcome write(const char* data, std::size_t size);
    // Flushes the temporary file and renames it over the target.
    Outcome commit();
    // Drops the temporary file; the target stays as it was. Also done when
    // the object goes without commit().
    void discard() { m_file.discard(); }

    Step failedStep() const { return m_failed; }
    // The file finally replaced, every link followed.
    const std::string& target() const { return m_target; }
    // The temporary file's name, kept after a failure for its message.
    const std::string& temporaryPath() const { return m_temporary; }

private:
    Outcome failAt(Step step, Outcome result);

    TemporaryFile m_file;
    std::string m_target;
    std::string m_temporary;
    Step m_failed = Step::none;
};

// Whether AtomicReplacement may replace `path` (a missing file may be
// made), and why not: for a writer to ask before it does work that would be
// lost. `target` receives the file finally named, links followed.
Outcome checkReplaceable(const std::string& path, std::string& target, FileInfo& existing);

// Replaces `path` by `bytes` as AtomicReplacement does; `failedStep`, when
// given, tells where it failed, and `temporaryPath` the temporary file's name
// (for a message about a failed write).
Outcome replaceWholeFile(const std::string& path, const std::string& bytes,
                            AtomicReplacement::Step* failedStep = nullptr, std::string* temporaryPath = nullptr);

// The reason given for a target the player made read-only.
extern const char* const readOnlyTargetReason;
