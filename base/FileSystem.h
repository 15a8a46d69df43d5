#pragma once

#include "base/Outcome.h"

#include <cstddef>
#include <string>
#include <vector>

// The operating system's file calls, behind one small interface so that the
// rest of Pellora is plain standard C++ and every platform difference lives
// in FileSystem.cpp. Calls that can fail answer with an Outcome that carries
// the system's own reason ("Permission denied", "No space left on device"),
// ready to be shown to the player below the program's message.

// An open file as the system knows it.
#ifdef _WIN32
using FileHandle = void*;
constexpr FileHandle invalidFileHandle = nullptr;
#else
using FileHandle = int;
constexpr FileHandle invalidFileHandle = -1;
#endif

// The calls that change the player's files: writing, flushing, renaming and
// locking. Every TemporaryFile, replaceFile and FileLock goes through the
// implementation in place, which is the system's own (this class itself)
// unless a test puts another there: the fault-injecting one of the tests
// fails a chosen call, so each step of every write path is seen to fail.
class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;
    // Writes all of `data`.
    virtual Outcome write(FileHandle file, const char* data, std::size_t size);
    // Hands what is written to the system and closes the file; the handle is
    // gone afterwards whether or not this succeeds. Some file systems report
    // a failed write only here.
    virtual Outcome flushAndClose(FileHandle file);
    // Moves `from` over `to` in one step.
    virtual Outcome rename(const std::string& from, const std::string& to);
    // Takes an exclusive lock without waiting; `busy` is set when another
    // holder has it.
    virtual Outcome tryLock(FileHandle file, bool& busy);
};

// The implementation in place.
FileSystemCalls& fileSystemCalls();
// Puts `calls` in place of the system's own; null restores them. Not meant
// to be changed while a file is being written.
void setFileSystemCalls(FileSystemCalls* calls);

// The separator between folder names: '\\' on Windows, '/' elsewhere.
char pathSeparator();
bool isPathSeparator(char c);
bool isAbsolutePath(const std::string& path);
// The folder part of `path` with its separator ("dir/" for "dir/file"), or
// the empty text for a bare file name.
std::string folderOf(const std::string& path);

// The player's home folder: HOME, else the one the system's user database
// names (USERPROFILE on Windows); empty when neither says.
std::string homeFolder();
// `path` made absolute against the working folder; as it is when it already
// is absolute or the working folder cannot be learnt.
std::string absolutePath(const std::string& path);

// Creates the one folder `path`; its parent must exist.
Outcome makeFolder(const std::string& path);
bool isFolder(const std::string& path);

// What the player's files are, links followed.
struct FileInfo {
    bool exists = false;
    bool regular = false;   // a plain file, not a folder, device, pipe or socket
    bool folder = false;
    bool writable = false;  // this user may change it (see inspectFile)
    unsigned permissions = 0;
    unsigned long long size = 0;  // in bytes, for a regular file
};
// Fills `info`; a missing file is no failure (exists stays false). A file
// counts as writable only when its permission bits let this user write it,
// even for an administrator whom the system would let write anything: a file
// the player marked read-only stays read-only for Pellora.
Outcome inspectFile(const std::string& path, FileInfo& info);

// True when anything has that name: a file, a folder, even a link to
// nothing (the link itself is not followed).
bool nameExists(const std::string& path);

// The folder the running program's file is in; empty when the system does
// not say.
std::string runningProgramFolder();

// `path` with "." and ".." and doubled separators worked out by its text
// alone; a trailing separator stays.
std::string lexicallyNormal(const std::string& path);

// True when the file can be opened for reading. Never waits: a pipe without
// a writer answers at once.
bool canOpenForReading(const std::string& path);

// Succeeds only for a regular file (links followed); a folder, a device or
// a pipe fails with a reason that says so, and nothing waits on a pipe.
Outcome checkRegularFile(const std::string& path);

// The whole of a regular file. Fails as checkRegularFile does for any other
// kind of file, and with the system's reason when it cannot be read.
// `prepare`, when given, is called once with the file's size before anything
// is read, to set the buffer up for a large file; by default it is reserved.
using ReadBufferPreparer = void (*)(std::string& bytes, std::size_t size);
Outcome readRegularFile(const std::string& path, std::string& bytes,
                           ReadBufferPreparer prepare = nullptr);

// The file that `path` finally names once every symbolic link at its end is
// followed (the file it names need not exist). `path` itself when it is no
// link.
Outcome resolveLinks(const std::string& path, std::string& resolved);

// Moves `from` over `to` in one step, so `to` holds either its old or its new
// content and is never missing.
Outcome replaceFile(const std::string& from, const std::string& to);
Outcome removeFile(const std::string& path);

// The plain names in a folder, without "." and "..".
Outcome listFolder(const std::string& folder, std::vector<std::string>& names);

// A new file beside `target`, named "<target>.<process id>-<six letters>.new"
// and created exclusively without following a symbolic link, so it is never
// another writer's file nor a file a link points at. It is removed when the
// object goes unless install() moved it over the target. While it exists its
// name is also kept where removeLiveTemporaryFile() finds it.
class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    Outcome create(const std::string& target);
    Outcome write(const char* data, std::size_t size);
    // Gives the file these permission bits (those of the file it replaces).
    Outcome setPermissions(unsigned permissions);
    // Flushes and closes the file, then renames it over `target`.
    Outcome install();
    // Closes and removes the file now.
    void discard();

    const std::string& path() const { return m_path; }
    bool isOpen() const { return m_handle != invalidHandle; }

private:
    Outcome close();

    static constexpr FileHandle invalidHandle = invalidFileHandle;
    FileHandle m_handle = invalidHandle;
    std::string m_path;
    std::string m_target;
};

// True when `name` (a plain file name) is a temporary file that
// TemporaryFile made for `targetName`, and its maker is no longer running or
// it is older than `maxAgeSeconds`. The fixed name "<targetName>.new" of
// earlier versions counts only by age.
bool isStaleTemporaryFile(const std::string& folder, const std::string& name,
                          const std::string& targetName, long maxAgeSeconds);

// Removes the stale temporary files of `target` from its folder.
void removeStaleTemporaryFiles(const std::string& target, long maxAgeSeconds = 24L * 60 * 60);

// Removes the temporary file that is being written right now, if any. Safe
// to call from a signal handler: it only unlinks a name kept in a fixed
// buffer.
void removeLiveTemporaryFile();

// An exclusive lock on a file, held until the object goes or unlock() is
// called; the lock file is created when missing and left in place. Locks of
// other processes are respected, so two programs that take the same lock
// never run the locked work at once.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock, waiting up to `waitMilliseconds` for another holder to
    // let go. `busy` is set when the time ran out with the lock still held
    // elsewhere; any other failure carries the system's reason.
    Outcome lock(const std::string& path, long waitMilliseconds, bool& busy);
    void unlock();
    bool locked() const { return m_handle != invalidHandle; }

private:
    static constexpr FileHandle invalidHandle = invalidFileHandle;
    FileHandle m_handle = invalidHandle;
};
