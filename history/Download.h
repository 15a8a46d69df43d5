#pragma once

#include "base/PelloraException.h"
#include "games/Catalogue.h"
#include "history/Http.h"

#include <functional>
#include <string>

// Where a failed update of a game is told, at once and once per failed
// game: the windows hand the error box, the command-line tool its own
// writer on standard error.
using ProblemReporter = std::function<void(const PelloraException&)>;
// Writes "Error : <message>", an empty line and the detail to standard error.
void reportToStandardError(const PelloraException& problem);

// The message every failed update of a game is reported with; the detail
// names the game and says why.
extern const char* const downloadFailureMessage;

// Fetches `url` (HTTP or HTTPS only, redirects not followed, certificates
// verified) into a temporary file of its own beside `path` (a unique name
// ending ".new", see TemporaryFile) and, when the answer is a results file
// of `game`, moves it over `path` in one step, as every file is replaced
// (AtomicReplacement: a link followed, permissions kept, a read-only or
// non-regular stored file refused before anything is fetched). Temporary
// files that earlier downloads of `path` left behind (their process ended,
// or they are a day old) are removed first. Succeeds when `path` was
// replaced; a failure says why, for the player. After a failure `path` is
// exactly as it was and no ".new" file is left behind.
//
// An answer counts as a failure when the transfer fails, stalls, runs too
// slowly or too long, or brings more than maxDownloadBytes, when the server
// answers with any HTTP status but 200 (a redirect is named and not
// followed), when it is not a results file of `game` (checkResultsFile:
// every line a draw the game can have had, in the layout of its era, on its
// draw days and numbering; not so an error page, another game's file or a
// file cut short in the middle of a line), and when it holds fewer draws than the
// stored file: a publisher's file only grows. `progress` may be null; when
// it stops the transfer the Outcome is cancelled, and when the server could
// not be reached at all it is unreachable (HttpClient::transfer). A stored
// file that is not of `game` (checkStoredFile) is not counted against:
// the answer replaces it, and it is kept beside it first (keepDamagedFile),
// which `damagedKept`, when given, tells.
Outcome fetchResultsFile(const ResultsGame& game, const std::string& url, const std::string& path,
                        DownloadProgressFunction progress, void* progressData,
                        const DownloadTimeouts& timeouts = DownloadTimeouts::fromEnvironment(),
                        std::string* damagedKept = nullptr);

// fetchResultsFile, reporting a failure to `report` with
// downloadFailureMessage and the reason as detail. Returns 0 when `path` was
// replaced, -1 when the download failed (reported already).
int downloadFile(const ResultsGame& game, const std::string& url, const std::string& path,
                 DownloadProgressFunction progress, void* progressData,
                 const ProblemReporter& report = reportToStandardError,
                 const DownloadTimeouts& timeouts = DownloadTimeouts::fromEnvironment());
