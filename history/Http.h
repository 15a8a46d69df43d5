#pragma once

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

// The time-outs every transfer uses from now on. Until this is called they
// are the defaults above, each replaced by the environment variable
// PELLORA_CONNECT_TIMEOUT, PELLORA_STALL_TIMEOUT or PELLORA_DOWNLOAD_TIMEOUT
// (whole seconds) when that is set to a positive number, so tests and scripts
// can keep them short.
void setDownloadTimeouts(const DownloadTimeouts& timeouts);
DownloadTimeouts downloadTimeouts();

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
};

// The end of one transfer: empty `failure` when the server answered with
// status 200 and the whole body was taken. Any other status, a redirect
// included, is a failure that names it.
struct HttpResult {
    long status = 0;
    std::string failure;  // for the player: why, with the address clipped
    // The server could not be reached at all (no name, no connection, no
    // answer in time): the network, not the server, is to blame.
    bool unreachable = false;

    bool ok() const { return failure.empty(); }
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
    HttpResult transfer(const HttpRequest& request, HttpBody& body, DownloadProgressFunction progress,
                        void* progressData);

private:
    CURL* m_handle;
};
