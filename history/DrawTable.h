#pragma once

#include "base/FileSystem.h"
#include "games/Catalogue.h"
#include "games/LottoGame.h"
#include "games/Money.h"
#include "history/Date.h"

#include <fstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One draw: one line of a results file.
struct DrawRecord {
    int drawNumber = 0;
    Date date;
    std::vector<int> balls;            // for Powerball the Powerball is the last
    std::vector<int> supplementaries;  // empty for Powerball
    std::vector<Cents> dividends;      // division 1 first
};

// A stored draw as a check takes it: the era it was played in, its winning
// numbers, its extra numbers (the supplementaries or bonus numbers, or the
// Powerball alone) and its dividends.
struct StoredDraw {
    const ResultsGame* game = nullptr;
    const DrawEra* era = nullptr;
    int drawNumber = 0;
    Date date;
    std::vector<int> winning;
    std::vector<int> extra;
    std::vector<Cents> dividends;
};

// Splits a line of `game`'s results file by the era of its draw. Values a
// short line lacks are 0, as the table reads them.
StoredDraw storedDraw(const ResultsGame& game, const DrawRecord& record);

// Gives `games` the stored draw to check against: its era's divisions, its
// numbers and its prizes. Throws PelloraException, before anything changes,
// when the games' format was not played in that era, and as the batch's
// setters do for a draw they refuse.
void checkAgainstStoredDraw(LottoGame& games, const StoredDraw& draw);

// An input file stream that remembers the name it was last opened with, so a
// table can read the same file again after a download replaced it. It opens
// only a regular file: a pipe that nobody writes to must not hold the program.
class Namedifstream : public std::ifstream {
public:
    void open(const std::string& name, std::ios_base::openmode mode = std::ios_base::in);
    const std::string& name() const { return m_name; }
    // Why the last open failed; success when it did not.
    const Outcome& openResult() const { return m_openResult; }

private:
    std::string m_name;
    Outcome m_openResult;
};

// Far longer and wider than any line a publisher writes (a few hundred
// characters, some thirty fields); a line past either is damage and is left
// out, so one huge line cannot take the memory or flood a listing.
constexpr std::size_t maxLineLength = 65536;
constexpr std::size_t maxFieldCount = 1024;

// True when `line` has more fields than any results file's line may.
bool tooManyFields(const std::string& line);

// Hands out the comma-separated fields of one line from the left, as views
// of the line (which must outlive them): every reader of results lines
// splits them here, and the stored files' reader runs it for every field.
// Once the last field has been taken the line is used up and further fields
// are empty, which the parsers read as 0.
class FieldCursor {
public:
    explicit FieldCursor(std::string_view line) : m_line(line) {}

    std::string_view next()
    {
        if (m_usedUp)
            return std::string_view();
        const std::size_t comma = m_line.find(',', m_pos);
        if (comma == std::string_view::npos) {
            m_usedUp = true;
            return m_line.substr(m_pos);
        }
        const std::string_view field = m_line.substr(m_pos, comma - m_pos);
        m_pos = comma + 1;
        return field;
    }
    bool usedUp() const { return m_usedUp; }
    // What is left of the line after the fields taken so far.
    std::string_view rest() const { return m_usedUp ? std::string_view() : m_line.substr(m_pos); }

private:
    std::string_view m_line;
    std::size_t m_pos = 0;
    bool m_usedUp = false;
};

enum class LineRead { Line, TooLong, End };

// Hands out the lines of a stream one at a time, reading it in blocks, each
// line without its line end (a carriage return before the line feed belongs
// to the line end). At most maxLineLength characters of a line are kept: the
// rest of a longer line is read past, never held, and the line is TooLong.
class BlockLineReader {
public:
    BlockLineReader() = default;
    explicit BlockLineReader(std::streambuf* buffer) : m_buffer(buffer) {}

    LineRead next(std::string& line);

private:
    bool fill();

    static constexpr std::size_t blockSize = 1 << 16;
    std::streambuf* m_buffer = nullptr;
    std::vector<char> m_block;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
};

// One game's results file held in memory, asked by draw number (0 = the
// latest draw, the last line of the file).
//
// The file is the publisher's CSV layout: a heading line, then one draw per
// line (draw number, date YYYYMMDD, the balls, the supplementaries, then the
// dividends, each after a "$"). A first line that reads as a draw is a draw.
// Reading stops at the first empty line. A lottery's table reads each line
// as it was served (history/DrawGate: readResultsLine) and believes it only
// when it can be a draw of that lottery (checkDraw); a table made with fixed
// counts reads tolerantly, missing or non-numeric numbers as 0. A line is
// left out, and the rest of the file still loads, when it cannot be a draw;
// also when it is longer or has more fields than the limits above. Each line
// left out is named in loadReport().
//
// A table of a lottery's results reads each line by the era of its draw
// number, so one file holds draws of every era: Oz Lotto lines with two and
// with three supplementaries, Powerball lines of five, six and seven numbers
// and the Powerball. A table made with fixed counts reads every line alike.
class DrawTable {
public:
    DrawTable(int ballCount, int suppCount, const std::string& fileName);
    DrawTable(const ResultsGame& game, const std::string& fileName);
    DrawTable(const DrawTable&) = delete;
    DrawTable& operator=(const DrawTable&) = delete;

    // Reads `fileName` completely; 0 when it was opened and read, -1 when it
    // could not be opened (the records are then left as they were).
    int load(const std::string& fileName);

    // Drops every record and reads the kept file name again; load's result.
    int reload();

    // Reads the next line of the open file into the empty `record`; 0 when a
    // line was read, -1 at an empty line or the end of the file. A line that
    // is no draw (of the table's game, when it has one) leaves why in
    // lineProblem().
    int readRecord(DrawRecord& record);
    const std::string& lineProblem() const { return m_lineProblem; }

    bool loaded() const { return m_loaded; }
    const std::string& fileName() const { return m_file.name(); }

    // What the last load left out, for the player: a line for each line of
    // the file that was refused (naming the file, the line and why), at most
    // maxReportedLines of them and then how many more, or why an existing
    // file could not be read at all. Empty when everything was read; a
    // missing file is no problem.
    std::string loadReport() const;
    int refusedLineCount() const { return m_refusedLines; }
    static constexpr int maxReportedLines = 10;

    int drawCount() const;
    int latestDrawNumber() const;
    // The draw number on row `row` (0 = the first line after the heading),
    // or -1 when there is no such row.
    int drawNumberAt(unsigned row) const;
    // The balls (the Powerball included) and supplementaries of the widest
    // line layout the table holds: the fixed counts, or for a lottery's
    // table the widest era among its lines (the tab's own era when it holds
    // none).
    struct Layout {
        int balls;
        int supplementaries;
    };
    Layout widestLayout() const;
    int columnCount() const { return widestLayout().balls + widestLayout().supplementaries + 2; }

    // Empty sequences and the all-zero Date for a draw the table does not
    // hold. A draw number found on several lines answers from the line
    // believed: its full line rather than a short one, else the last
    // (believedOver). References stay valid until the next load or reload.
    const std::vector<int>& balls(int drawNumber) const;
    const std::vector<int>& supplementaries(int drawNumber) const;
    const std::vector<Cents>& dividends(int drawNumber) const;
    Date drawDate(int drawNumber) const;
    // The line of a draw (the same one the look-ups above answer from), or
    // null. Valid until the next load or reload.
    const DrawRecord* record(int drawNumber) const { return find(drawNumber); }
    // Every line read, in file order, for a walk over all stored draws.
    // Valid until the next load or reload.
    const std::vector<DrawRecord>& records() const { return m_records; }

private:
    const DrawRecord* find(int drawNumber) const;
    // How many balls and supplementaries the line of `drawNumber` holds.
    Layout layoutOf(int drawNumber) const;
    // The next line within the limits; longer or wider lines are refused and
    // skipped. False at the end of the file.
    bool nextLine(std::string& line);
    void refuseLine(const std::string& why);
    void forgetRecords();

    Namedifstream m_file;
    BlockLineReader m_lines;  // the open file's lines
    std::vector<DrawRecord> m_records;
    // Row of each draw number, the last line holding it, for look-ups that
    // stay fast on files of any length.
    std::unordered_map<int, std::size_t> m_rowOfDraw;
    int m_lineNumber = 0;
    std::string m_line;       // the last line read
    std::string m_lineStart;  // the start of the last line read, for reports
    int m_refusedLines = 0;
    std::string m_lineProblem;  // why the last line read is no draw
    std::vector<std::string> m_problems;
    int m_ballCount;
    int m_suppCount;
    const ResultsGame* m_game = nullptr;  // lines read by era when set
    Layout m_widest{0, 0};                // the widest era layout read so far
    bool m_loaded = false;
    const std::vector<int> m_noNumbers;
    const std::vector<Cents> m_noDividends;
};

// A number field: surrounding double quotes are dropped; a leading "-" or no
// digits give 0; otherwise the decimal digits at the start (after blanks).
// Values too large for an int are held at its largest value.
int parseNumber(const std::string& field);

// The draw-number field: surrounding double quotes and blanks are dropped,
// and what is left must be a whole number from 1 to the largest int; 0 for
// anything else (a sign, a letter, too many digits), which no draw is.
int parseDrawNumber(const std::string& field);

// A date field: surrounding double quotes and blanks are dropped, and what
// is left must be exactly eight digits YYYYMMDD naming a real day (see Date);
// the all-zero Date otherwise.
Date parseDate(const std::string& field);

// The text between two "$" signs (or after the last one): the amount at its
// start, with commas between its digits as thousands separators, read exactly
// to the cent. After the amount only a closing quote, blanks and the comma
// that ends the field may follow. The text "\"Set for Life\"" gives 0; text
// that is no amount ("1e9", a word, nothing), a negative amount and one too
// large for Cents give unknownAmount.
Cents parseDividend(const std::string& text);

// The dividends of a line's rest, the text after its supplementaries: the
// text before the first "$" is ignored (it may hold columns between the
// supplementaries and the first amount), then every piece up to the next "$"
// is one amount (parseDividend). A rest without any "$" still gives exactly
// one dividend, read from the whole rest.
void readDividends(std::string_view rest, std::vector<Cents>& dividends);

// True when the file holds at least one line (the first too, when it reads
// as a draw rather than a heading) that a fixed-count table would keep as a
// draw: within the line limits, with a draw number above 0 and a real date.
// This is what tells a results file from an error page or an empty answer.
bool holdsDraws(const std::string& fileName);
