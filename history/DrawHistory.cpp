#include "history/DrawHistory.h"

#include "app/PelloraException.h"
#include "games/Catalogue.h"
#include "games/GameType.h"
#include "history/DataFolder.h"
#include "history/DrawTable.h"

#include <fstream>

namespace {

bool validIndex(int resultIndex)
{
    return resultIndex >= 0 && resultIndex < DrawHistory::resultCount;
}

// The result index whose game has the tag, or -1 (Lotto Strike and any
// unknown word).
int resultIndexOfTag(const std::string& tag)
{
    const GameType type = gameTypeFromTag(tag);
    for (const ResultsGame& game : resultsGames())
        if (game.urlTag == type)
            return game.resultIndex;
    return -1;
}

}  // namespace

DrawHistory::DrawHistory(const std::string& dataFolder, const std::string& urlsFile)
    : m_urls(resultCount), m_dataFolder(dataFolder), m_urlsFile(urlsFile)
{
    // The folder usually exists already; when it cannot be made the tables
    // are empty and downloads report the failure to create their file.
    std::string ignored;
    makeFolders(m_dataFolder, ignored);

    if (loadUrls() != 0)
        return;
    m_urlsLoaded = true;
    for (const ResultsGame& game : resultsGames())
        m_files.push_back(m_dataFolder + game.fileName);
    for (const ResultsGame& game : resultsGames())
        m_tables.push_back(new DrawTable(game, m_files[static_cast<std::size_t>(game.resultIndex)]));
}

DrawHistory::~DrawHistory()
{
    for (DrawTable* table : m_tables)
        delete table;
}

int DrawHistory::loadUrls()
{
    std::ifstream file(m_urlsFile);
    if (!file.is_open())
        throw PelloraException("Could not load lotto URLs",
                               "The file 'lottourls' could not be found.\n"
                               "Check the software is properly installed.\n\nExiting...");

    // Exactly the first five pairs count, whatever their tags. A pair whose
    // address is missing stores nothing: handing it the previous pair's
    // address would download one game's results over another's file.
    for (int pair = 0; pair < 5; ++pair) {
        std::string tag;
        std::string address;
        file >> tag >> address;
        if (file.bad())
            return -1;
        if (tag.empty() || address.empty())
            continue;
        const int index = resultIndexOfTag(tag);
        if (index >= 0)
            m_urls[index] = address;
    }
    return 0;
}

void DrawHistory::setProgressTarget(DownloadProgressFunction callback, void* data)
{
    m_progressCallback = callback;
    m_progressData = data;
}

int DrawHistory::download(int resultIndex)
{
    if (!m_urlsLoaded || !validIndex(resultIndex))
        return -1;
    return downloadFile(m_urls[resultIndex], m_files[resultIndex], m_progressCallback,
                        m_progressData);
}

void DrawHistory::reloadAll()
{
    for (DrawTable* table : m_tables)
        table->reload();
}

const DrawTable* DrawHistory::table(int resultIndex) const
{
    if (!m_urlsLoaded || !validIndex(resultIndex))
        return nullptr;
    return m_tables[resultIndex];
}

int DrawHistory::latestDrawNumber(int resultIndex) const
{
    const DrawTable* t = table(resultIndex);
    return t ? t->latestDrawNumber() : 0;
}

int DrawHistory::drawNumberAt(int resultIndex, unsigned row) const
{
    const DrawTable* t = table(resultIndex);
    return t ? t->drawNumberAt(row) : -1;
}

int DrawHistory::drawCount(int resultIndex) const
{
    const DrawTable* t = table(resultIndex);
    return t ? t->drawCount() : 0;
}

int DrawHistory::columnCount(int resultIndex) const
{
    const ResultsGame* game = resultsGame(resultIndex);
    if (!game)
        return 0;
    const DrawTable* t = table(resultIndex);
    return t ? t->columnCount() : game->classicEra().storedBalls() + game->classicEra().supplementaries + 2;
}

int DrawHistory::widestBalls(int resultIndex) const
{
    const ResultsGame* game = resultsGame(resultIndex);
    if (!game)
        return 0;
    const DrawTable* t = table(resultIndex);
    return t ? t->widestLayout().balls : game->classicEra().storedBalls();
}

std::vector<int> DrawHistory::balls(int resultIndex, int drawNumber) const
{
    const DrawTable* t = table(resultIndex);
    return t ? t->balls(drawNumber) : std::vector<int>();
}

std::vector<int> DrawHistory::supplementaries(int resultIndex, int drawNumber) const
{
    const DrawTable* t = table(resultIndex);
    return t ? t->supplementaries(drawNumber) : std::vector<int>();
}

std::vector<Cents> DrawHistory::dividends(int resultIndex, int drawNumber) const
{
    const DrawTable* t = table(resultIndex);
    return t ? t->dividends(drawNumber) : std::vector<Cents>();
}

Date DrawHistory::drawDate(int resultIndex, int drawNumber) const
{
    const DrawTable* t = table(resultIndex);
    return t ? t->drawDate(drawNumber) : Date();
}

bool DrawHistory::storedDraw(int resultIndex, int drawNumber, StoredDraw& draw) const
{
    const DrawTable* t = table(resultIndex);
    const DrawRecord* record = t ? t->record(drawNumber) : nullptr;
    if (!record)
        return false;
    draw = ::storedDraw(*resultsGame(resultIndex), *record);
    return true;
}

const std::vector<DrawRecord>& DrawHistory::records(int resultIndex) const
{
    static const std::vector<DrawRecord> none;
    const DrawTable* t = table(resultIndex);
    return t && t->loaded() ? t->records() : none;
}

std::string DrawHistory::url(int resultIndex) const
{
    return validIndex(resultIndex) ? m_urls[resultIndex] : std::string();
}

std::string DrawHistory::resultsFile(int resultIndex) const
{
    return (m_urlsLoaded && validIndex(resultIndex)) ? m_files[resultIndex] : std::string();
}

std::string DrawHistory::resultsFileName(int resultIndex)
{
    const ResultsGame* game = resultsGame(resultIndex);
    return game ? game->fileName : std::string();
}
