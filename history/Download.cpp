#include "history/Download.h"

#include "base/FileSystem.h"
#include "base/PrintableText.h"
#include "history/DrawTable.h"
#include "history/ResultsFile.h"

#include <iostream>
#include <utility>

const char* const downloadFailureMessage = "Failure to download results.";

namespace {

// Where the body goes: the replacement of the stored file, and a copy in
// memory for the check that it is a results file (the file stays open for
// writing until it is installed).
class ReplacementBody : public HttpBody {
public:
    explicit ReplacementBody(const std::string& path) : m_path(path) {}

    bool receive(const char* data, std::size_t size) override
    {
        m_failure = file.write(data, size);
        if (m_failure.ok())
            bytes.append(data, size);
        return m_failure.ok();
    }
    std::string refusal() const override { return replacementOutcome(file, m_path, m_failure).reason(); }

    AtomicReplacement file;
    std::string bytes;

private:
    std::string m_path;
    Outcome m_failure;
};

// How many draws the stored file holds, as the program reads it.
int storedDraws(const ResultsGame& game, const std::string& path)
{
    const DrawTable stored(game, path);
    return stored.drawCount();
}

}  // namespace

void reportToStandardError(const PelloraException& problem)
{
    std::cerr << "Error : " << problem.what() << "\n\n" << problem.detail() << std::endl;
}

Outcome fetchResultsFile(const ResultsGame& game, const std::string& url, const std::string& path,
                        DownloadProgressFunction progress, void* progressData, const DownloadTimeouts& timeouts,
                        std::string* damagedKept)
{
    ReplacementBody body(path);
    const Outcome opened = body.file.open(path);
    if (!opened.ok())
        return replacementOutcome(body.file, path, opened);

    HttpClient client;
    HttpRequest request;
    request.url = url;
    request.timeouts = timeouts;
    const Outcome transferred = client.transfer(request, body, progress, progressData);
    if (!transferred.ok())
        return transferred;

    const Result<int> draws = checkResultsFile(game, body.bytes);
    if (!draws.ok())
        return Outcome::failure("The answer from " + printable(url) + " is not a results file of " + game.title +
                               ": " + draws.reason() + ".");
    std::string keptAs;
    bool copyMade = false;
    std::string storedBytes;
    const bool haveStored = readRegularFile(path, storedBytes).ok();
    const Outcome ofGame = haveStored ? checkStoredFile(game, storedBytes) : Outcome();
    if (ofGame.ok()) {
        const int stored = storedDraws(game, path);
        if (*draws < stored)
            return Outcome::failure("The answer from " + printable(url) + " is not a results file of " + game.title +
                                   ": it holds " + std::to_string(*draws) + (*draws == 1 ? " draw" : " draws") +
                                   ", fewer than the " + std::to_string(stored) +
                                   " stored, and a published results file only grows.");
    } else {
        const Result<std::string> kept = keepDamagedFile(path, storedBytes, &copyMade);
        if (!kept.ok())
            return kept.status();
        keptAs = *kept;
        if (damagedKept)
            *damagedKept = damagedFileReplacedText(game, ofGame.reason(), keptAs);
    }

    const Outcome installed = replacementOutcome(body.file, path, body.file.commit());
    // The stored file stays as it was, so the copy just made is not needed.
    if (!installed.ok() && !keptAs.empty()) {
        // A copy that cannot be removed is only a spare copy of the stored file.
        if (copyMade)
            (void)removeFile(keptAs);
        if (damagedKept)
            damagedKept->clear();
    }
    return installed;
}

int downloadFile(const ResultsGame& game, const std::string& url, const std::string& path,
                 DownloadProgressFunction progress, void* progressData, const ProblemReporter& report,
                 const DownloadTimeouts& timeouts)
{
    const Outcome fetched = fetchResultsFile(game, url, path, progress, progressData, timeouts);
    if (fetched.ok())
        return 0;
    report(PelloraException(downloadFailureMessage, fetched.reason()));
    return -1;
}
