#include "history/Download.h"

#include "history/DataFolder.h"
#include "history/DrawTable.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <ostream>
#include <utility>

namespace {

const char* const failureMessage = "Failure to download results.";

std::function<void(const PelloraException&)>& errorReporter()
{
    static std::function<void(const PelloraException&)> reporter;
    return reporter;
}

void report(const std::string& detail)
{
    reportDownloadError(PelloraException(failureMessage, detail));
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

// Everything a transfer owns, released on every path out of downloadFile.
class Transfer {
public:
    explicit Transfer(std::string temporaryPath) : m_temporaryPath(std::move(temporaryPath)) {}
    ~Transfer()
    {
        if (m_handle)
            curl_easy_cleanup(m_handle);
        if (m_output.is_open())
            m_output.close();
        if (!m_kept)
            std::remove(m_temporaryPath.c_str());
    }

    CURL* m_handle = nullptr;
    std::ofstream m_output;
    std::string m_temporaryPath;
    bool m_kept = false;  // set once the temporary file became the results file
};

void setOptions(CURL* handle, const std::string& url, char* errorBuffer,
                DownloadProgressFunction progress, void* progressData, std::ostream* output)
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
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, static_cast<void*>(output));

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
    // Time-outs without signals: the program may run other threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
}

std::string transferError(CURLcode code, const char* errorBuffer)
{
    if (errorBuffer[0] != '\0')
        return errorBuffer;
    return curl_easy_strerror(code);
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

void reportDownloadError(const PelloraException& error)
{
    if (errorReporter())
        errorReporter()(error);
    else
        std::cerr << "Error : " << error.what() << "\n\n" << error.detail() << std::endl;
}

std::size_t writeToStream(char* data, std::size_t size, std::size_t count, void* stream)
{
    std::ostream& out = *static_cast<std::ostream*>(stream);
    const std::size_t bytes = size * count;
    if (!out)
        return 0;
    out.write(data, static_cast<std::streamsize>(bytes));
    return out ? bytes : 0;
}

int downloadFile(const std::string& url, const std::string& path,
                 DownloadProgressFunction progress, void* progressData)
{
    Transfer transfer(path + ".new");

    transfer.m_output.open(transfer.m_temporaryPath,
                           std::ios_base::out | std::ios_base::binary | std::ios_base::trunc);
    if (!transfer.m_output.is_open()) {
        report("The file '" + transfer.m_temporaryPath + "' could not be created.");
        return -1;
    }

    if (!initialiseCurlOnce()) {
        report("The network library could not be started.");
        return -1;
    }
    transfer.m_handle = curl_easy_init();
    if (!transfer.m_handle) {
        report("The network library could not be started.");
        return -1;
    }

    char errorBuffer[CURL_ERROR_SIZE] = {};
    setOptions(transfer.m_handle, url, errorBuffer, progress, progressData, &transfer.m_output);
    const CURLcode result = curl_easy_perform(transfer.m_handle);
    if (result != CURLE_OK) {
        report(transferError(result, errorBuffer));
        return -1;
    }

    long status = 0;
    curl_easy_getinfo(transfer.m_handle, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) {
        report("The server answered " + url + " with HTTP status " + std::to_string(status) + ".");
        return -1;
    }

    transfer.m_output.close();
    if (transfer.m_output.fail()) {
        report("The file '" + transfer.m_temporaryPath + "' could not be written.");
        return -1;
    }
    if (!holdsDraws(transfer.m_temporaryPath)) {
        report("The answer from " + url + " is not a results file.");
        return -1;
    }

    std::string error;
    if (!replaceFile(transfer.m_temporaryPath, path, error)) {
        report(error);
        return -1;
    }
    transfer.m_kept = true;
    return 0;
}
