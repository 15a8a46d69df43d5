// Serves the files of one folder over HTTP on 127.0.0.1, for the end-to-end
// runs of the real program: GET /NAME answers the bytes of the folder's file
// NAME, every other path 404. It prints the port it listens on as one line,
// then serves until its standard input closes or the deadline passes, so a
// script that dies takes the server with it.
//
// Usage: serve_results FOLDER [SECONDS]   (SECONDS defaults to 120)

#include "tests/e2e/WaitForStdin.h"
#include "tests/history/TestHttpServer.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only the folder's own regular files are offered, each under its plain
// name, so no request path can reach anything outside the folder.
int offerFolder(TestHttpServer& server, const std::filesystem::path& folder)
{
    int offered = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        TestHttpServer::Reply reply;
        reply.body = contentsOf(entry.path());
        server.setReplyFor("/" + entry.path().filename().string(), reply);
        ++offered;
    }
    return offered;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: serve_results FOLDER [SECONDS]\n";
        return 2;
    }
    const int seconds = argc == 3 ? std::atoi(argv[2]) : 120;
    if (seconds <= 0) {
        std::cerr << "serve_results: SECONDS must be a positive whole number\n";
        return 2;
    }
    try {
        TestHttpServer server;
        TestHttpServer::Reply notFound;
        notFound.status = 404;
        notFound.body = "<html><body>Not Found</body></html>\n";
        server.setReply(notFound);
        if (offerFolder(server, argv[1]) == 0) {
            std::cerr << "serve_results: no files to serve in " << argv[1] << "\n";
            return 1;
        }
        std::cout << server.port() << std::endl;
        waitForStdinToCloseOr(std::chrono::seconds(seconds));
    } catch (const std::exception& error) {
        std::cerr << "serve_results: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
