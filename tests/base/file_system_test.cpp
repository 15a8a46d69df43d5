// The operating system's file calls on real files in a temporary folder:
// replacing, temporary files and their clean-up, locks, regular-file checks
// that never wait on a pipe, and the echo of outside text in messages.

#include "base/FileSystem.h"
#include "base/PrintableText.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <utime.h>

namespace {

// The length is compared first, because the unsigned subtraction would wrap round for a text
// shorter than its ending.
bool endsWith(const std::string& text, const std::string& ending)
{
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// A file's time of last change set `seconds` into the past.
void age(const std::string& path, long seconds)
{
    // The same moment serves as time of last access and of last change, since utime sets both
    // together.
    const std::time_t then = std::time(nullptr) - seconds;
    utimbuf times{then, then};
    utime(path.c_str(), &times);
}

}  // namespace

TEST(ReplaceFile, MovesOverTheTargetOrLeavesBothAloneWithTheReason)
{
    TempFolder folder;
    const std::string from = folder.path() + "new", to = folder.path() + "old";
    writeFile(from, "fresh");
    writeFile(to, "stored");
    ASSERT_TRUE(replaceFile(from, to).ok());
    EXPECT_EQ(readFile(to), "fresh");
    // The new file is moved, not copied, so its old name is gone.
    EXPECT_FALSE(exists(from));

    // A target that cannot be replaced (a folder with something in it).
    const std::string blocked = folder.path() + "blocked";
    mkdir(blocked.c_str(), 0700);
    writeFile(blocked + "/inside", "");
    writeFile(from, "fresh");
    const Outcome refused = replaceFile(from, blocked);
    EXPECT_FALSE(refused.ok());
    // The reason is the system's own wording for a file that is to replace a folder.
    EXPECT_EQ(refused.reason(), "Is a directory");
    // After a refusal the new content is still under its first name, so nothing has been lost.
    EXPECT_EQ(readFile(from), "fresh");
}

TEST(TemporaryFile, IsUniqueExclusiveAndGoneUnlessInstalled)
{
    TempFolder folder;
    const std::string target = folder.path() + "TattsLotto.csv";
    writeFile(target, "stored");
    std::string firstName;
    {
        // Both objects live in this inner block, so leaving it runs their destructors without an
        // install.
        TemporaryFile first;
        TemporaryFile second;
        ASSERT_TRUE(first.create(target).ok());
        ASSERT_TRUE(second.create(target).ok());
        firstName = first.path();
        // Two temporary files for one target exist side by side, so the process id alone cannot
        // make the name unique.
        EXPECT_NE(first.path(), second.path());
        // The name is the target, a dot, the process id, a dash, a varying part and ".new". The
        // process id is what lets a later clean-up see whether the owner still runs.
        EXPECT_EQ(first.path().rfind(target + "." + std::to_string(getpid()) + "-", 0), 0u) << first.path();
        EXPECT_TRUE(endsWith(first.path(), ".new"));
        ASSERT_TRUE(first.write("partial", 7).ok());
        EXPECT_EQ(readFile(first.path()), "partial");
    }
    // Neither temporary file outlived its object, and the partial text never reached the target.
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"TattsLotto.csv"});
    EXPECT_EQ(readFile(target), "stored");

    TemporaryFile file;
    ASSERT_TRUE(file.create(target).ok());
    ASSERT_TRUE(file.write("new", 3).ok());
    // Installing puts the finished file in the target's place, and the temporary name disappears
    // with it.
    ASSERT_TRUE(file.install().ok());
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"TattsLotto.csv"});
}

// A link planted under a temporary name is never written through.
TEST(TemporaryFile, NeverFollowsALinkNorReusesAName)
{
    TempFolder folder;
    const std::string target = folder.path() + "OzLotto.csv";
    const std::string victim = folder.path() + "victim";
    writeFile(victim, "keep me");
    TemporaryFile file;
    ASSERT_TRUE(file.create(target).ok());
    const std::string taken = file.path();
    // The discard frees a name of the real pattern, so that a link can be put exactly where a
    // temporary file once stood.
    file.discard();
    ASSERT_EQ(symlink(victim.c_str(), taken.c_str()), 0);
    // Many files are made in turn, as one alone could miss the taken name by chance. Each is
    // written to, so following the link would change the victim.
    for (int i = 0; i < 20; ++i) {
        TemporaryFile another;
        ASSERT_TRUE(another.create(target).ok());
        EXPECT_NE(another.path(), taken);
        ASSERT_TRUE(another.write("x", 1).ok());
    }
    EXPECT_EQ(readFile(victim), "keep me");
}

TEST(TemporaryFile, StaleOnesOfEndedProcessesOrADayOldGoOthersStay)
{
    TempFolder folder;
    const std::string target = folder.path() + "Powerball.csv";
    writeFile(target, "stored");

    // A process that has ended: its pid names no running process any more.
    const pid_t ended = fork();
    ASSERT_NE(ended, -1);
    // _exit ends the child at once, without running the test program's exit handlers or flushing
    // its copied output a second time.
    if (ended == 0)
        _exit(0);
    // Until it is waited for, an ended child keeps its process id, and the clean-up would take it
    // for a running process.
    waitpid(ended, nullptr, 0);

    // The eight files differ in one respect each: the owner in the name, the age, or the target
    // they belong to.
    const std::string mine = target + "." + std::to_string(getpid()) + "-abcdef.new";
    const std::string endedOne = target + "." + std::to_string(ended) + "-abcdef.new";
    const std::string running = target + ".1-abcdef.new";  // init runs as long as the system does
    // Its owner still runs, so age alone must be what removes it; process ids are used again and
    // cannot protect a file for ever.
    const std::string oldRunning = target + ".1-zzzzzz.new";
    // This form of name carries no process id, so age is the one thing that can mark it as stale.
    const std::string legacyFresh = folder.path() + "Powerball.csv.new";
    const std::string legacyOld = folder.path() + "SetForLife.csv.new";
    // Its process has ended, but the name belongs to another target, which the clean-up for
    // Powerball.csv must leave alone.
    const std::string otherGame = folder.path() + "OzLotto.csv." + std::to_string(ended) + "-abcdef.new";
    const std::string notOurs = target + ".backup";
    for (const std::string& path : {mine, endedOne, running, oldRunning, legacyFresh, legacyOld, otherGame, notOurs})
        writeFile(path, "x");
    // Two days is clearly past the limit of one day, so the result does not hang on seconds.
    age(oldRunning, 2L * 24 * 60 * 60);
    age(legacyOld, 2L * 24 * 60 * 60);

    removeStaleTemporaryFiles(target);
    EXPECT_FALSE(exists(endedOne));
    EXPECT_FALSE(exists(oldRunning));
    EXPECT_TRUE(exists(mine));
    EXPECT_TRUE(exists(running));
    EXPECT_TRUE(exists(legacyFresh));
    EXPECT_TRUE(exists(legacyOld));  // another game's: left to its own update
    EXPECT_TRUE(exists(otherGame));
    EXPECT_TRUE(exists(notOurs));

    // The same file that stayed a moment ago goes once it is old, which shows that its age
    // decides.
    age(legacyFresh, 2L * 24 * 60 * 60);
    removeStaleTemporaryFiles(target);
    EXPECT_FALSE(exists(legacyFresh));
}

// The handler's work: the file being written goes, and a file installed or
// discarded before is never touched again.
TEST(TemporaryFile, TheLiveOneCanBeRemovedAsASignalHandlerWould)
{
    TempFolder folder;
    const std::string target = folder.path() + "games.tatts";
    TemporaryFile file;
    ASSERT_TRUE(file.create(target).ok());
    // The file goes while its object still lives, so the object's destructor later has to cope
    // with a file already removed.
    removeLiveTemporaryFile();
    EXPECT_FALSE(exists(file.path()));

    TemporaryFile installed;
    ASSERT_TRUE(installed.create(target).ok());
    ASSERT_TRUE(installed.install().ok());
    writeFile(folder.path() + "other", "");
    // Installing has ended the file's time as the live one. Had it stayed registered, this call
    // could act on a name that is no longer its own.
    removeLiveTemporaryFile();
    EXPECT_TRUE(exists(target));
}

TEST(FileLock, ASecondHolderWaitsThenIsToldItIsBusy)
{
    TempFolder folder;
    const std::string path = folder.path() + "update.lock";
    FileLock first;
    // Starts as true so that a successful lock has to clear it.
    bool busy = true;
    ASSERT_TRUE(first.lock(path, 0, busy).ok());
    EXPECT_FALSE(busy);

    // Both holders are in one process, so the lock has to keep two FileLock objects apart and not
    // merely two processes.
    FileLock second;
    // The second holder gives up when its wait is over. The busy flag then tells a held lock from
    // other failures.
    const Outcome refused = second.lock(path, 300, busy);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(busy);
    EXPECT_FALSE(second.locked());

    // Once the first holder lets go, the second gets the lock with no wait, although the object
    // was refused before.
    first.unlock();
    EXPECT_TRUE(second.lock(path, 0, busy).ok());

    // Not a lock that cannot be made at all: that is no "busy".
    FileLock nowhere;
    const Outcome missing = nowhere.lock(folder.path() + "no-folder/update.lock", 0, busy);
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(busy);
    EXPECT_EQ(missing.reason(), "No such file or directory");
}

// Only plain files are read; a pipe without a writer answers at once (the
// test would hang for ever otherwise).
TEST(RegularFiles, OnlyPlainFilesAreReadAndNothingWaitsOnAPipe)
{
    TempFolder folder;
    const std::string plain = folder.path() + "plain";
    const std::string pipe = folder.path() + "pipe";
    writeFile(plain, "bytes");
    // The pipe has no writer, so an ordinary blocking open for reading would not return.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    std::string bytes;
    ASSERT_TRUE(readRegularFile(plain, bytes).ok());
    EXPECT_EQ(bytes, "bytes");
    EXPECT_TRUE(checkRegularFile(plain).ok());

    // Both calls must give the same reason for each path, so a check made beforehand agrees with
    // the reading itself.
    const struct {
        std::string path;
        std::string reason;
    } refused[] = {
        {pipe, "It is not a regular file."},
        {folder.path(), "It is a folder, not a file."},
        {folder.path() + "missing", "No such file or directory"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(readRegularFile(c.path, bytes).reason(), c.reason) << c.path;
        EXPECT_EQ(checkRegularFile(c.path).reason(), c.reason) << c.path;
    }
    EXPECT_TRUE(canOpenForReading(plain));
    // This question is just whether the path can be opened, not what it is, so the pipe passes
    // here although readRegularFile refuses it.
    EXPECT_TRUE(canOpenForReading(pipe));
    EXPECT_FALSE(canOpenForReading(folder.path() + "missing"));
}

TEST(InspectFile, AReadOnlyFileIsNotWritableEvenForTheAdministrator)
{
    TempFolder folder;
    const std::string path = folder.path() + "games.tatts";
    writeFile(path, "x");
    FileInfo info;
    ASSERT_TRUE(inspectFile(path, info).ok());
    EXPECT_TRUE(info.exists && info.regular && info.writable);

    // The administrator may write to a file in spite of its mode, so asking the system for access
    // would say yes here. The answer has to respect the permission bits.
    chmod(path.c_str(), 0444);
    ASSERT_TRUE(inspectFile(path, info).ok());
    EXPECT_TRUE(info.exists && info.regular);
    EXPECT_FALSE(info.writable);
    EXPECT_EQ(info.permissions, 0444u);

    // A missing file is an answer and not a failure: the call succeeds and reports it through
    // exists.
    ASSERT_TRUE(inspectFile(folder.path() + "missing", info).ok());
    EXPECT_FALSE(info.exists);
}

TEST(ResolveLinks, FollowsEveryLinkToTheFileItNames)
{
    TempFolder folder;
    const std::string real = folder.path() + "real.tatts";
    writeFile(real, "x");
    // This link is relative and the next one absolute. A relative target counts from the folder of
    // the link, not from the working folder.
    ASSERT_EQ(symlink("real.tatts", (folder.path() + "one").c_str()), 0);
    ASSERT_EQ(symlink((folder.path() + "one").c_str(), (folder.path() + "two").c_str()), 0);
    ASSERT_EQ(symlink("absent.tatts", (folder.path() + "dangling").c_str()), 0);
    ASSERT_EQ(symlink("loop", (folder.path() + "loop").c_str()), 0);

    std::string resolved;
    ASSERT_TRUE(resolveLinks(folder.path() + "two", resolved).ok());
    EXPECT_EQ(resolved, real);
    // A link to a file that does not exist yet still resolves to the name it gives, so a caller
    // can learn where the file would be created.
    ASSERT_TRUE(resolveLinks(folder.path() + "dangling", resolved).ok());
    EXPECT_EQ(resolved, folder.path() + "absent.tatts");
    ASSERT_TRUE(resolveLinks(real, resolved).ok());
    EXPECT_EQ(resolved, real);
    // A link to itself has no end, so the call must fail rather than go round for ever.
    EXPECT_FALSE(resolveLinks(folder.path() + "loop", resolved).ok());
}

TEST(Printable, EscapesControlCharactersAndClipsLongText)
{
    // The limit counts characters, not bytes: two euro signs of three bytes each fit a limit of 2,
    // and the third becomes "...". Valid UTF-8 is kept, while stray bytes and encoded control
    // characters such as c2 85 are shown as escapes. A text exactly at the limit gets no dots.
    const struct {
        std::string text;
        std::size_t limit;
        std::string shown;
    } cases[] = {
        {"http://127.0.0.1/results.csv", 200, "http://127.0.0.1/results.csv"},
        {std::string("a\0b", 3), 200, "a\\0b"},
        {"line\nnext\ttab\r\x1b[31m\x7f", 200, "line\\nnext\\ttab\\r\\x1b[31m\\x7f"},
        {"C:\\Users\\player", 200, "C:\\Users\\player"},
        {"Gewinnzahl \xc3\xbc \xe2\x82\xac", 200, "Gewinnzahl \xc3\xbc \xe2\x82\xac"},
        {"\xff\xc3", 200, "\\xff\\xc3"},
        {"\xc2\x85", 200, "\\xc2\\x85"},
        {std::string(100000, 'x'), 20, std::string(20, 'x') + "..."},
        {"\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac", 2, "\xe2\x82\xac\xe2\x82\xac..."},
        {"abc", 3, "abc"},
    };
    // A failure shows just the first 40 bytes of the input, as one of the cases is 100000 long.
    for (const auto& c : cases)
        EXPECT_EQ(printable(c.text, c.limit), c.shown) << c.text.substr(0, 40);
}
