#pragma once

#include "base/Outcome.h"

#include <curl/curl.h>

#include <cstddef>
#include <string>

// Every HTTP transfer Pellora makes goes through here, so each one has the
// same guards: web addresses only, certificates verified, no redirects
// followed, time and size limits, and a User-Agent naming Pellora and its
// version. The classic download of a results file and the requests to the
// publisher's results service differ only in what they send and where the
// answer goes.

// The shape of libcurl's transfer-information callback: the opaque pointer,
// the total to download (0 while unknown), the amount downloaded so far, and
// the same two for the upload. Returning anything but 0 cancels the transfer,
// which then answers with a cancelled Outcome (not ok(), so a failed download).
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

    // The program's own setting: the defaults above, each replaced by the
    // environment variable PELLORA_CONNECT_TIMEOUT, PELLORA_STALL_TIMEOUT or
    // PELLORA_DOWNLOAD_TIMEOUT (whole seconds, 1 to a day) when that is
    // set, so scripts can keep them short. Read once; a setting out of
    // range, which both programs refuse at start (requireTimeoutSettings),
    // leaves its default.
    static DownloadTimeouts fromEnvironment();
};

// Throws PelloraException, saying what the setting must be, when one of
// PELLORA_CONNECT_TIMEOUT, PELLORA_STALL_TIMEOUT and PELLORA_DOWNLOAD_TIMEOUT
// is set to anything but a whole number of seconds from 1 to 86,400: both
// programs refuse to start on one, rather than let every download fail or
// wait without end.
void requireTimeoutSettings();

// The most one answer may bring: far more than any results file, and little
// enough that an endless answer cannot fill the disk or the memory.
constexpr long long maxDownloadBytes = 64LL * 1024 * 1024;

// "Pellora/1.1.0": who is asking, sent with every request.
std::string userAgent();

// Where an answer's body goes, piece by piece.
class HttpBody {
public:
    virtual ~HttpBody() = default;
    // Takes the next piece; false stops the transfer as a failure, and
    // refusal() then says why.
    virtual bool receive(const char* data, std::size_t size) = 0;
    virtual std::string refusal() const = 0;
};

// An answer kept in memory.
class HttpTextBody : public HttpBody {
public:
    bool receive(const char* data, std::size_t size) override
    {
        text.append(data, size);
        return true;
    }
    std::string refusal() const override { return std::string(); }

    std::string text;
};

struct HttpRequest {
    std::string url;
    // POSTed as application/json when set; otherwise the request is a GET.
    bool post = false;
    std::string jsonBody;
    // Who answers, as a failure names it: "The server answered ...".
    std::string peer = "The server";
    DownloadTimeouts timeouts = DownloadTimeouts::fromEnvironment();
};

// One connection to the network library, reused by the transfers made
// through it so that a run of requests to one server keeps its connection.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sends `request` and hands the answer's body to `body`. `progress` may
    // be null. A transfer fails when it cannot connect, stalls, runs too
    // slowly or too long, brings more than maxDownloadBytes, is cancelled by
    // `progress`, when `body` refuses a piece, and when the server answers
    // with any HTTP status but 200 (a redirect is named, never followed).
    // Succeeds when the server answered 200 and the whole body was taken;
    // a failure says why for the player, the address clipped, and is
    // unreachable when the server could not be reached at all, cancelled
    // when `progress` stopped it.
    Outcome transfer(const HttpRequest& request, HttpBody& body, DownloadProgressFunction progress,
                        void* progressData);

private:
    CURL* m_handle;
};
