#include "history/DrawTable.h"

#include "base/PrintableText.h"
#include "history/DrawGate.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>

void Namedifstream::open(const std::string& name, std::ios_base::openmode mode)
{
    m_name = name;
    m_openResult = checkRegularFile(name);
    if (!m_openResult.ok()) {
        setstate(std::ios_base::failbit);
        return;
    }
    std::ifstream::open(name, mode);
    if (!is_open())
        m_openResult = Outcome::systemError(errno ? errno : EIO);
}

namespace {

// How much of a refused line its report shows.
constexpr std::size_t quotedLineLength = 40;

}  // namespace

LineRead BlockLineReader::next(std::string& line)
{
    line.clear();
    bool readAny = false;
    bool tooLong = false;
    for (;;) {
        if (m_pos == m_end && !fill()) {
            if (!readAny)
                return LineRead::End;
            break;
        }
        readAny = true;
        const char* const start = m_block.data() + m_pos;
        const std::size_t available = m_end - m_pos;
        const void* const found = std::memchr(start, '\n', available);
        const std::size_t length = found ? static_cast<std::size_t>(static_cast<const char*>(found) - start) : available;
        // One character more than allowed, so a CR at the limit still fits;
        // the rest of a longer line is read past, never held.
        const std::size_t room = line.size() <= maxLineLength ? maxLineLength + 1 - line.size() : 0;
        line.append(start, std::min(length, room));
        if (length > room)
            tooLong = true;
        m_pos += found ? length + 1 : length;
        if (found)
            break;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return (tooLong || line.size() > maxLineLength) ? LineRead::TooLong : LineRead::Line;
}

bool BlockLineReader::fill()
{
    if (!m_buffer)
        return false;
    m_block.resize(blockSize);
    const std::streamsize got = m_buffer->sgetn(m_block.data(), static_cast<std::streamsize>(blockSize));
    m_pos = 0;
    m_end = got > 0 ? static_cast<std::size_t>(got) : 0;
    return m_end > 0;
}

namespace {

std::string unquoted(const std::string& field)
{
    if (!field.empty() && field.front() == '"')
        return field.size() >= 2 ? field.substr(1, field.size() - 2) : std::string();
    return field;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The field without its quotes and without blanks around what they held.
std::string bareField(const std::string& field)
{
    std::string text = unquoted(field);
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Reads an amount written as a person writes it in a results file: digits
// with commas between them as thousands separators, then optionally a point
// and more digits, copied without the commas into `plain` (of `capacity`
// characters; false when it does not fit, which no amount Pellora can hold
// fills). `pos` is left after it. False when no digit was found.
bool readAmountText(std::string_view text, std::size_t& pos, char* plain, std::size_t capacity, std::size_t& length)
{
    length = 0;
    bool sawDigit = false;
    const auto keep = [&](char c) {
        if (length == capacity)
            return false;
        plain[length++] = c;
        return true;
    };
    for (; pos < text.size(); ++pos) {
        if (isDigit(text[pos])) {
            if (!keep(text[pos]))
                return false;
            sawDigit = true;
        } else if (text[pos] == ',' && sawDigit && pos + 1 < text.size() && isDigit(text[pos + 1])) {
            continue;
        } else {
            break;
        }
    }
    if (pos < text.size() && text[pos] == '.') {
        if (!keep('.'))
            return false;
        for (++pos; pos < text.size() && isDigit(text[pos]); ++pos) {
            if (!keep(text[pos]))
                return false;
            sawDigit = true;
        }
    }
    return sawDigit;
}

// parseDividend on a view of the line, so no amount is copied out of it.
Cents dividendOf(std::string_view text)
{
    if (text == "\"Set for Life\"")
        return 0;
    std::size_t pos = 0;
    while (pos < text.size() && (isBlank(text[pos]) || text[pos] == '"' || text[pos] == '$'))
        ++pos;
    // Far more digits than the largest amount Pellora holds; an amount that
    // does not fit is no amount it can hold.
    char plain[64];
    std::size_t length = 0;
    if (!readAmountText(text, pos, plain, sizeof plain, length))
        return unknownAmount;
    // What may follow an amount: its closing quote, blanks, and the comma
    // that ends its field (and whatever the next field holds).
    while (pos < text.size() && (isBlank(text[pos]) || text[pos] == '"'))
        ++pos;
    if (pos < text.size() && text[pos] != ',')
        return unknownAmount;
    Cents value = 0;
    if (parseDollars(plain, length, value) != length)
        return unknownAmount;
    return value;
}

}  // namespace

int parseNumber(const std::string& field)
{
    const std::string text = unquoted(field);
    if (!text.empty() && text.front() == '-')
        return 0;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}

int parseDrawNumber(const std::string& field)
{
    const std::string text = bareField(field);
    if (text.empty())
        return 0;
    long long value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return 0;
        value = value * 10 + (c - '0');
        if (value > INT_MAX)
            return 0;
    }
    return static_cast<int>(value);
}

Date parseDate(const std::string& field)
{
    // Eight digits and nothing else: 2020013199 is no date, not 31 January.
    const std::string text = bareField(field);
    if (text.size() != 8 || !std::all_of(text.begin(), text.end(), isDigit))
        return Date();
    return Date(text.c_str());
}

void readDividends(std::string_view rest, std::vector<Cents>& dividends)
{
    std::size_t start = rest.find('$');
    if (start == std::string_view::npos) {
        dividends.push_back(dividendOf(rest));
        return;
    }
    ++start;
    // One amount after every "$": room for all at once.
    const auto amounts = std::count(rest.begin() + static_cast<long>(start) - 1, rest.end(), '$');
    dividends.reserve(dividends.size() + static_cast<std::size_t>(amounts));
    for (;;) {
        const std::size_t end = rest.find('$', start);
        if (end == std::string_view::npos) {
            dividends.push_back(dividendOf(rest.substr(start)));
            return;
        }
        dividends.push_back(dividendOf(rest.substr(start, end - start)));
        start = end + 1;
    }
}

Cents parseDividend(const std::string& text)
{
    return dividendOf(text);
}

DrawTable::DrawTable(int ballCount, int suppCount, const std::string& fileName)
    : m_ballCount(ballCount), m_suppCount(suppCount)
{
    load(fileName);
}

DrawTable::DrawTable(const ResultsGame& game, const std::string& fileName)
    : m_ballCount(game.classicEra().storedBalls()), m_suppCount(game.classicEra().supplementaries), m_game(&game)
{
    load(fileName);
}

DrawTable::Layout DrawTable::layoutOf(int drawNumber) const
{
    if (!m_game)
        return {m_ballCount, m_suppCount};
    const DrawEra& era = m_game->eraOf(drawNumber);
    return {era.storedBalls(), era.supplementaries};
}

DrawTable::Layout DrawTable::widestLayout() const
{
    if (!m_game || (m_widest.balls == 0 && m_widest.supplementaries == 0))
        return {m_ballCount, m_suppCount};
    return m_widest;
}

int DrawTable::load(const std::string& fileName)
{
    if (m_file.is_open())
        m_file.close();
    m_file.clear();
    m_problems.clear();
    m_refusedLines = 0;
    m_file.open(fileName);
    if (!m_file.is_open()) {
        // A missing file is simply no draws; one that is there but cannot be
        // read (a folder, a pipe, no permission) is worth telling.
        FileInfo info;
        if (inspectFile(fileName, info).ok() && info.exists)
            m_problems.push_back(printable(fileName) + " could not be read: " + m_file.openResult().reason());
        return -1;
    }

    m_lineNumber = 0;
    forgetRecords();
    // Room for the draws at once, guessed from the file's size (a line holds
    // some fifty characters or more); a pipe, which has no size, grows as read.
    std::streambuf* const buffer = m_file.rdbuf();
    const std::streamoff size = buffer->pubseekoff(0, std::ios_base::end, std::ios_base::in);
    if (size > 0 && buffer->pubseekpos(0, std::ios_base::in) == 0)
        m_records.reserve(static_cast<std::size_t>(std::min<std::streamoff>(size / 50, 1 << 21)));
    m_lines = BlockLineReader(buffer);
    m_loaded = false;

    for (;;) {
        DrawRecord record;
        if (readRecord(record) != 0)
            break;
        if (!m_lineProblem.empty()) {
            // The first line is the heading unless it reads as a draw.
            if (m_lineNumber > 1)
                refuseLine(m_lineProblem);
            continue;
        }
        const Layout layout = layoutOf(record.drawNumber);
        m_widest.balls = std::max(m_widest.balls, layout.balls);
        m_widest.supplementaries = std::max(m_widest.supplementaries, layout.supplementaries);
        m_records.push_back(std::move(record));
    }
    m_rowOfDraw.reserve(m_records.size());
    for (std::size_t row = 0; row < m_records.size(); ++row) {
        const auto [at, first] = m_rowOfDraw.emplace(m_records[row].drawNumber, row);
        if (!first && (!m_game || believedOver(*m_game, m_records[row], m_records[at->second])))
            at->second = row;
    }
    m_loaded = true;
    m_lines = BlockLineReader();
    m_file.close();
    return 0;
}

int DrawTable::reload()
{
    forgetRecords();
    return load(m_file.name());
}

void DrawTable::forgetRecords()
{
    m_records.clear();
    m_rowOfDraw.clear();
    m_widest = {0, 0};
}

bool DrawTable::nextLine(std::string& line)
{
    for (;;) {
        const LineRead read = m_lines.next(line);
        if (read == LineRead::End)
            return false;
        ++m_lineNumber;
        m_lineStart.assign(line, 0, quotedLineLength + 1);
        if (read == LineRead::TooLong)
            refuseLine("it is longer than " + std::to_string(maxLineLength) + " characters");
        else if (tooManyFields(line))
            refuseLine("it has more than " + std::to_string(maxFieldCount) + " fields");
        else
            return true;
    }
}

void DrawTable::refuseLine(const std::string& why)
{
    ++m_refusedLines;
    if (m_refusedLines > maxReportedLines)
        return;
    // One character more than is shown, so a longer line gets its "...".
    m_problems.push_back(printable(m_file.name()) + ", line " + std::to_string(m_lineNumber) + ": " + why + " (" +
                         printable(m_lineStart, quotedLineLength) + "); the line was left out.");
}

std::string DrawTable::loadReport() const
{
    std::string report;
    for (const std::string& problem : m_problems)
        report += problem + "\n";
    if (m_refusedLines > maxReportedLines)
        report += printable(m_file.name()) + ": " + std::to_string(m_refusedLines - maxReportedLines) +
                  " more lines were left out.\n";
    return report;
}

int DrawTable::readRecord(DrawRecord& record)
{
    m_lineProblem.clear();
    // One buffer for every line of the file, so a line costs no allocation.
    std::string& line = m_line;
    if (!nextLine(line))
        return -1;
    if (line.empty()) {
        // An empty heading line is still only the heading.
        if (m_lineNumber == 1) {
            m_lineProblem = "it is the heading";
            return 0;
        }
        return -1;
    }

    if (m_game) {
        Outcome read = readResultsLine(*m_game, line, record);
        if (read.ok())
            read = checkNumbers(*m_game, record);
        m_lineProblem = read.reason();
        return 0;
    }

    FieldCursor fields(line);
    record.drawNumber = parseDrawNumber(std::string(fields.next()));
    record.date = parseDate(std::string(fields.next()));
    // A line that names no draw number or no real day is no draw the
    // player could mean; it is left out and the rest of the file loads.
    if (record.drawNumber <= 0) {
        m_lineProblem = "its draw number is not a whole number above 0";
        return 0;
    }
    if (record.date.isNull()) {
        m_lineProblem = "its date is not a real date written YYYYMMDD";
        return 0;
    }
    const Layout layout = layoutOf(record.drawNumber);
    for (int i = 0; i < layout.balls; ++i)
        record.balls.push_back(parseNumber(std::string(fields.next())));

    if (layout.supplementaries > 0) {
        if (fields.usedUp()) {
            record.supplementaries.assign(static_cast<std::size_t>(layout.supplementaries), 0);
            return 0;
        }
        for (int i = 0; i < layout.supplementaries; ++i)
            record.supplementaries.push_back(parseNumber(std::string(fields.next())));
    }
    if (fields.usedUp())
        return 0;

    readDividends(fields.rest(), record.dividends);
    return 0;
}

int DrawTable::drawCount() const
{
    return m_loaded ? static_cast<int>(m_records.size()) : 0;
}

int DrawTable::latestDrawNumber() const
{
    return m_records.empty() ? 0 : m_records.back().drawNumber;
}

int DrawTable::drawNumberAt(unsigned row) const
{
    if (row >= m_records.size())
        return -1;
    return m_records[row].drawNumber;
}

const DrawRecord* DrawTable::find(int drawNumber) const
{
    if (!m_loaded || m_records.empty())
        return nullptr;
    if (drawNumber == 0)
        return &m_records.back();
    // Published files sometimes hold a draw twice, a short line first and
    // the complete one after it. The full line is the one to believe
    // wherever it stands (believedOver), else the later line, just as draw 0
    // means the last line; a short line would lose the supplementaries and
    // the prizes, and its numbers are not always the draw's. The index keeps
    // the row of the line believed.
    const auto found = m_rowOfDraw.find(drawNumber);
    return found == m_rowOfDraw.end() ? nullptr : &m_records[found->second];
}

const std::vector<int>& DrawTable::balls(int drawNumber) const
{
    const DrawRecord* record = find(drawNumber);
    return record ? record->balls : m_noNumbers;
}

const std::vector<int>& DrawTable::supplementaries(int drawNumber) const
{
    const DrawRecord* record = find(drawNumber);
    return record ? record->supplementaries : m_noNumbers;
}

const std::vector<Cents>& DrawTable::dividends(int drawNumber) const
{
    const DrawRecord* record = find(drawNumber);
    return record ? record->dividends : m_noDividends;
}

Date DrawTable::drawDate(int drawNumber) const
{
    const DrawRecord* record = find(drawNumber);
    return record ? record->date : Date();
}

StoredDraw storedDraw(const ResultsGame& game, const DrawRecord& record)
{
    StoredDraw draw;
    draw.game = &game;
    draw.era = &game.eraOf(record.drawNumber);
    draw.drawNumber = record.drawNumber;
    draw.date = record.date;
    const std::size_t balls = static_cast<std::size_t>(draw.era->balls);
    auto valueAt = [](const std::vector<int>& values, std::size_t at) { return at < values.size() ? values[at] : 0; };
    for (std::size_t i = 0; i < balls; ++i)
        draw.winning.push_back(valueAt(record.balls, i));
    if (draw.era->hasPowerball())
        draw.extra.push_back(valueAt(record.balls, balls));
    else
        for (std::size_t i = 0; i < static_cast<std::size_t>(draw.era->supplementaries); ++i)
            draw.extra.push_back(valueAt(record.supplementaries, i));
    draw.dividends = record.dividends;
    return draw;
}

void checkAgainstStoredDraw(LottoGame& games, const StoredDraw& draw)
{
    games.useEra(*draw.game, *draw.era, draw.drawNumber);
    games.setDraw(draw.winning, draw.extra);
    games.setPrizes(draw.dividends);
}

bool holdsDraws(const std::string& fileName)
{
    Namedifstream in;
    in.open(fileName, std::ios_base::in | std::ios_base::binary);
    if (!in.is_open())
        return false;
    std::string line;
    BlockLineReader lines(in.rdbuf());
    // The first line is the heading unless it reads as a draw.
    for (bool first = true;; first = false) {
        const LineRead read = lines.next(line);
        if (first && read == LineRead::Line && line.empty())
            continue;
        if (read == LineRead::End || (read == LineRead::Line && line.empty()))
            return false;
        if (read == LineRead::TooLong || tooManyFields(line))
            continue;
        FieldCursor fields(line);
        const int drawNumber = parseDrawNumber(std::string(fields.next()));
        if (drawNumber > 0 && !parseDate(std::string(fields.next())).isNull())
            return true;
    }
}

bool tooManyFields(const std::string& line)
{
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) >= maxFieldCount;
}
