/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target. The
 * calls run in the order open, write, commit, and replaceWholeFile() does all three for contents
 * held in memory. A failing step goes through failAt(), which records where it happened and drops
 * the temporary file, so later calls are refused.
 */
#include "base/FileReplacement.h"

const char* const readOnlyTargetReason = "Permission denied: the file is read-only.";

Outcome checkReplaceable(const std::string& path, std::string& target, FileInfo& existing)
{
    existing = FileInfo();
    Outcome result = resolveLinks(path, target);
    // Links are resolved first, so the checks below judge the file that will really be replaced.
    if (result.ok())
        result = inspectFile(target, existing);
    if (!result.ok())
        return result;
    // A device or a folder is never turned into a plain file, and a file the
    // player made read-only stays as it is.
    if (existing.exists && !existing.regular)
        return checkRegularFile(target);
    // Without this test the rename could still succeed, since it needs write access to the folder
    // and not to the file.
    if (existing.exists && !existing.writable)
        return Outcome::failure(readOnlyTargetReason);
    return Outcome();
}

Outcome AtomicReplacement::failAt(Step step, Outcome result)
{
    m_failed = step;
    m_file.discard();
    return result;
}

Outcome AtomicReplacement::open(const std::string& path)
{
    // An object may be used again: what an earlier replacement left is dropped and its failure
    // forgotten.
    m_file.discard();
    m_failed = Step::none;
    m_temporary.clear();
    FileInfo existing;
    Outcome result = checkReplaceable(path, m_target, existing);
    if (!result.ok())
        return failAt(Step::target, result);

    removeStaleTemporaryFiles(m_target);
    result = m_file.create(m_target);
    if (!result.ok())
        return failAt(Step::create, result);
    // Copied now, because discarding the temporary file clears its own record of the name.
    m_temporary = m_file.path();
    if (existing.exists) {
        // Only the read, write and execute bits carry over; set-user-id and the like are masked
        // off.
        result = m_file.setPermissions(existing.permissions & 0777);
        if (!result.ok())
            return failAt(Step::write, result);
    }
    return Outcome();
}

Outcome AtomicReplacement::write(const char* data, std::size_t size)
{
    if (m_failed != Step::none)
        return Outcome::failure("The file was not opened for replacing.");
    const Outcome result = m_file.write(data, size);
    return result.ok() ? result : failAt(Step::write, result);
}

Outcome AtomicReplacement::commit()
{
    if (m_failed != Step::none)
        return Outcome::failure("The file was not opened for replacing.");
    const Outcome result = m_file.install();
    return result.ok() ? result : failAt(Step::install, result);
}

Outcome replaceWholeFile(const std::string& path, const std::string& bytes, AtomicReplacement::Step* failedStep,
                            std::string* temporaryPath)
{
    AtomicReplacement file;
    Outcome result = file.open(path);
    if (result.ok())
        result = file.write(bytes.data(), bytes.size());
    if (result.ok())
        result = file.commit();
    if (failedStep)
        *failedStep = file.failedStep();
    if (temporaryPath)
        *temporaryPath = file.temporaryPath();
    return result;
}
