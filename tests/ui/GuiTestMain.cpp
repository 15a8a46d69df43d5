// main() for test programs that open windows. The X server under xvfb-run
// resets itself whenever its last client disconnects, and a test process
// that connects during that moment is refused; when every test runs in a
// process of its own that happens now and then. So the connection is opened
// here, retried for a short while, and handed to the toolkit before any
// test runs.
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
    constexpr int kAttempts = 250;
    constexpr auto kPause = std::chrono::milliseconds(20);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr)) {
            fl_open_display(display);
            return true;
        }
        std::this_thread::sleep_for(kPause);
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
    // File choosers are the toolkit's own, whose windows a test can find
    // and answer, even where the desktop's chooser is installed.
    Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
    return RUN_ALL_TESTS();
}
