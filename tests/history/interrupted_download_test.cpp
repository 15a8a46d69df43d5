// A program killed in the middle of a download leaves the stored results file
// whole, and what the killed download left behind does not stop the next.

#include "history/Download.h"

#include "tests/support/TempFolder.h"
#include "tests/history/TestHttpServer.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const ResultsGame& ozLotto()
{
    return *resultsGameNamed("ozlotto");
}

using Behaviour = TestHttpServer::Behaviour;

const std::string storedResults =
    "Draw Number, Draw Date (yyyymmdd), Winning Number 1, 2, 3, 4, 5, 6, 7, Supplementary 1, 2, Division 1\n"
    "\"1221\",\"20170711\",\"30\",\"40\",\"37\",\"39\",\"36\",\"4\",\"22\",\"35\",\"14\",\"$0.00\"\n";

const std::string newResults = storedResults +
    "\"1222\",\"20170718\",\"2\",\"45\",\"29\",\"7\",\"23\",\"19\",\"21\",\"37\",\"43\",\"$16,666,666.67\"\n";

int progressPipe = -1;

// Tells the parent, once, that body bytes have arrived.
int signalFirstBytes(void*, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t)
{
    if (downloaded > 0 && progressPipe >= 0) {
        const char byte = 1;
        (void)!write(progressPipe, &byte, 1);
        close(progressPipe);
        progressPipe = -1;
    }
    return 0;
}

}  // namespace

// The child is started before the test server, whose thread could otherwise
// hold a lock of the memory allocator at the moment of the fork and leave the
// child waiting on it for ever; it learns the server's address through a pipe.
TEST(InterruptedDownload, AKilledDownloadKeepsTheStoredFileAndTheNextOneSucceeds)
{
    TempFolder folder;
    const std::string stored = folder.path() + "OzLotto.csv";
    writeFile(stored, storedResults);

    int addressPipe[2];
    int bytesPipe[2];
    ASSERT_EQ(pipe(addressPipe), 0);
    ASSERT_EQ(pipe(bytesPipe), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(addressPipe[1]);
        close(bytesPipe[0]);
        char address[256] = {};
        if (read(addressPipe[0], address, sizeof address - 1) <= 0)
            _exit(2);
        progressPipe = bytesPipe[1];
        // Long enough that only the kill can end this download.
        downloadFile(ozLotto(), address, stored, signalFirstBytes, nullptr, [](const PelloraException&) {},
                     {20, 1, 600});
        _exit(0);
    }
    close(addressPipe[0]);
    close(bytesPipe[1]);

    TestHttpServer server;
    // Half of the new file arrives, then the server goes quiet.
    server.setReply({Behaviour::StallMidBody, 200, newResults.substr(0, newResults.size() / 2), ""});
    const std::string address = server.url();
    ASSERT_EQ(write(addressPipe[1], address.data(), address.size()), static_cast<ssize_t>(address.size()));
    close(addressPipe[1]);
    // A generous bound, only so that a broken download cannot hang the suite.
    pollfd firstBytes{bytesPipe[0], POLLIN, 0};
    char byte = 0;
    const ssize_t got = poll(&firstBytes, 1, 60000) == 1 ? read(bytesPipe[0], &byte, 1) : -1;
    close(bytesPipe[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the download ended before any bytes arrived";
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(readFile(stored), storedResults);
    // The killed download's own temporary file, named after its process.
    const std::vector<std::string> left = folderEntries(folder.path());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1], "OzLotto.csv." + std::to_string(child) + "-" + left[1].substr(left[1].find('-') + 1));
    EXPECT_EQ(left[1].substr(left[1].size() - 4), ".new");

    // The next download removes the leftover of the ended process and
    // replaces the file.
    server.setReply({Behaviour::Answer, 200, newResults, ""});
    std::vector<std::string> reports;
    EXPECT_EQ(downloadFile(ozLotto(), server.url(), stored, nullptr, nullptr,
                           [&reports](const PelloraException& error) { reports.push_back(error.detail()); }),
              0);
    EXPECT_TRUE(reports.empty()) << reports[0];
    EXPECT_EQ(readFile(stored), newResults);
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"OzLotto.csv"});
}
