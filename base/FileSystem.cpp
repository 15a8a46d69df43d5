/*
 * Wraps the file calls of Windows and POSIX systems behind one set of functions that report
 * failure as an Outcome with a reason. Writing, closing, renaming and locking go through a
 * replaceable FileSystemCalls object, while the other functions call the system directly. A
 * TemporaryFile is created, written and then installed over its target or discarded; meanwhile its
 * name is also held in a plain buffer, from which a signal handler can remove it. FileLock retries
 * until it holds its file or its time is up.
 */
#include "base/FileSystem.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <thread>

#include <sys/stat.h>
#include <sys/types.h>

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

const char* const notRegular = "It is not a regular file.";
const char* const aFolder = "It is a folder, not a file.";

#ifdef _WIN32
Outcome windowsError(unsigned long code)
{
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, text, sizeof text, nullptr);
    std::string reason(text, length);
    // System messages end in a full stop and a line break, which would spoil a sentence they are
    // quoted in. If nothing is left, the bare number is given, such as "Error 5".
    while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == '.'))
        reason.pop_back();
    return Outcome::failure(reason.empty() ? "Error " + std::to_string(code) : reason);
}

int currentProcessId()
{
    return _getpid();
}

bool processRunning(long id)
{
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    // An invalid parameter is the answer for an id that no process has. Any other refusal, such as
    // missing rights, means that there is a process, so it counts as running.
    if (!process)
        return GetLastError() != ERROR_INVALID_PARAMETER;
    // A process handle becomes signalled when its process ends, so a wait of no time that runs out
    // shows that it is still running.
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}
#else
int currentProcessId()
{
    return static_cast<int>(getpid());
}

bool processRunning(long id)
{
    // For kill, 0 and negative numbers stand for groups of processes, so they must not reach it.
    // Signal 0 below sends nothing and only asks whether the process could be signalled.
    if (id <= 0)
        return false;
    // EPERM: it runs, under another user.
    return kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}
#endif

// Seconds since the file was last changed; -1 when it cannot be told.
long ageInSeconds(const std::string& path)
{
#ifdef _WIN32
    struct _stat info;
    if (_stat(path.c_str(), &info) != 0)
        return -1;
#else
    struct stat info;
    // Looks at the name itself: for a symbolic link the age is that of the link, not of the file
    // it points to.
    if (lstat(path.c_str(), &info) != 0)
        return -1;
#endif
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    return static_cast<long>(now - info.st_mtime);
}

// Six letters and digits that differ between calls and between processes.
std::string uniqueLetters()
{
    // Seeded once, at the first call. The clock and the process id are mixed in so that two
    // processes get different names even where the random device gives both the same number.
    static std::mt19937_64 engine([] {
        std::random_device device;
        const auto clock = static_cast<std::uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count());
        return (static_cast<std::uint64_t>(device()) << 32) ^ clock ^
               static_cast<std::uint64_t>(currentProcessId());
    }());
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uint64_t value = engine();
    std::string text;
    // Writes the lowest six base-36 digits of the value, lowest first. A value of 37 gives 1, 1
    // and then zeros, so "bbaaaa".
    for (int i = 0; i < 6; ++i, value /= 36)
        text += letters[value % 36];
    return text;
}

const char* const temporaryEnding = ".new";

// The temporary file being written now, for removeLiveTemporaryFile. A
// signal handler may read these at any moment, so the name is written
// before it is marked as set and unmarked before it changes.
char liveTemporaryName[4096];
volatile std::sig_atomic_t liveTemporarySet = 0;

void rememberLiveTemporary(const std::string& path)
{
    liveTemporarySet = 0;
    // A name that does not fit with its closing zero is not registered at all: a shortened one
    // could name some other file.
    if (path.size() >= sizeof liveTemporaryName)
        return;
    std::memcpy(liveTemporaryName, path.c_str(), path.size() + 1);
    liveTemporarySet = 1;
}

void forgetLiveTemporary(const std::string& path)
{
    // There is room for one name only. If another temporary file has been registered since, its
    // entry must stay, so the names are compared first.
    if (liveTemporarySet && path == liveTemporaryName)
        liveTemporarySet = 0;
}

FileSystemCalls& systemCalls()
{
    static FileSystemCalls calls;
    return calls;
}

FileSystemCalls*& callsInPlace()
{
    // Returned by reference so that setFileSystemCalls() can change the pointer through it. As a
    // static inside a function it is set up at first use, whatever order the program's other
    // statics are made in.
    static FileSystemCalls* calls = &systemCalls();
    return calls;
}

}  // namespace

FileSystemCalls& fileSystemCalls()
{
    return *callsInPlace();
}

void setFileSystemCalls(FileSystemCalls* calls)
{
    // Only the pointer is kept, so the object has to live for as long as it is in place.
    callsInPlace() = calls ? calls : &systemCalls();
}

char pathSeparator()
{
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
}

bool isPathSeparator(char c)
{
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

bool isAbsolutePath(const std::string& path)
{
#ifdef _WIN32
    return (path.size() >= 3 && path[1] == ':' && isPathSeparator(path[2])) ||
           (!path.empty() && isPathSeparator(path[0]));
#else
    return !path.empty() && path[0] == '/';
#endif
}

std::string folderOf(const std::string& path)
{
    // Searches from the end and keeps the separator: "a/b.txt" gives "a/", and "b.txt" gives an
    // empty string. Folder and name can therefore be joined again without adding anything.
    for (std::size_t i = path.size(); i > 0; --i)
        if (isPathSeparator(path[i - 1]))
            return path.substr(0, i);
    return std::string();
}

std::string homeFolder()
{
#ifdef _WIN32
    const char* profile = std::getenv("USERPROFILE");
    return profile ? profile : "";
#else
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    // A session started without HOME (a service, su without -l) still has
    // a home in the user database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when the system names no limit; 16384 bytes are taken then.
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    struct passwd entry;
    struct passwd* found = nullptr;
    // A user without an entry is no error to this call: it returns 0 and leaves the pointer null,
    // so both have to be tested.
    if (getpwuid_r(getuid(), &entry, &buffer[0], buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return std::string();
#endif
}

std::string absolutePath(const std::string& path)
{
    if (path.empty() || isAbsolutePath(path))
        return path;
#ifdef _WIN32
    char* folder = _getcwd(nullptr, 0);
#else
    // Given no buffer, the call allocates one of the length needed, which has to be released with
    // free().
    char* folder = getcwd(nullptr, 0);
#endif
    // The working folder may have been deleted or be unreadable. The path is then returned as it
    // came, still relative.
    if (folder == nullptr)
        return path;
    std::string absolute = folder;
    std::free(folder);
    // The root folder already ends in a separator: "/" and "a" make "/a", not "//a".
    if (absolute.empty() || !isPathSeparator(absolute.back()))
        absolute += pathSeparator();
    return absolute + path;
}

Outcome makeFolder(const std::string& path)
{
#ifdef _WIN32
    if (_mkdir(path.c_str()) == 0)
        return Outcome();
#else
    if (mkdir(path.c_str(), 0777) == 0)
        return Outcome();
#endif
    return Outcome::systemError(errno);
}

bool isFolder(const std::string& path)
{
#ifdef _WIN32
    struct _stat info;
    return _stat(path.c_str(), &info) == 0 && (info.st_mode & _S_IFDIR);
#else
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
#endif
}

// A missing file is a success here, with exists left false, so a caller can tell "not there yet"
// from "could not be looked at".
Outcome inspectFile(const std::string& path, FileInfo& info)
{
    info = FileInfo();
#ifdef _WIN32
    struct _stat status;
    if (_stat(path.c_str(), &status) != 0)
        return errno == ENOENT ? Outcome() : Outcome::systemError(errno);
    info.exists = true;
    info.regular = (status.st_mode & _S_IFREG) != 0;
    info.folder = (status.st_mode & _S_IFDIR) != 0;
    info.size = static_cast<unsigned long long>(status.st_size);
    info.permissions = static_cast<unsigned>(status.st_mode & 0777);
    info.writable = (status.st_mode & _S_IWRITE) != 0;
#else
    struct stat status;
    // ENOTDIR means that a part of the path before the name is a file, so nothing can exist under
    // that path either.
    if (stat(path.c_str(), &status) != 0)
        return (errno == ENOENT || errno == ENOTDIR) ? Outcome() : Outcome::systemError(errno);
    info.exists = true;
    info.regular = S_ISREG(status.st_mode);
    info.folder = S_ISDIR(status.st_mode);
    info.size = static_cast<unsigned long long>(status.st_size);
    info.permissions = static_cast<unsigned>(status.st_mode & 07777);
    // The system lets an administrator write any file; the permission bits
    // still say whether the player meant the file to be changed.
    info.writable = (status.st_mode & 0222) != 0 && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
#endif
    return Outcome();
}

bool nameExists(const std::string& path)
{
#ifdef _WIN32
    struct _stat info;
    return _stat(path.c_str(), &info) == 0;
#else
    struct stat info;
    // Does not follow links, so a link whose target is missing still counts as a name in use,
    // where inspectFile() would report that nothing exists.
    return lstat(path.c_str(), &info) == 0;
#endif
}

std::string runningProgramFolder()
{
#if defined(__linux__)
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.is_absolute())
        return std::string();
    return program.parent_path().string();
#else
    return std::string();
#endif
}

std::string lexicallyNormal(const std::string& path)
{
    // Works on the text alone: "a/../b" becomes "b" without a look at the disk, even if "a" is a
    // link to somewhere else.
    return std::filesystem::path(path).lexically_normal().string();
}

bool canOpenForReading(const std::string& path)
{
#ifdef _WIN32
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file)
        std::fclose(file);
    return file != nullptr;
#else
    // Without O_NONBLOCK, opening a pipe that has no writer would wait until one came.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        close(fd);
    return fd >= 0;
#endif
}

// Unlike inspectFile(), this treats a missing file as an error. checkReplaceable() also uses it to
// get the wording for a target it has already found not to be a regular file.
Outcome checkRegularFile(const std::string& path)
{
#ifdef _WIN32
    struct _stat status;
    if (_stat(path.c_str(), &status) != 0)
        return Outcome::systemError(errno);
    if (status.st_mode & _S_IFDIR)
        return Outcome::failure(aFolder);
    if (!(status.st_mode & _S_IFREG))
        return Outcome::failure(notRegular);
#else
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        return Outcome::systemError(errno);
    if (S_ISDIR(status.st_mode))
        return Outcome::failure(aFolder);
    if (!S_ISREG(status.st_mode))
        return Outcome::failure(notRegular);
#endif
    return Outcome();
}

Outcome readRegularFile(const std::string& path, std::string& bytes, ReadBufferPreparer prepare)
{
    bytes.clear();
#ifdef _WIN32
    const Outcome kind = checkRegularFile(path);
    if (!kind.ok())
        return kind;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return Outcome::systemError(errno);
    // The size only lets the caller prepare the buffer. Failing to find it is no error, as the
    // loop below reads to the end regardless.
    if (prepare && std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0)
            prepare(bytes, static_cast<std::size_t>(size));
        std::rewind(file);
    }
    char chunk[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        bytes.append(chunk, got);
        // A short read means either the end or an error; ferror() tells them apart after the loop.
        if (got < sizeof chunk)
            break;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? Outcome::systemError(EIO) : Outcome();
#else
    // Opened without waiting, then looked at: a pipe nobody writes to would
    // otherwise hold the open for ever.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Outcome::systemError(errno);
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const bool folder = S_ISDIR(status.st_mode);
        close(fd);
        return Outcome::failure(folder ? aFolder : notRegular);
    }
    // The size is a hint for making room. The loop reads until the end of the file, so one that
    // grows or shrinks in the meantime is still read as far as it goes.
    if (status.st_size > 0) {
        if (prepare)
            prepare(bytes, static_cast<std::size_t>(status.st_size));
        else
            bytes.reserve(static_cast<std::size_t>(status.st_size));
    }
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // Saved first, since close() may overwrite errno and the reason would be lost.
            const int error = errno;
            close(fd);
            return Outcome::systemError(error);
        }
        if (got == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    close(fd);
    return Outcome();
#endif
}

Outcome resolveLinks(const std::string& path, std::string& resolved)
{
    resolved = path;
#ifndef _WIN32
    // As many links as the system itself follows before it gives up.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status;
        // A name that does not exist ends the search successfully: it is the file that would be
        // created, even when a link led to it.
        if (lstat(resolved.c_str(), &status) != 0)
            return (errno == ENOENT || errno == ENOTDIR) ? Outcome() : Outcome::systemError(errno);
        if (!S_ISLNK(status.st_mode))
            return Outcome();
        char target[4096];
        const ssize_t length = readlink(resolved.c_str(), target, sizeof target - 1);
        if (length < 0)
            return Outcome::systemError(errno);
        // readlink() does not add a closing zero, so the string is built from the length it
        // returns.
        const std::string next(target, static_cast<std::size_t>(length));
        // A relative link counts from the folder the link is in, not from the working folder:
        // "/a/link" pointing to "b/c" becomes "/a/b/c".
        resolved = isAbsolutePath(next) ? next : folderOf(resolved) + next;
    }
    // Still a link after 40 steps, which is how links that point at each other end.
    return Outcome::systemError(ELOOP);
#else
    return Outcome();
#endif
}

Outcome replaceFile(const std::string& from, const std::string& to)
{
    // Goes through the calls in place, so that a substitute can make a rename fail.
    return fileSystemCalls().rename(from, to);
}

Outcome FileSystemCalls::rename(const std::string& from, const std::string& to)
{
#ifdef _WIN32
    // rename() refuses to replace an existing file on Windows.
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return Outcome();
    return windowsError(GetLastError());
#else
    // rename() replaces the target atomically on POSIX systems.
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return Outcome();
    return Outcome::systemError(errno);
#endif
}

Outcome removeFile(const std::string& path)
{
    if (std::remove(path.c_str()) == 0)
        return Outcome();
    return Outcome::systemError(errno);
}

Outcome listFolder(const std::string& folder, std::vector<std::string>& names)
{
    names.clear();
#ifdef _WIN32
    WIN32_FIND_DATAA found;
    std::string pattern = folder;
    // The search takes a pattern, not a folder: "C:\data" has to become "C:\data\*".
    if (!pattern.empty() && !isPathSeparator(pattern.back()))
        pattern += '\\';
    HANDLE search = FindFirstFileA((pattern + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return windowsError(GetLastError());
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
#else
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return Outcome::systemError(errno);
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
#endif
    return Outcome();
}

TemporaryFile::~TemporaryFile()
{
    discard();
}

// Makes a new file in the target's own folder, which keeps the later rename within one file
// system. For the target "a.tatts" and process 812 a name could be "a.tatts.812-k3x9qz.new";
// isStaleTemporaryFile() takes this form apart, so the two must change together.
Outcome TemporaryFile::create(const std::string& target)
{
    discard();
    const std::string stem = target + "." + std::to_string(currentProcessId()) + "-";
    // Another name is tried only when the chosen one is taken. Any other error, such as a missing
    // folder, would come back each time and is returned at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = stem + uniqueLetters() + temporaryEnding;
#ifdef _WIN32
        // CREATE_NEW fails on any existing name, links included.
        HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                continue;
            return windowsError(error);
        }
        m_handle = handle;
#else
        // O_EXCL makes the call fail on any existing name, links included, so a file that was
        // already there is never opened or emptied.
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return Outcome::systemError(errno);
        }
        m_handle = fd;
#endif
        // Recorded only once the file has been made, so discard() cannot remove a file that
        // belongs to someone else.
        m_path = name;
        m_target = target;
        rememberLiveTemporary(m_path);
        return Outcome();
    }
#ifdef _WIN32
    return windowsError(ERROR_FILE_EXISTS);
#else
    return Outcome::systemError(EEXIST);
#endif
}

Outcome TemporaryFile::write(const char* data, std::size_t size)
{
    if (!isOpen())
        return Outcome::systemError(EBADF);
    return fileSystemCalls().write(m_handle, data, size);
}

Outcome FileSystemCalls::write(FileHandle file, const char* data, std::size_t size)
{
    // The system may take fewer bytes than it was offered, so the rest is offered again until
    // nothing is left.
    while (size > 0) {
#ifdef _WIN32
        // WriteFile counts in 32 bits, so larger data goes out in pieces of at most 1 GiB.
        const DWORD piece = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, data, piece, &written, nullptr))
            return windowsError(GetLastError());
#else
        const ssize_t written = ::write(file, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return Outcome::systemError(errno);
#endif
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return Outcome();
}

Outcome TemporaryFile::setPermissions(unsigned permissions)
{
    if (!isOpen())
        return Outcome::systemError(EBADF);
#ifdef _WIN32
    // Windows keeps only the read-only flag, and a replaced file's writable
    // state is what the new one starts with.
    static_cast<void>(permissions);
    return Outcome();
#else
    if (fchmod(m_handle, static_cast<mode_t>(permissions)) == 0)
        return Outcome();
    return Outcome::systemError(errno);
#endif
}

Outcome TemporaryFile::close()
{
    if (!isOpen())
        return Outcome();
    const FileHandle file = m_handle;
    // Cleared before the close and whatever its result: the system may give the same number to
    // another file, which a second close would then hit.
    m_handle = invalidHandle;
    return fileSystemCalls().flushAndClose(file);
}

Outcome FileSystemCalls::flushAndClose(FileHandle file)
{
#ifdef _WIN32
    const bool closed = CloseHandle(file) != 0;
    return closed ? Outcome() : windowsError(GetLastError());
#else
    // Some file systems report a failed write only when the file is closed.
    return ::close(file) == 0 ? Outcome() : Outcome::systemError(errno);
#endif
}

Outcome TemporaryFile::install()
{
    // The file is closed before the rename. An error that shows only on closing then stops the
    // installation while the target still has its old contents.
    Outcome result = close();
    if (result.ok())
        result = replaceFile(m_path, m_target);
    if (!result.ok()) {
        discard();
        return result;
    }
    // Done only after the rename. A signal arriving in between finds the temporary name already
    // gone and has nothing to remove.
    forgetLiveTemporary(m_path);
    m_path.clear();
    return result;
}

void TemporaryFile::discard()
{
    // The file is thrown away: a failed close loses nothing.
    (void)close();
    // No name means that nothing was created, or that it was already installed or discarded, so
    // the destructor can call this after any of them.
    if (m_path.empty())
        return;
    std::remove(m_path.c_str());
    forgetLiveTemporary(m_path);
    m_path.clear();
}

// Decides by the name alone whether a file is a temporary of this target, then by its process and
// age whether it was left behind. For the target "a.tatts", the name "a.tatts.812-k3x9qz.new" has
// the middle "812-k3x9qz" and so the process id 812.
bool isStaleTemporaryFile(const std::string& folder, const std::string& name,
                          const std::string& targetName, long maxAgeSeconds)
{
    const std::string ending = temporaryEnding;
    const auto tooOld = [&] {
        const long age = ageInSeconds(folder + name);
        // An age that could not be told is -1, which does not exceed a limit of 0 or more, so such
        // a file stays.
        return age > maxAgeSeconds;
    };
    // This form carries no process id, so its age alone decides.
    if (name == targetName + ending)
        return tooOld();
    const std::string prefix = targetName + ".";
    // The length is compared first, so that the prefix and the ending cannot overlap in a short
    // name and something is left between them.
    if (name.size() <= prefix.size() + ending.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
        return false;
    // "<process id>-<letters>" between the two.
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - ending.size());
    const std::size_t dash = middle.find('-');
    // There must be one to ten characters before the dash and at least one after it; anything else
    // is not a name made by create() and is left alone.
    if (dash == 0 || dash == std::string::npos || dash > 10 || dash + 1 == middle.size())
        return false;
    long id = 0;
    for (std::size_t i = 0; i < dash; ++i) {
        if (middle[i] < '0' || middle[i] > '9')
            return false;
        id = id * 10 + (middle[i] - '0');
    }
    // A file whose process has ended is stale at once, however new it is. If the id is in use the
    // age decides, because the system may have given the number to an unrelated process since.
    if (id != currentProcessId() && !processRunning(id))
        return true;
    return tooOld();
}

void removeStaleTemporaryFiles(const std::string& target, long maxAgeSeconds)
{
    const std::string folder = folderOf(target);
    const std::string targetName = target.substr(folder.size());
    std::vector<std::string> names;
    // Clearing up is a courtesy: if the folder cannot be listed or a file cannot be removed, the
    // caller's own work goes on. A target without a folder part is looked for in the working
    // folder.
    if (!listFolder(folder.empty() ? std::string(".") : folder, names).ok())
        return;
    for (const std::string& name : names)
        if (isStaleTemporaryFile(folder, name, targetName, maxAgeSeconds))
            std::remove((folder + name).c_str());
}

void removeLiveTemporaryFile()
{
    // Runs inside a signal handler, so it reads only the flag and the plain buffer and makes one
    // call, unlink, which POSIX permits there.
    if (!liveTemporarySet)
        return;
#ifdef _WIN32
    _unlink(liveTemporaryName);
#else
    unlink(liveTemporaryName);
#endif
}

FileLock::~FileLock()
{
    unlock();
}

Outcome FileLock::lock(const std::string& path, long waitMilliseconds, bool& busy)
{
    unlock();
    busy = false;
    // Measured on the steady clock, so setting the system's time neither shortens nor lengthens
    // the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
#ifdef _WIN32
    // Sharing is allowed so that other processes can open the file too; it is the lock that keeps
    // them apart, not the open.
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return windowsError(GetLastError());
#else
    // The file is created if missing and is not removed on unlocking; its existence therefore does
    // not mean that the lock is held.
    const int handle = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (handle < 0)
        return Outcome::systemError(errno);
#endif
    for (;;) {
        bool held = false;
        const Outcome result = fileSystemCalls().tryLock(handle, held);
        if (result.ok()) {
            m_handle = handle;
            return result;
        }
        // The time is checked after an attempt, so a wait of 0 still tries once. With 250
        // milliseconds the attempts come at about 0, 100, 200 and 300. An error other than a held
        // lock ends the wait at once.
        if (!held || std::chrono::steady_clock::now() >= deadline) {
#ifdef _WIN32
            CloseHandle(handle);
#else
            ::close(handle);
#endif
            // Tells the caller whether someone else holds the lock or the locking itself failed.
            busy = held;
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

Outcome FileSystemCalls::tryLock(FileHandle file, bool& busy)
{
    busy = false;
#ifdef _WIN32
    OVERLAPPED start = {};
    // Locks the first byte of the file, which is enough as long as everyone locks the same one.
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start))
        return Outcome();
    const DWORD error = GetLastError();
    busy = error == ERROR_LOCK_VIOLATION;
    return windowsError(error);
#else
    for (;;) {
        if (flock(file, LOCK_EX | LOCK_NB) == 0)
            return Outcome();
        const int error = errno;
        if (error == EINTR)
            continue;
        // Only this error means that another holder has the lock; lock() goes on trying for it
        // alone.
        busy = error == EWOULDBLOCK;
        return Outcome::systemError(error);
    }
#endif
}

void FileLock::unlock()
{
    // Makes a second call do nothing, so lock() and the destructor can both call this without
    // asking whether a lock is held.
    if (m_handle == invalidHandle)
        return;
#ifdef _WIN32
    CloseHandle(m_handle);
#else
    // Closing the file lets go of the lock.
    ::close(m_handle);
#endif
    m_handle = invalidHandle;
}
