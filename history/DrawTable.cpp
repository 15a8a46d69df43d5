#include "history/DrawTable.h"

#include <algorithm>
#include <climits>
#include <cstddef>

void Namedifstream::open(const std::string& name, std::ios_base::openmode mode)
{
    m_name = name;
    std::ifstream::open(name, mode);
}

namespace {

// Reads a whole line; a carriage return before the line feed belongs to the
// line end, so CR LF and LF files read alike. False when nothing was left.
bool readLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

// Hands out the comma-separated fields of one line from the left. Once the
// last field has been taken the line is used up and further fields are
// empty, which the parsers read as 0.
class FieldCursor {
public:
    explicit FieldCursor(const std::string& line) : m_line(line) {}

    std::string next()
    {
        if (m_usedUp)
            return std::string();
        const std::size_t comma = m_line.find(',', m_pos);
        if (comma == std::string::npos) {
            m_usedUp = true;
            return m_line.substr(m_pos);
        }
        std::string field = m_line.substr(m_pos, comma - m_pos);
        m_pos = comma + 1;
        return field;
    }

    bool usedUp() const { return m_usedUp; }
    std::string rest() const { return m_usedUp ? std::string() : m_line.substr(m_pos); }

private:
    const std::string& m_line;
    std::size_t m_pos = 0;
    bool m_usedUp = false;
};

std::string unquoted(const std::string& field)
{
    if (!field.empty() && field.front() == '"')
        return field.size() >= 2 ? field.substr(1, field.size() - 2) : std::string();
    return field;
}

// The dividends of a line: the text before the first "$" is ignored (it may
// hold columns between the supplementaries and the first amount), then every
// piece up to the next "$" is one amount. A rest without any "$" still gives
// exactly one dividend, read from the whole rest.
void readDividends(const std::string& rest, std::vector<Cents>& dividends)
{
    std::size_t start = rest.find('$');
    if (start == std::string::npos) {
        dividends.push_back(parseDividend(rest));
        return;
    }
    ++start;
    for (;;) {
        const std::size_t end = rest.find('$', start);
        if (end == std::string::npos) {
            dividends.push_back(parseDividend(rest.substr(start)));
            return;
        }
        dividends.push_back(parseDividend(rest.substr(start, end - start)));
        start = end + 1;
    }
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

Date parseDate(const std::string& field)
{
    return Date(unquoted(field).c_str());
}

Cents parseDividend(const std::string& text)
{
    if (text == "\"Set for Life\"")
        return 0;
    std::string amount;
    amount.reserve(text.size());
    for (char c : text)
        if (c != '$' && c != ',')
            amount += c;
    Cents value = 0;
    if (parseDollars(amount.c_str(), amount.size(), value) == 0)
        return 0;
    return value;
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
    m_file.open(fileName);
    if (!m_file.is_open())
        return -1;

    std::string heading;
    readLine(m_file, heading);
    m_records.clear();
    m_widest = {0, 0};
    m_loaded = false;

    for (;;) {
        DrawRecord record;
        if (readRecord(record) != 0)
            break;
        // A date that fails the day or month check is no draw the player
        // could mean; the line is left out and the rest of the file loads.
        if (record.date.isNull())
            continue;
        const Layout layout = layoutOf(record.drawNumber);
        m_widest.balls = std::max(m_widest.balls, layout.balls);
        m_widest.supplementaries = std::max(m_widest.supplementaries, layout.supplementaries);
        m_records.push_back(std::move(record));
    }
    m_loaded = true;
    m_file.close();
    return 0;
}

int DrawTable::reload()
{
    m_records.clear();
    return load(m_file.name());
}

int DrawTable::readRecord(DrawRecord& record)
{
    std::string line;
    if (!readLine(m_file, line) || line.empty())
        return -1;

    FieldCursor fields(line);
    record.drawNumber = parseNumber(fields.next());
    record.date = parseDate(fields.next());
    const Layout layout = layoutOf(record.drawNumber);
    for (int i = 0; i < layout.balls; ++i)
        record.balls.push_back(parseNumber(fields.next()));

    if (layout.supplementaries > 0) {
        if (fields.usedUp()) {
            record.supplementaries.assign(static_cast<std::size_t>(layout.supplementaries), 0);
            return 0;
        }
        for (int i = 0; i < layout.supplementaries; ++i)
            record.supplementaries.push_back(parseNumber(fields.next()));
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
    // the complete one after it. The later line is the one to believe, just
    // as draw 0 means the last line; the first would lose the supplementaries
    // and the prizes.
    for (auto record = m_records.rbegin(); record != m_records.rend(); ++record)
        if (record->drawNumber == drawNumber)
            return &*record;
    return nullptr;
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
    std::ifstream in(fileName, std::ios_base::binary);
    if (!in)
        return false;
    std::string line;
    readLine(in, line);  // the heading
    while (readLine(in, line) && !line.empty()) {
        FieldCursor fields(line);
        const int drawNumber = parseNumber(fields.next());
        if (drawNumber > 0 && !parseDate(fields.next()).isNull())
            return true;
    }
    return false;
}
