/*
 * Records each write, flush, rename and lock before deciding its fate, then fails the one whose
 * number matches the count set by failCall and hands the others to the real system. A failing
 * rename or lock never reaches the system, while a failing write leaves half its data and a
 * failing flush still closes the file.
 */
#include "tests/support/FaultyFileSystem.h"

#include <cerrno>

const char* FaultyFileSystem::name(Call call)
{
    switch (call) {
    case Call::write: return "write";
    case Call::flush: return "flush";
    case Call::rename: return "rename";
    case Call::lock: return "lock";
    }
    return "";
}

std::string FaultyFileSystem::reason(Call call)
{
    const bool full = call == Call::write || call == Call::flush;
    return Outcome::systemError(full ? ENOSPC : EIO).reason();
}

bool FaultyFileSystem::failsNow(Call call)
{
    m_calls.push_back(call);
    // The call is already counted here, so 1 matches the very next call and 0 matches none; calls
    // after the failed one succeed again.
    return callCount() == m_failAt;
}

Outcome FaultyFileSystem::write(FileHandle file, const char* data, std::size_t size)
{
    if (failsNow(Call::write)) {
        // Half of it reaches the file first, as on a disk that fills up.
        (void)FileSystemCalls::write(file, data, size / 2);
        return Outcome::systemError(ENOSPC);
    }
    return FileSystemCalls::write(file, data, size);
}

Outcome FaultyFileSystem::flushAndClose(FileHandle file)
{
    // The file is closed all the same: a failed close leaves no handle.
    const Outcome result = FileSystemCalls::flushAndClose(file);
    return failsNow(Call::flush) ? Outcome::systemError(ENOSPC) : result;
}

Outcome FaultyFileSystem::rename(const std::string& from, const std::string& to)
{
    return failsNow(Call::rename) ? Outcome::systemError(EIO) : FileSystemCalls::rename(from, to);
}

Outcome FaultyFileSystem::tryLock(FileHandle file, bool& busy)
{
    // An injected failure skips the real call, so busy needs its value here.
    busy = false;
    return failsNow(Call::lock) ? Outcome::systemError(EIO) : FileSystemCalls::tryLock(file, busy);
}
