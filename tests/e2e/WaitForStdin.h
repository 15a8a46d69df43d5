#pragma once

// The end-to-end helper servers live as long as the script that started
// them: they serve until their standard input reaches its end (the script
// closed it, or ended) or a deadline passes.

#include <poll.h>
#include <unistd.h>

#include <chrono>

inline void waitForStdinToCloseOr(std::chrono::seconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        pollfd in{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&in, 1, static_cast<int>(left.count()));
        if (ready < 0)
            continue;
        if (ready == 0)
            return;
        char buffer[256];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            return;
    }
}
