#pragma once

#include "base/FileReplacement.h"
#include "base/FileSystem.h"

#include <cstddef>
#include <string>
#include <vector>

struct TicketFormat;

// The games of a saved-game file: `count` games of `numbersPerGame` numbers,
// flat in file order.
struct GameFileContents {
    int count = 0;
    std::vector<int> numbers;
};

// The first word of a saved-game or ticket file, its tag (no more than 64
// characters are read). Only a regular file is read, so a pipe that nobody
// writes to never holds the program. Throws PelloraException("Could not open
// file", the file and the reason) when it cannot be read.
std::string readFileTag(const std::string& fileName);

// The whole of a saved-game or ticket file; throws as readFileTag does.
std::string readGameFileBytes(const std::string& fileName);

// Reads a saved-game file of `format`: a first word (the tag, not looked
// at), the number of games, then that many games of the format's saved
// numbers (the picks, then the Powerball), all separated by any white space.
// Anything after the last game is ignored. Only a regular file is read: a
// folder, a device or a pipe is refused at once. Throws
// PelloraException("Could not open file") with the file name and the
// system's reason as detail when the file cannot be read, and "This file is
// damaged." with a detail naming the file and the damage when the count is
// missing, negative, not a number or larger than the file can hold, when a
// value is not a number, when the games are cut short, and when a game holds
// a number outside the format's range or a number twice (such a game would
// be checked into wins that are plainly wrong).
GameFileContents readGamesFile(const char* fileName, const TicketFormat& format);

// Replaces the file `fileName` by `contents` as a whole, as every file
// Pellora writes is replaced (AtomicReplacement): the text goes to a new
// temporary file beside it, which is renamed over the target once it is
// completely written. A symbolic link is followed and the file it names is
// replaced; a replaced file keeps its permissions. If anything fails the
// temporary file is removed, the old file is kept, and PelloraException is
// thrown, its detail the file name and the system's reason: `openFailure`
// when the file cannot be created, "Could not save file" when the target is
// not a regular file or is read-only, or when writing or replacing fails.
void replaceFileContents(const std::string& fileName, const std::string& contents,
                         const char* openFailure);

// The same replacement for contents too large to hold at once, written piece
// by piece: the constructor checks the target and creates the temporary
// file, write() adds to it, commit() renames it over the target. Each throws
// as replaceFileContents does. Without commit() (a failure, or the player
// stopped the writing) the temporary file is removed when the object goes
// and the old file stays as it was.
class FileReplacement {
public:
    FileReplacement(const std::string& fileName, const char* openFailure);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void write(const char* data, std::size_t size);
    void write(const std::string& text) { write(text.data(), text.size()); }
    void commit();

private:
    std::string m_fileName;
    AtomicReplacement m_file;
};
