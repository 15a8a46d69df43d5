// main() for the Results Manager tests. xvfb-run's server resets whenever its
// last client goes, and a test process that connects in that moment is
// refused; every test runs in a process of its own, so the connection is
// opened here with a few retries before any test runs.
// GoogleTest first: the X headers define macros (None) that clash with it.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/x.H>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

bool connectToDisplay()
{
    for (int attempt = 0; attempt < 250; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr)) {
            fl_open_display(display);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as the build does to register them) needs no server.
    if (!::testing::GTEST_FLAG(list_tests) && !connectToDisplay()) {
        std::fprintf(stderr, "Cannot connect to the X server; run the tests under xvfb-run.\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
