/*
 * One background thread accepts loopback connections one at a time, reads a whole request, picks a
 * reply for it and plays that reply out, including stalls, short bodies and endless ones. Test
 * threads change the replies and read the request log while it runs, so both are shared under
 * m_mutex. The polls for a connection or a client also watch the read end of a pipe, and the
 * destructor writes one byte there to end the thread before it closes the descriptors.
 */
#include "tests/history/TestHttpServer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Port 0 leaves the choice of a free port to the kernel. Port and address both go in network byte
// order.
sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<unsigned short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Asks the kernel which port a bind to port 0 was given. The address starts zeroed, so a failed
// query reads back as port 0.
int boundPort(int socket)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

void sendAll(int socket, const std::string& data)
{
    std::size_t sent = 0;
    while (sent < data.size()) {
        // Without MSG_NOSIGNAL, writing to a client that has closed would raise SIGPIPE and end
        // the whole test process. send may take only part of the data, hence the loop.
        const ssize_t n = send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

const char* reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // A status outside the list, such as 201, still needs some words to complete the status line.
    default: return "Status";
    }
}

}  // namespace

TestHttpServer::TestHttpServer()
{
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(0);
    if (m_listener < 0 || pipe(m_wakePipe) != 0 ||
        bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 8) != 0)
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    // The port is known only after the bind. The thread starts last, so run() finds the listener
    // and the pipe ready; clients that connect before it polls wait in the listen queue.
    m_port = boundPort(m_listener);
    m_thread = std::thread([this] { run(); });
}

TestHttpServer::~TestHttpServer()
{
    // Nothing reads this byte, so the pipe stays readable: a poll inside serve() sees it and
    // returns, and then the poll in run() sees it too.
    const char stop = 'x';
    (void)!write(m_wakePipe[1], &stop, 1);
    // The thread still polls these descriptors until it ends, so they are closed only after the
    // join.
    m_thread.join();
    close(m_listener);
    close(m_wakePipe[0]);
    close(m_wakePipe[1]);
}

void TestHttpServer::setReply(const Reply& reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reply = reply;
}

void TestHttpServer::setReplyFor(const std::string& path, const Reply& reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies[path] = reply;
}

void TestHttpServer::setHandler(Handler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handler = std::move(handler);
}

// Returns a copy, so a test can go through it while the server thread appends further requests.
std::vector<TestHttpServer::Request> TestHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_served;
}

// Searches a lower-case copy of the same length, so a position found there also fits the original,
// whose value keeps its case. The leading line end ties the name to the start of a line: "Length"
// does not match inside "Content-Length". For "\r\nContent-Length: 12\r\n" the match is 17
// characters long, the space is skipped, and "12" is returned.
std::string TestHttpServer::Request::header(const std::string& name) const
{
    std::string lower;
    for (char c : headers)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string wanted = "\r\n";
    for (char c : name)
        wanted += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    wanted += ':';
    const std::size_t at = lower.find(wanted);
    if (at == std::string::npos)
        return std::string();
    std::size_t start = at + wanted.size();
    while (start < headers.size() && headers[start] == ' ')
        ++start;
    return headers.substr(start, headers.find("\r\n", start) - start);
}

// Logs the request, then asks the handler, then the reply for the path, then the general one. The
// handler is copied and called with the mutex released, so it may pause or call the setters
// without a deadlock. Whatever it wrote into the reply is dropped when it returns false.
TestHttpServer::Reply TestHttpServer::replyFor(const Request& request)
{
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_served.push_back(request);
        handler = m_handler;
    }
    Reply reply;
    if (handler && handler(request, reply))
        return reply;
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto forPath = m_replies.find(request.path);
    return forPath != m_replies.end() ? forPath->second : m_reply;
}

std::string TestHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::string TestHttpServer::refusingUrl()
{
    // Bind a port and give it up again without listening: connections to
    // it are refused at once.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(0);
    // Should the bind fail, the port read back is 0, which refuses as well.
    static_cast<void>(bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    const int port = boundPort(s);
    close(s);
    return "http://127.0.0.1:" + std::to_string(port) + "/results.csv";
}

void TestHttpServer::run()
{
    for (;;) {
        pollfd watched[2] = {{m_wakePipe[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        if (poll(watched, 2, -1) < 0)
            continue;
        // The pipe is looked at first, so a stop wins over a connection that is waiting.
        if (watched[0].revents)
            return;
        const int client = accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        // Counted on connection, before anything is read: a client that sends no complete request
        // raises requestCount() but does not appear in requests().
        ++m_requests;
        serve(client);
        close(client);
    }
}

void TestHttpServer::serve(int client)
{
    // Read the request up to the end of its headers, or until the client
    // gives up or the server is stopped.
    std::string request;
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd watched[2] = {{m_wakePipe[0], POLLIN, 0}, {client, POLLIN, 0}};
        poll(watched, 2, -1);
        if (watched[0].revents)
            return;
        char buffer[1024];
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        request.append(buffer, static_cast<std::size_t>(n));
    }

    // "POST /path HTTP/1.1", the header lines, then a body of the length
    // they give.
    Request parsed;
    const std::size_t headEnd = request.find("\r\n\r\n");
    parsed.method = request.substr(0, request.find(' '));
    const std::size_t start = request.find(' ') + 1;
    parsed.path = request.substr(start, request.find(' ', start) - start);
    // Keeps the line end before the first header and the one after the last, which header() relies
    // on to find a name and the end of its value. A request without headers gives just "\r\n".
    parsed.headers = request.substr(request.find("\r\n"), headEnd + 2 - request.find("\r\n"));
    parsed.body = request.substr(headEnd + 4);
    const std::string length = parsed.header("Content-Length");
    const std::size_t wanted = length.empty() ? 0 : static_cast<std::size_t>(std::stoul(length));
    // The first reads may already have brought part of the body, or all of it, so only the rest is
    // waited for. Without a Content-Length nothing more is read.
    while (parsed.body.size() < wanted) {
        pollfd watched[2] = {{m_wakePipe[0], POLLIN, 0}, {client, POLLIN, 0}};
        poll(watched, 2, -1);
        if (watched[0].revents)
            return;
        char buffer[4096];
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        parsed.body.append(buffer, static_cast<std::size_t>(n));
    }

    const Reply reply = replyFor(parsed);
    if (reply.behaviour == Behaviour::Silent) {
        // Hold the connection open until the client hangs up or the server
        // is stopped.
        pollfd watched[2] = {{m_wakePipe[0], POLLIN, 0}, {client, POLLIN, 0}};
        poll(watched, 2, -1);
        return;
    }

    if (reply.behaviour == Behaviour::Trickle || reply.behaviour == Behaviour::Endless) {
        const bool forever = reply.behaviour == Behaviour::Endless || reply.trickleForever;
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
        // A repeating body has no true length. Unless a length is to be declared, the header is
        // left out and the closing of the connection marks the end.
        if (!forever)
            head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        else if (reply.declaredLength > 0)
            head += "Content-Length: " + std::to_string(reply.declaredLength) + "\r\n";
        head += "Connection: close\r\n" + reply.extraHeaders + "\r\n";
        // An empty body stops here, since repeating it would send nothing and spin until the time
        // limit.
        if (!sendOrStop(client, head.data(), head.size()) || reply.body.empty())
            return;
        const bool trickle = reply.behaviour == Behaviour::Trickle;
        // At least one byte a round, or a trickleBytes of 0 would never move forward.
        const std::size_t piece = trickle ? std::max<std::size_t>(1, reply.trickleBytes) : reply.body.size();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.giveUpMilliseconds);
        std::size_t at = 0;
        std::size_t sentInAll = 0;
        for (;;) {
            // The last piece may be shorter: 10 bytes in pieces of 4 go out as 4, 4 and 2.
            const std::size_t size = std::min(piece, reply.body.size() - at);
            if (!sendOrStop(client, reply.body.data() + at, size))
                return;
            at += size;
            sentInAll += size;
            // Only repeating replies have these limits. They are checked after a piece is sent, so
            // the total can pass giveUpBytes by less than one piece.
            if (forever && (sentInAll >= reply.giveUpBytes || std::chrono::steady_clock::now() >= giveUp))
                break;
            if (at == reply.body.size()) {
                if (!forever)
                    break;
                at = 0;
            }
            if (trickle && !pause(client, reply.trickleMilliseconds))
                return;
        }
        shutdown(client, SHUT_WR);
        return;
    }

    // The promised length is beyond what is sent even for an empty body: 0 bytes promise 100, and
    // 50 bytes promise 200. The client is therefore still expecting data when the sending ends.
    const bool partial =
        reply.behaviour == Behaviour::CloseMidBody || reply.behaviour == Behaviour::StallMidBody;
    const std::size_t promised = partial ? reply.body.size() * 2 + 100 : reply.body.size();
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) +
                       "\r\nContent-Length: " + std::to_string(promised) +
                       "\r\nConnection: close\r\n" + reply.extraHeaders + "\r\n";
    sendAll(client, head + reply.body);
    // With the connection left open the client sees neither more data nor an end, so its own
    // time-out has to act.
    if (reply.behaviour == Behaviour::StallMidBody) {
        pollfd watched[2] = {{m_wakePipe[0], POLLIN, 0}, {client, POLLIN, 0}};
        poll(watched, 2, -1);
        return;
    }
    shutdown(client, SHUT_WR);
}

// Waits in poll rather than in send, so a client that stops reading cannot keep the thread from
// noticing a stop. Should the socket have no room after all, the non-blocking send fails with
// EAGAIN and the loop polls again.
bool TestHttpServer::sendOrStop(int client, const char* data, std::size_t size)
{
    std::size_t sent = 0;
    while (sent < size) {
        pollfd watched[2] = {{m_wakePipe[0], POLLIN, 0}, {client, POLLOUT, 0}};
        poll(watched, 2, -1);
        if (watched[0].revents)
            return false;
        if (watched[1].revents & (POLLERR | POLLHUP))
            return false;
        const ssize_t n = send(client, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool TestHttpServer::pause(int client, int milliseconds)
{
    // A client that hangs up is noticed at once, so the next request is
    // served without waiting for this one's pauses.
    pollfd watched[2] = {{m_wakePipe[0], POLLIN, 0}, {client, POLLIN, 0}};
    if (poll(watched, 2, milliseconds) == 0)
        return true;
    if (watched[0].revents)
        return false;
    char byte = 0;
    // Readable means either data or a hang-up. Peeking tells them apart without consuming
    // anything: 0 is a closed connection and a negative result an error, while waiting data ends
    // the pause early and the reply goes on.
    return recv(client, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}
