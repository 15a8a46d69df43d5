#pragma once

#include "games/Catalogue.h"
#include "history/DrawTable.h"
#include "history/Http.h"

#include <string>
#include <vector>

// The publisher's results service: HTTP POST requests with a JSON body,
// answered in JSON with each draw's numbers and every division's dividend.
// Two requests are used, both relative to the service's base address:
//
//   BASE/latestresults             {"CompanyId":"Tattersalls","MaxDrawCountPerProduct":1,
//                                   "OptionalProductFilter":["TattsLotto"]}
//   BASE/results/search/drawrange  {"CompanyId":"Tattersalls","Product":"TattsLotto",
//                                   "MinDrawNo":4090,"MaxDrawNo":4139}
//
// The first tells a game's latest draw number, the second a run of at most
// 50 draw numbers of one product. A game is fetched by the products of its
// eras (DrawEra::product), from the first draw the service still publishes;
// draws of other products in an answer are ignored.

// Whether a "lottourls" address names the results service rather than a
// results file: an http or https address whose path does not end in ".csv"
// (in any case; a query or fragment after the path does not count). A
// mirror of the publisher's files names each file, as "…/TattsLotto.csv".
bool isResultsServiceAddress(const std::string& address);

// BASE/latestresults and BASE/results/search/drawrange; a "/" ending BASE
// is not doubled.
std::string latestResultsAddress(const std::string& base);
std::string drawRangeAddress(const std::string& base);

// The widest run of draw numbers one drawrange request may ask for.
constexpr int drawRangeWidth = 50;
// How many of the latest stored draws a later update fetches again, so a
// dividend the publisher corrected after the draw reaches the file.
constexpr int refetchedDraws = 5;

// One drawrange request: the draws `first`, first + drawStep, ... `last` of
// one product.
struct DrawPage {
    std::string product;
    int first = 0;
    int last = 0;
    int step = 1;

    int draws() const { return (last - first) / step + 1; }
};

// The first draw of `game` the service publishes: that of its earliest era
// still in the service (Set for Life from 1691, its earlier product being
// gone).
int firstPublishedDraw(const ResultsGame& game);

// The draw an update starts from: the first published one when nothing of
// the service's eras is stored (`latestStored` 0 or older), otherwise the
// last few stored again (refetchedDraws), on the game's numbering.
int firstDrawToFetch(const ResultsGame& game, int latestStored, int latest);

// The drawrange requests that fetch draws `from` to `latest` of `game`:
// each at most drawRangeWidth draw numbers wide and within one product.
std::vector<DrawPage> drawPages(const ResultsGame& game, int from, int latest);

// The request bodies.
std::string latestResultsRequest(const ResultsGame& game);
std::string drawRangeRequest(const DrawPage& page);

// Reads a latestresults answer: the highest draw number among the draws of
// the game's products. A failure says why the answer cannot be used (not
// JSON, "Success" false with the service's own message, a missing list or
// draw number, none of the game's draws).
Result<int> readLatestDraw(const ResultsGame& game, const std::string& answer);

// Reads a drawrange answer to `page`: exactly the page's draws, in order,
// each holding its era's numbers within range (the winning numbers in the
// order drawn, the Powerball last among the balls; the supplementaries), a
// real date and its dividends read exactly to the cent ("BlocDividend", the
// dividend of one winning entry nationally; 0 for a division nobody won),
// division 1 first. A failure says why the answer cannot be used: not
// JSON, "Success" false, a missing field, a number out of its era's range,
// a draw missing (a gap in the numbering) or repeated, a dividend that is no
// amount to the cent.
Result<std::vector<DrawRecord>> readDrawRange(const ResultsGame& game, const DrawPage& page,
                                              const std::string& answer);

// What an update from the service did. What it had done is kept when it
// fails: the requests made, the changes seen.
struct ServiceUpdate {
    // A failure says why, for the player; it is unreachable when the service
    // could not be reached at all, cancelled when `progress` stopped it.
    Outcome status;
    int requests = 0;
    int fetched = 0;      // draws brought, new and fetched again
    int added = 0;        // draws the stored file did not hold
    int latest = 0;       // the latest draw stored afterwards
    // For the update's report: each stored draw whose numbers the service
    // now gives otherwise, and which were taken, old and new numbers named.
    std::vector<std::string> changes;
    // For the report too: each stored line no draw could be read from, and
    // whether its draw was fetched again or the line kept as it was.
    std::vector<std::string> unreadable;
    // When the stored file was not of the game: what was found and where
    // the old file was kept (damagedFileReplacedText).
    std::string damagedKept;

    bool ok() const { return status.ok(); }
};

// Brings the stored results file `path` of `game` up to date from the
// service at `base`: the game's complete history when nothing of it is
// stored, else the draws after the stored ones and the last few again, and
// every draw whose stored line cannot be read. A stored file that cannot be
// replaced is refused before the first request. A stored file that is not
// of the game (checkStoredFile) counts as nothing stored: the complete
// history replaces it, and it is kept beside it (keepDamagedFile) just
// before. The draws are merged into what is stored (enterDraw: a draw
// fetched again replaces its line, keeping every stored dividend the
// service does not give; every other stored line, readable or not, stays as
// it is), checked against the stored draws around them (checkDrawOrder,
// which refuses the whole update), and the file is replaced in one step.
// `progress` (may be null) hears draws fetched of draws to fetch (0 of 0
// until the latest draw is known), also during each request, so a window
// can repaint; returning non-zero cancels. On failure the stored file is
// exactly as it was and no temporary file stays.
ServiceUpdate updateFromService(const ResultsGame& game, const std::string& base, const std::string& path,
                                DownloadProgressFunction progress, void* progressData,
                                const DownloadTimeouts& timeouts = DownloadTimeouts::fromEnvironment());
