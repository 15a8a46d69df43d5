/*
 * Reads ticket files into Tickets and writes them back, in the plain layout or the one with a kind
 * word per entry. openTickets lets the tag decide: a plain tag goes through openBatch, a system
 * tag through EntryReader, and any other tag is refused as foreign. EntryReader takes words from
 * Words strictly in file order and reports damage with the position of the entry. Saving runs the
 * other way, with ticketFileText choosing one layout for the whole file.
 */
#include "games/TicketFile.h"

#include "base/PelloraException.h"
#include "base/WholeNumber.h"
#include "base/PrintableText.h"
#include "games/Batches.h"
#include "games/GameFile.h"

#include <charconv>
#include <cstdint>

namespace {

const char* const plainWord = "GAME";
const char* const systemWord = "SYSTEM";
const char* const powerHitWord = "POWERHIT";
const std::string gameSuffix = "_GAME";

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The white-space separated words of a file, one at a time.
class Words {
public:
    explicit Words(const std::string& text) : m_text(text) {}

    // The next word, or false at the end of the text.
    bool next(std::string& word)
    {
        // Line ends are skipped like any other space, so an entry's values may run on over several
        // lines.
        while (m_pos < m_text.size() && isSpace(m_text[m_pos]))
            ++m_pos;
        if (m_pos == m_text.size())
            return false;
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && !isSpace(m_text[m_pos]))
            ++m_pos;
        // The position stays on the white space after the word. restOfLineBlank depends on that,
        // as a line end already passed would make it look at the next line.
        word.assign(m_text, start, m_pos - start);
        return true;
    }

    std::size_t bytesLeft() const { return m_text.size() - m_pos; }

    // Whether nothing but white space is left of the current line.
    bool restOfLineBlank() const
    {
        // A CR counts as white space, so lines ended by CR LF pass.
        for (std::size_t i = m_pos; i < m_text.size() && m_text[i] != '\n'; ++i)
            if (!isSpace(m_text[i]))
                return false;
        return true;
    }

private:
    // Only a reference: the text must outlive the reader.
    const std::string& m_text;
    std::size_t m_pos = 0;
};

bool parseInt(const std::string& word, int& value)
{
    return isWholeNumber(word, value, PlusSign::Taken);
}

std::string quoted(const std::string& word)
{
    // Long garbage is cut so the error box stays readable.
    return "\"" + printable(word, 20) + "\"";
}

[[noreturn]] void throwDamaged(const std::string& path, const std::string& damage)
{
    throw PelloraException("This file is damaged.", printable(path) + "\n" + damage);
}

// For a tag that belongs to no format; a file with a known tag but bad contents gets throwDamaged
// instead.
[[noreturn]] void throwForeign(const std::string& path)
{
    throw PelloraException("This isn't a file created by this program.\nNot going to try to open it.",
                           printable(path));
}

// Reads the entries after the tag of a file with System or PowerHit entries.
class EntryReader {
public:
    EntryReader(const std::string& path, const std::string& text, Tickets& tickets)
        : m_path(path), m_words(text), m_tickets(tickets)
    {
    }

    void read()
    {
        std::string word;
        // Dropped unread, since openTickets has already matched it to a format.
        m_words.next(word);  // the tag
        if (!m_words.next(word))
            throwDamaged(m_path, "The number of entries is missing.");
        if (!parseInt(word, m_count))
            throwDamaged(m_path, "The number of entries, " + quoted(word) + ", is not a number.");
        // Has to come before the length test below, whose unsigned cast would turn -1 into a huge
        // count and report the wrong damage.
        if (m_count < 0)
            throwDamaged(m_path, "The number of entries is negative.");
        // An entry takes at least a kind and a number, each after white space.
        if (static_cast<std::uint64_t>(m_count) * 4 > m_words.bytesLeft())
            throwDamaged(m_path, "It announces " + std::to_string(m_count) + " entries but is too short to hold them.");
        for (m_entry = 1; m_entry <= m_count; ++m_entry)
            readEntry();
        // A count smaller than the entries would drop the ones after it.
        if (m_words.next(word))
            throwDamaged(m_path, "It announces " + std::to_string(m_count) +
                                     (m_count == 1 ? " entry" : " entries") + ", but " + quoted(word) +
                                     " follows the last of them.");
    }

private:
    std::string entryName() const
    {
        return "Entry " + std::to_string(m_entry) + " of " + std::to_string(m_count);
    }

    std::string nextWord()
    {
        std::string word;
        if (!m_words.next(word))
            throwDamaged(m_path, entryName() + " is cut short.");
        return word;
    }

    // Also catches a line that is too short: the read runs on into the next line and meets its
    // kind word, such as GAME, which is not a number.
    int nextNumber()
    {
        const std::string word = nextWord();
        int value = 0;
        if (!parseInt(word, value))
            throwDamaged(m_path, entryName() + " holds " + quoted(word) + ", which is not a number.");
        return value;
    }

    void readEntry()
    {
        const TicketFormat& format = m_tickets.format();
        const std::string kind = nextWord();
        TicketEntry entry;
        // A GAME entry carries no size of its own, so the format supplies it; the other two kinds
        // replace it with the number they announce.
        int chosen = format.numbersPerGame;
        if (kind == systemWord || kind == powerHitWord) {
            chosen = nextNumber();
            // Sizes beyond any System are damage; they must not size a read.
            if (chosen < 1 || chosen > 64)
                throwDamaged(m_path, entryName() + " announces " + std::to_string(chosen) + " numbers.");
            entry.powerHit = kind == powerHitWord;
            // With six numbers per game, "SYSTEM 6" is refused because such an entry has to be
            // written as GAME. A PowerHit entry may have exactly that size.
            if (!entry.powerHit && chosen == format.numbersPerGame)
                throwDamaged(m_path, entryName() + " is a System of " + std::to_string(chosen) +
                                         " numbers, which is one game.");
        } else if (kind != plainWord) {
            throwDamaged(m_path, entryName() + " starts with " + quoted(kind) +
                                     ", which is none of GAME, SYSTEM and POWERHIT.");
        }
        for (int i = 0; i < chosen; ++i)
            entry.numbers.push_back(nextNumber());
        // A PowerHit entry has no Powerball value in the file, so reading one would swallow the
        // start of the next entry.
        const bool withPowerball = format.hasPowerball() && !entry.powerHit;
        if (withPowerball)
            entry.powerball = nextNumber();
        // Each entry is one line; a number more on it would otherwise be
        // taken for the start of the next entry or dropped with the rest.
        if (!m_words.restOfLineBlank())
            throwDamaged(m_path, entryName() + " has more numbers on its line than its " + kind + " entry holds (" +
                                     std::to_string(chosen) + (chosen == 1 ? " number" : " numbers") +
                                     (withPowerball ? " and a Powerball" : "") + ").");
        // What Tickets refuses is passed on as damage to the file, with the entry's position put
        // before the original message and detail.
        try {
            m_tickets.add(std::move(entry));
        } catch (const PelloraException& error) {
            throwDamaged(m_path, entryName() + ": " + error.what() + " " + error.detail());
        }
    }

    const std::string& m_path;
    Words m_words;
    Tickets& m_tickets;
    int m_count = 0;
    int m_entry = 0;
};

// Puts a TAB before each item except the first, so a line has none at either end. A null kind
// gives the plain layout, where the first value opens the line.
void appendLine(std::string& text, const char* kind, const std::vector<int>& values)
{
    bool first = true;
    if (kind) {
        text += kind;
        first = false;
    }
    for (int value : values) {
        if (!first)
            text += '\t';
        text += std::to_string(value);
        first = false;
    }
    text += '\n';
}

}  // namespace

std::string systemTag(const TicketFormat& format)
{
    // The empty result marks a format that can hold neither kind of special entry.
    if (format.smallestSystem == 0 && !format.hasPowerball())
        return std::string();
    const std::string& tag = format.tag;
    // The tag must be longer than the suffix, so that something is left to put before "_SYSTEM".
    // TATTS_GAME loses its last five chars and becomes TATTS_SYSTEM; a tag with another ending is
    // kept whole.
    const bool endsInGame =
        tag.size() > gameSuffix.size() && tag.compare(tag.size() - gameSuffix.size(), gameSuffix.size(), gameSuffix) == 0;
    return (endsInGame ? tag.substr(0, tag.size() - gameSuffix.size()) : tag) + "_SYSTEM";
}

const TicketFormat* formatWithSystemTag(const std::string& tag)
{
    // Without this an empty tag would match the first format whose systemTag is empty.
    if (tag.empty())
        return nullptr;
    for (const TicketFormat& format : ticketFormats())
        if (systemTag(format) == tag)
            return &format;
    return nullptr;
}

const TicketFormat* systemFileFormat(const std::string& path)
{
    return formatWithSystemTag(readFileTag(path));
}

std::unique_ptr<Tickets> openTickets(const std::string& path)
{
    const std::string tag = readFileTag(path);
    if (const TicketFormat* format = formatWithTag(tag)) {
        // Plain files go through the reader for batches, and their games are then copied over into
        // Tickets.
        const std::unique_ptr<LottoGame> batch = openBatch(path);
        auto tickets = std::make_unique<Tickets>(*format);
        tickets->addGames(*batch);
        return tickets;
    }
    const TicketFormat* format = formatWithSystemTag(tag);
    if (!format)
        throwForeign(path);
    auto tickets = std::make_unique<Tickets>(*format);
    // A named variable, because EntryReader keeps references to it and to the path while it reads.
    const std::string text = readGameFileBytes(path);
    EntryReader(path, text, *tickets).read();
    return tickets;
}

std::string ticketFileText(const Tickets& tickets)
{
    const TicketFormat& format = tickets.format();
    // One special entry switches the whole file to the other layout, so its plain games get the
    // word GAME too.
    const bool plain = !tickets.hasSpecialEntries();
    std::string text = (plain ? format.tag : systemTag(format)) + "\n" + std::to_string(tickets.entryCount()) + "\n";
    for (int i = 0; i < tickets.entryCount(); ++i) {
        const TicketEntry entry = tickets.entry(i);
        std::vector<int> values;
        const char* kind = plain ? nullptr : plainWord;
        if (!isPlainGame(format, entry)) {
            kind = entry.powerHit ? powerHitWord : systemWord;
            // The size counts the numbers alone: a System 7 with a Powerball writes 7, seven
            // numbers and then the Powerball.
            values.push_back(static_cast<int>(entry.numbers.size()));
        }
        values.insert(values.end(), entry.numbers.begin(), entry.numbers.end());
        // Zero stands for no Powerball and is left out, which matches what readEntry expects of a
        // PowerHit entry.
        if (entry.powerball != 0)
            values.push_back(entry.powerball);
        appendLine(text, kind, values);
    }
    return text;
}

void saveTickets(const Tickets& tickets, const std::string& path)
{
    // The text is complete before the file is touched, so a failure while building it changes
    // nothing on disk.
    replaceFileContents(path, ticketFileText(tickets), "Could not open file");
}
