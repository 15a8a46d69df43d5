#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP server on 127.0.0.1 (an ephemeral port) running on a thread of
// its own, so downloads are tested with the real libcurl and nothing outside
// the build. It answers every request the same way until told otherwise.
class TestHttpServer {
public:
    enum class Behaviour {
        Answer,        // status line, headers and the whole body, then close
        CloseMidBody,  // promises more bytes than it sends, then closes
        Silent,        // accepts and never says a word
        StallMidBody,  // promises more bytes than it sends, then holds the line open
        Trickle,       // the body a few bytes at a time with a pause between
        Endless,       // no length, and the body over and over as fast as it goes
    };

    struct Reply {
        Behaviour behaviour = Behaviour::Answer;
        int status = 200;
        std::string body;
        std::string extraHeaders;  // each ending with "\r\n"
        // Trickle: `trickleBytes` every `trickleMilliseconds`; the body is
        // sent once (with its length) unless `trickleForever`, which repeats
        // it without a length until the client gives up.
        std::size_t trickleBytes = 1;
        int trickleMilliseconds = 100;
        bool trickleForever = false;
        // Endless: a length to promise (0: none). Both endless kinds stop
        // after `giveUpBytes` or `giveUpMilliseconds`, so a download that
        // does not end them cannot hang or fill the machine.
        std::size_t declaredLength = 0;
        std::size_t giveUpBytes = std::size_t{200} * 1024 * 1024;
        int giveUpMilliseconds = 30000;
    };

    // A request as it arrived: "GET" or "POST", the path, the header lines
    // and the body (read by its Content-Length).
    struct Request {
        std::string method;
        std::string path;
        std::string headers;
        std::string body;

        // The value of a header, found without regard to case; empty when
        // it was not sent.
        std::string header(const std::string& name) const;
    };

    // Answers a request itself: true with `reply` filled, false to leave it
    // to the replies set below. Runs on the server's thread.
    using Handler = std::function<bool(const Request& request, Reply& reply)>;

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // The reply to every request, and one for a single path that overrides it.
    void setReply(const Reply& reply);
    void setReplyFor(const std::string& path, const Reply& reply);
    // Consulted before the replies; an empty function removes it.
    void setHandler(Handler handler);
    // Every request served so far, oldest first.
    std::vector<Request> requests() const;
    std::string url(const std::string& path = "/results.csv") const;
    int port() const { return m_port; }
    int requestCount() const { return m_requests; }

    // An address on 127.0.0.1 where nothing listens, so connecting is refused.
    static std::string refusingUrl();

private:
    void run();
    void serve(int client);
    // Sends `data` unless the client hung up or the server is stopping.
    bool sendOrStop(int client, const char* data, std::size_t size);
    // Waits, unless the server is told to stop or the client hangs up;
    // false when either happens.
    bool pause(int client, int milliseconds);
    Reply replyFor(const Request& request);

    int m_listener = -1;
    int m_wakePipe[2] = {-1, -1};
    int m_port = 0;
    std::atomic<int> m_requests{0};
    mutable std::mutex m_mutex;
    Reply m_reply;
    std::map<std::string, Reply> m_replies;
    Handler m_handler;
    std::vector<Request> m_served;
    std::thread m_thread;
};
