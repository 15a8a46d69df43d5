#include "history/Download.h"

#include "app/FileSystem.h"
#include "app/PrintableText.h"
#include "history/DrawTable.h"

#include <cstdlib>
#include <iostream>
#include <utility>

namespace {

const char* const failureMessage = "Failure to download results.";

std::function<void(const PelloraException&)>& errorReporter()
{
    static std::function<void(const PelloraException&)> reporter;
    return reporter;
}

void reportProblem(const PelloraException& error)
{
    if (errorReporter())
        errorReporter()(error);
    else
        std::cerr << "Error : " << error.what() << "\n\n" << error.detail() << std::endl;
}

void report(const std::string& detail)
{
    reportProblem(PelloraException(failureMessage, detail));
}

long secondsFromEnvironment(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    if (!text)
        return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (end != text && *end == '\0' && value > 0) ? value : fallback;
}

DownloadTimeouts& currentTimeouts()
{
    static DownloadTimeouts timeouts = [] {
        DownloadTimeouts fromEnvironment;
        fromEnvironment.connectSeconds =
            secondsFromEnvironment("PELLORA_CONNECT_TIMEOUT", fromEnvironment.connectSeconds);
        fromEnvironment.lowSpeedSeconds =
            secondsFromEnvironment("PELLORA_STALL_TIMEOUT", fromEnvironment.lowSpeedSeconds);
        fromEnvironment.totalSeconds =
            secondsFromEnvironment("PELLORA_DOWNLOAD_TIMEOUT", fromEnvironment.totalSeconds);
        return fromEnvironment;
    }();
    return timeouts;
}

// libcurl's global set-up is not meant to be repeated for every transfer;
// the process does it once, before its first download.
bool initialiseCurlOnce()
{
    static const CURLcode result = curl_global_init(CURL_GLOBAL_ALL);
    return result == CURLE_OK;
}

// Where the body goes: the download's own temporary file, with what went
// wrong on the way.
struct DownloadSink {
    TemporaryFile file;
    long long received = 0;
    bool tooLarge = false;
    FileResult writeFailure;
};

// libcurl's write callback. Returning less than it was given ends the
// transfer with a write error; the sink says why.
std::size_t writeToStream(char* data, std::size_t size, std::size_t count, void* opaque)
{
    DownloadSink& sink = *static_cast<DownloadSink*>(opaque);
    const std::size_t bytes = size * count;
    if (sink.received + static_cast<long long>(bytes) > maxDownloadBytes) {
        sink.tooLarge = true;
        return 0;
    }
    sink.writeFailure = sink.file.write(data, bytes);
    if (!sink.writeFailure.ok())
        return 0;
    sink.received += static_cast<long long>(bytes);
    return bytes;
}

// The handle, cleaned up on every way out of downloadFile.
class CurlHandle {
public:
    CurlHandle() : m_handle(curl_easy_init()) {}
    ~CurlHandle()
    {
        if (m_handle)
            curl_easy_cleanup(m_handle);
    }
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;

    CURL* get() const { return m_handle; }

private:
    CURL* m_handle;
};

void setOptions(CURL* handle, const std::string& url, char* errorBuffer,
                DownloadProgressFunction progress, void* progressData, DownloadSink* sink)
{
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    if (progress) {
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, progressData);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, progress);
    } else {
        // Without a function of ours libcurl would print its own meter.
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 1L);
    }
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeToStream);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, static_cast<void*>(sink));
    // A declared length past the limit is refused before any byte comes;
    // an answer without one is stopped by writeToStream.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxDownloadBytes));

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

    const DownloadTimeouts timeouts = downloadTimeouts();
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, timeouts.connectSeconds);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, timeouts.lowSpeedBytesPerSecond);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, timeouts.lowSpeedSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, timeouts.totalSeconds);
    // Time-outs without signals: the program may run other threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
}

std::string transferError(CURLcode code, const char* errorBuffer, const DownloadSink& sink,
                          const std::string& url)
{
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return "The answer from " + printable(url) + " is larger than " +
               std::to_string(maxDownloadBytes / (1024LL * 1024)) + " MB, far more than any results file.";
    if (!sink.writeFailure.ok())
        return "The file '" + printable(sink.file.path()) + "' could not be written: " + sink.writeFailure.reason();
    // The library's text may quote the address or the server's words.
    return printable(errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code));
}

}  // namespace

void setDownloadTimeouts(const DownloadTimeouts& timeouts)
{
    currentTimeouts() = timeouts;
}

DownloadTimeouts downloadTimeouts()
{
    return currentTimeouts();
}

void setDownloadErrorReporter(std::function<void(const PelloraException&)> reporter)
{
    errorReporter() = std::move(reporter);
}

void reportUpdateProblem(const PelloraException& problem)
{
    reportProblem(problem);
}

int downloadFile(const std::string& url, const std::string& path,
                 DownloadProgressFunction progress, void* progressData)
{
    removeStaleTemporaryFiles(path);
    DownloadSink sink;
    const FileResult created = sink.file.create(path);
    if (!created.ok()) {
        report("A temporary file beside '" + printable(path) + "' could not be created: " + created.reason());
        return -1;
    }

    if (!initialiseCurlOnce()) {
        report("The network library could not be started.");
        return -1;
    }
    const CurlHandle handle;
    if (!handle.get()) {
        report("The network library could not be started.");
        return -1;
    }

    char errorBuffer[CURL_ERROR_SIZE] = {};
    setOptions(handle.get(), url, errorBuffer, progress, progressData, &sink);
    const CURLcode result = curl_easy_perform(handle.get());
    if (result != CURLE_OK) {
        report(transferError(result, errorBuffer, sink, url));
        return -1;
    }

    long status = 0;
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) {
        report("The server answered " + printable(url) + " with HTTP status " + std::to_string(status) + ".");
        return -1;
    }

    if (!holdsDraws(sink.file.path())) {
        report("The answer from " + printable(url) + " is not a results file.");
        return -1;
    }

    const FileResult installed = sink.file.install();
    if (!installed.ok()) {
        report("The file '" + printable(path) + "' could not be replaced: " + installed.reason());
        return -1;
    }
    return 0;
}
