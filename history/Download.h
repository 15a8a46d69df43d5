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
// accepts the connection and then stays silent must not hold the program
// for ever.
struct DownloadTimeouts {
    long connectSeconds = 20;      // to open the connection
    long lowSpeedBytesPerSecond = 1;
    long lowSpeedSeconds = 30;     // slower than the above for this long aborts
};

// The time-outs every download uses from now on. Until this is called they
// are the defaults above, each replaced by the environment variable
// PELLORA_CONNECT_TIMEOUT or PELLORA_STALL_TIMEOUT (whole seconds) when that
// is set to a positive number, so tests and scripts can keep them short.
void setDownloadTimeouts(const DownloadTimeouts& timeouts);
DownloadTimeouts downloadTimeouts();

// Where downloadFile reports a failure, at once and once per failed
// download. The windows install the error box here; the default writes
// "Error : <message>" and the detail to standard error, which suits the
// command-line tool. An empty function restores the default.
void setDownloadErrorReporter(std::function<void(const PelloraException&)> reporter);

// Hands an error of an update that is not a failed transfer (a mistake in
// the address list) to the same reporter, so it reaches the player where
// the failures do.
void reportDownloadError(const PelloraException& error);

// Fetches `url` (HTTP or HTTPS only, redirects not followed, certificates
// verified) into `path` + ".new" and, when the answer is a results file,
// moves it over `path` in one step. Returns 0 when `path` was replaced, -1
// when the download failed; the failure has been reported with the message
// "Failure to download results." and a detail saying why. After a failure
// `path` is exactly as it was and no ".new" file is left behind.
//
// An answer counts as a failure when the transfer fails or stalls, when the
// server answers with an HTTP status of 400 or above, and when the body holds
// no line that reads as a draw (an empty answer, an error page). `progress`
// may be null.
int downloadFile(const std::string& url, const std::string& path,
                 DownloadProgressFunction progress, void* progressData);

// libcurl's write callback: writes the bytes to the std::ostream behind
// `stream` and returns how far its write position advanced, so a stream that
// fails to write makes libcurl end the transfer with a write error.
std::size_t writeToStream(char* data, std::size_t size, std::size_t count, void* stream);
