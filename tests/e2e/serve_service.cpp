// Answers on 127.0.0.1 as the publisher's results service does (see
// tests/history/FakeResultsService.h), for the end-to-end runs of the real
// programs: every game has made-up draws from its first published draw up
// to the latest given for it. It prints the port it listens on as one line
// (the service's base address is http://127.0.0.1:PORT/lotto), then serves
// until its standard input closes or the deadline passes, so a script that
// dies takes the server with it.
//
// Usage: serve_service SECONDS [--pause MILLISECONDS] GAME=LATEST...
// (GAME as pellora-cli names it; --pause holds each page of draws that long,
// so a picture can catch an update under way.)

#include "tests/e2e/WaitForStdin.h"
#include "tests/history/FakeResultsService.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    const int seconds = argc >= 2 ? std::atoi(argv[1]) : 0;
    if (argc < 3 || seconds <= 0) {
        std::cerr << "usage: serve_service SECONDS GAME=LATEST...\n";
        return 2;
    }
    try {
        FakeResultsService service;
        int first = 2;
        if (argc >= 4 && std::strcmp(argv[2], "--pause") == 0) {
            const int pause = std::atoi(argv[3]);
            service.setFault([pause](const FakeResultsService::Seen& seen, TestHttpServer::Reply&) {
                if (!seen.product.empty())
                    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                return false;
            });
            first = 4;
        }
        for (int i = first; i < argc; ++i) {
            const std::string word = argv[i];
            const std::size_t equals = word.find('=');
            const ResultsGame* game = resultsGameNamed(word.substr(0, equals));
            if (equals == std::string::npos || !game) {
                std::cerr << "serve_service: not GAME=LATEST: " << word << "\n";
                return 2;
            }
            service.setLatest(*game, std::atoi(word.c_str() + equals + 1));
        }
        std::cout << service.server().port() << std::endl;
        waitForStdinToCloseOr(std::chrono::seconds(seconds));
    } catch (const std::exception& error) {
        std::cerr << "serve_service: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
