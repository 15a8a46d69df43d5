#include "history/Http.h"

#include "base/PelloraException.h"
#include "base/PrintableText.h"
#include "base/Version.h"
#include "base/WholeNumber.h"

#include <cstdlib>
#include <utility>

namespace {

// The longest any of the limits may be set to: a day. A larger one is no
// limit a player means, and libcurl counts its times in milliseconds, past
// which a number of seconds wraps round into one that fails every request.
constexpr long mostTimeoutSeconds = 24L * 60 * 60;

// The settings of the limits, each with its field.
struct TimeoutSetting {
    const char* name;
    long DownloadTimeouts::*seconds;
};
const TimeoutSetting timeoutSettings[] = {
    {"PELLORA_CONNECT_TIMEOUT", &DownloadTimeouts::connectSeconds},
    {"PELLORA_STALL_TIMEOUT", &DownloadTimeouts::lowSpeedSeconds},
    {"PELLORA_DOWNLOAD_TIMEOUT", &DownloadTimeouts::totalSeconds},
};

// The seconds a setting's text names: a whole number from 1 to a day.
bool readSeconds(const char* text, long& seconds)
{
    return isWholeNumber(text, seconds) && seconds >= 1 && seconds <= mostTimeoutSeconds;
}

// libcurl's global set-up is not meant to be repeated for every transfer;
// the process does it once, before its first one.
bool initialiseCurlOnce()
{
    static const CURLcode result = curl_global_init(CURL_GLOBAL_ALL);
    return result == CURLE_OK;
}

// What libcurl's write callback works with: the caller's body, and the
// count that keeps an answer within maxDownloadBytes.
struct Receiver {
    HttpBody& body;
    long long received = 0;
    bool tooLarge = false;
    bool refused = false;
};

// Returning less than it was given ends the transfer with a write error; the
// receiver says why.
std::size_t receive(char* data, std::size_t size, std::size_t count, void* opaque)
{
    Receiver& receiver = *static_cast<Receiver*>(opaque);
    const std::size_t bytes = size * count;
    if (receiver.received + static_cast<long long>(bytes) > maxDownloadBytes) {
        receiver.tooLarge = true;
        return 0;
    }
    if (!receiver.body.receive(data, bytes)) {
        receiver.refused = true;
        return 0;
    }
    receiver.received += static_cast<long long>(bytes);
    return bytes;
}

void setGuards(CURL* handle, const DownloadTimeouts& timeouts)
{
    // Only web addresses are fetched: an address naming a local file or any
    // other scheme must not be read into the results folder.
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // A declared length past the limit is refused before any byte comes;
    // an answer without one is stopped by receive().
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxDownloadBytes));

    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, timeouts.connectSeconds);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, timeouts.lowSpeedBytesPerSecond);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, timeouts.lowSpeedSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, timeouts.totalSeconds);
    // Time-outs without signals: the program may run other threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
}

// The headers of a POST, kept for the length of one transfer.
class HeaderList {
public:
    ~HeaderList()
    {
        if (m_list)
            curl_slist_free_all(m_list);
    }
    void add(const char* header) { m_list = curl_slist_append(m_list, header); }
    curl_slist* get() const { return m_list; }

private:
    curl_slist* m_list = nullptr;
};

// The words of the status line, as "Not Found" in "HTTP/1.1 404 Not Found":
// the last status line of the transfer wins (a "100 Continue" comes first).
std::size_t keepReasonPhrase(char* data, std::size_t size, std::size_t count, void* opaque)
{
    const std::size_t bytes = size * count;
    std::string line(data, bytes);
    if (line.compare(0, 5, "HTTP/") == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        const std::size_t code = line.find(' ');
        const std::size_t words = code == std::string::npos ? code : line.find(' ', code + 1);
        *static_cast<std::string*>(opaque) = words == std::string::npos ? std::string() : line.substr(words + 1);
    }
    return bytes;
}

// The standard words of a status, for HTTP/2, whose status line has none.
const char* standardReasonPhrase(long status)
{
    static const std::pair<long, const char*> phrases[] = {
        {200, "OK"}, {201, "Created"}, {202, "Accepted"}, {203, "Non-Authoritative Information"},
        {204, "No Content"}, {205, "Reset Content"}, {206, "Partial Content"},
        {300, "Multiple Choices"}, {301, "Moved Permanently"}, {302, "Found"}, {303, "See Other"},
        {304, "Not Modified"}, {307, "Temporary Redirect"}, {308, "Permanent Redirect"},
        {400, "Bad Request"}, {401, "Unauthorized"}, {403, "Forbidden"}, {404, "Not Found"},
        {405, "Method Not Allowed"}, {408, "Request Timeout"}, {410, "Gone"}, {429, "Too Many Requests"},
        {500, "Internal Server Error"}, {502, "Bad Gateway"}, {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
    };
    for (const auto& phrase : phrases)
        if (phrase.first == status)
            return phrase.second;
    return "";
}

// Why an answer of any status but 200 is no answer: "HTTP status 302
// Found, a redirect to https://elsewhere/", with the server's words where
// it gave some. A redirect is named but never followed.
std::string statusFailure(CURL* handle, long status, const std::string& serverPhrase, const HttpRequest& request)
{
    std::string phrase = printable(serverPhrase, 60);
    if (phrase.empty())
        phrase = standardReasonPhrase(status);
    std::string text = request.peer + " answered " + printable(request.url) + " with HTTP status " +
                       std::to_string(status) + (phrase.empty() ? "" : " " + phrase);
    if (status >= 300 && status < 400) {
        char* location = nullptr;
        curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &location);
        text += location && *location ? ", a redirect to " + printable(location) + ", which is not followed"
                                      : ", a redirect without an address";
    } else if (status < 300) {
        text += ", which is not an answer: only 200 OK is";
    }
    return text + ".";
}

bool isUnreachable(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return true;
    default:
        return false;
    }
}

Outcome transferError(CURLcode code, const char* errorBuffer, const Receiver& receiver, const std::string& url)
{
    if (receiver.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return Outcome::failure("The answer from " + printable(url) + " is larger than " +
                               std::to_string(maxDownloadBytes / (1024LL * 1024)) +
                               " MB, far more than any results file.");
    if (receiver.refused)
        return Outcome::failure(receiver.body.refusal());
    // The library's text may quote the address or the server's words.
    std::string reason = printable(errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code));
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return Outcome::cancelled(std::move(reason));
    if (isUnreachable(code))
        return Outcome::unreachable(std::move(reason));
    return Outcome::failure(std::move(reason));
}

}  // namespace

DownloadTimeouts DownloadTimeouts::fromEnvironment()
{
    static const DownloadTimeouts timeouts = [] {
        DownloadTimeouts fromEnvironment;
        for (const TimeoutSetting& setting : timeoutSettings) {
            const char* text = std::getenv(setting.name);
            long seconds = 0;
            if (text && readSeconds(text, seconds))
                fromEnvironment.*setting.seconds = seconds;
        }
        return fromEnvironment;
    }();
    return timeouts;
}

void requireTimeoutSettings()
{
    const DownloadTimeouts defaults;
    for (const TimeoutSetting& setting : timeoutSettings) {
        const char* text = std::getenv(setting.name);
        long seconds = 0;
        if (!text || readSeconds(text, seconds))
            continue;
        const std::string name = setting.name;
        throw PelloraException(name + " is not a number of seconds from 1 to " + std::to_string(mostTimeoutSeconds) +
                                   ".",
                               name + " is set to \"" + printable(text, 40) + "\". It must be a whole number of "
                                      "seconds from 1 to " + std::to_string(mostTimeoutSeconds) + " (a day), or be "
                                      "unset for the default of " + std::to_string(defaults.*setting.seconds) +
                                   " seconds.");
    }
}

std::string userAgent()
{
    return "Pellora/" PELLORA_VERSION;
}

HttpClient::HttpClient() : m_handle(initialiseCurlOnce() ? curl_easy_init() : nullptr) {}

HttpClient::~HttpClient()
{
    if (m_handle)
        curl_easy_cleanup(m_handle);
}

Outcome HttpClient::transfer(const HttpRequest& request, HttpBody& body, DownloadProgressFunction progress,
                            void* progressData)
{
    if (!m_handle)
        return Outcome::failure("The network library could not be started.");
    // Nothing of an earlier transfer carries over but the open connection.
    curl_easy_reset(m_handle);
    CURL* const handle = m_handle;

    char errorBuffer[CURL_ERROR_SIZE] = {};
    Receiver receiver{body};
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    if (progress) {
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, progressData);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, progress);
    } else {
        // Without a function of ours libcurl would print its own meter.
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 1L);
    }
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, static_cast<void*>(&receiver));
    std::string reasonPhrase;
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, keepReasonPhrase);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, static_cast<void*>(&reasonPhrase));
    const std::string agent = userAgent();
    curl_easy_setopt(handle, CURLOPT_USERAGENT, agent.c_str());
    setGuards(handle, request.timeouts);

    HeaderList headers;
    if (request.post) {
        headers.add("Content-Type: application/json");
        headers.add("Accept: application/json");
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.jsonBody.c_str());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.jsonBody.size()));
    }

    const CURLcode code = curl_easy_perform(handle);
    if (code != CURLE_OK)
        return transferError(code, errorBuffer, receiver, request.url);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200)
        return Outcome::failure(statusFailure(handle, status, reasonPhrase, request));
    return Outcome();
}
