#pragma once

#include "app/PelloraException.h"

#include <curl/curl.h>

#include <cstddef>
#include <functional>
#include <string>

// The shape of libcurl's transfer-information callback: the opaque pointer,
// the total to download (0 while unknown), the amount downloaded so far, and
// the same two for the upload. Returning anything but 0 cancels the transfer,
// which then counts as a failed download.
using DownloadProgressFunction = int (*)(void* data, curl_off_t downloadTotal,
                                         curl_off_t downloaded, curl_off_t uploadTotal,
                                         curl_off_t uploaded);

// How long a download may wait before it counts as failed. A server that
// accepts the connection and then stays silent, or sends a byte now and then,
// must not hold the program for ever. The largest results file is well under
// 2 MB, so even the slowest of these limits lets a real one through.
struct DownloadTimeouts {
    long connectSeconds = 20;      // to open the connection
    long lowSpeedBytesPerSecond = 1024;
    long lowSpeedSeconds = 30;     // slower than the above for this long aborts
    long totalSeconds = 300;       // the whole download, however it goes
};

// The time-outs every download uses from now on. Until this is called they
// are the defaults above, each replaced by the environment variable
// PELLORA_CONNECT_TIMEOUT, PELLORA_STALL_TIMEOUT or PELLORA_DOWNLOAD_TIMEOUT
// (whole seconds) when that is set to a positive number, so tests and scripts
// can keep them short.
void setDownloadTimeouts(const DownloadTimeouts& timeouts);
DownloadTimeouts downloadTimeouts();

// Where downloadFile reports a failure, at once and once per failed
// download. The windows install the error box here; the default writes
// "Error : <message>" and the detail to standard error, which suits the
// command-line tool. An empty function restores the default.
void setDownloadErrorReporter(std::function<void(const PelloraException&)> reporter);

// The most a download may bring: far more than any results file, and little
// enough that an endless answer cannot fill the disk.
constexpr long long maxDownloadBytes = 64LL * 1024 * 1024;

// Fetches `url` (HTTP or HTTPS only, redirects not followed, certificates
// verified) into a temporary file of its own beside `path` (a unique name
// ending ".new", see TemporaryFile) and, when the answer is a results file,
// moves it over `path` in one step. Temporary files that earlier downloads of
// `path` left behind (their process ended, or they are a day old) are
// removed first. Returns 0 when `path` was replaced, -1
// when the download failed; the failure has been reported with the message
// "Failure to download results." and a detail saying why. After a failure
// `path` is exactly as it was and no ".new" file is left behind.
//
// An answer counts as a failure when the transfer fails, stalls, runs too
// slowly or too long, or brings more than maxDownloadBytes, when the server
// answers with an HTTP status of 400 or above, and when the body holds no line
// that reads as a draw (an empty answer, an error page). `progress` may be
// null.
int downloadFile(const std::string& url, const std::string& path,
                 DownloadProgressFunction progress, void* progressData);

// Hands a problem of a whole update run that is not a failed transfer
// (another update running, a mistake in the address list) to the same place
// download failures go to, so it reaches the player where they do.
void reportUpdateProblem(const PelloraException& problem);
