#pragma once

// A file system that fails when told to, as LevelDB's fault-injecting Env
// does: it stands in for the system's file calls (FileSystemCalls) while it
// lives, passes every call through to the system, and fails the Nth call of
// all writes, flushes, renames and locks counted together with "No space
// left on device" (a write or flush) or "Input/output error" (a rename or
// lock). A run without a fault counts the calls a write path makes, so a
// test can then fail each of them in turn.

#include "base/FileSystem.h"

#include <string>
#include <vector>

class FaultyFileSystem : public FileSystemCalls {
public:
    enum class Call { write, flush, rename, lock };

    FaultyFileSystem() { setFileSystemCalls(this); }
    ~FaultyFileSystem() override { setFileSystemCalls(nullptr); }
    FaultyFileSystem(const FaultyFileSystem&) = delete;
    FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

    // Fails the `n`th call from now on (1 the next one); 0 fails none. The
    // count of calls starts again.
    void failCall(int n)
    {
        m_failAt = n;
        m_calls.clear();
    }

    // The calls made since the last failCall, in order.
    const std::vector<Call>& calls() const { return m_calls; }
    int callCount() const { return static_cast<int>(m_calls.size()); }
    bool failed() const { return m_failAt > 0 && callCount() >= m_failAt; }
    // "write", "flush", "rename", "lock", for messages.
    static const char* name(Call call);
    // The reason a failed call gives.
    static std::string reason(Call call);

    Outcome write(FileHandle file, const char* data, std::size_t size) override;
    Outcome flushAndClose(FileHandle file) override;
    Outcome rename(const std::string& from, const std::string& to) override;
    Outcome tryLock(FileHandle file, bool& busy) override;

private:
    // Counts the call; true when it is the one to fail.
    bool failsNow(Call call);

    int m_failAt = 0;
    std::vector<Call> m_calls;
};
