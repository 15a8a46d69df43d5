// Saving the Results window's report, the help page and the licence text,
// through the real windows with real files.
#include "tests/app/ControllerFixture.h"
#include "tests/app/EntryDriver.h"

#include "games/TattslottoGame.h"

#include <FL/Fl_Help_View.H>

#include <cstring>

namespace {

// Each test fills a text buffer or a file, sets off the action through a button press or a direct
// loadHelp call, and compares what comes out the other side. File choosers take their answers from
// dialogs.files, so a path has to be queued before the press that opens the chooser. Every box
// that opens is recorded in dialogs.shown, which the tests read afterwards to tell a silent
// success from a reported failure. Folder listings then show that no stray files were left behind.
class ResultsTextTest : public ControllerTest {
protected:
    void saveReportAs(const std::string& path)
    {
        dialogs.files.push_back(path);
        press(pellora->resultsWindow, "Save");
    }

    std::vector<std::string> plainMessages() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == "message" && shown.title.empty())
                texts.push_back(shown.text);
        return texts;
    }

    std::string licenseText()
    {
        // Fl_Text_Buffer::text() hands back a malloc'd copy that the caller owns, so it is copied
        // into a string before being released with free().
        char* text = pellora->licenseBuffer->text();
        std::string copy(text);
        free(text);
        return copy;
    }
};

std::string checkReport()
{
    tattslottoGame games;
    // Against the draw 1 to 6 with supplementaries 7 and 8, the first game matches all six
    // numbers, the second matches five plus supplementary 7, and the third matches none.
    games.addGame({1, 2, 3, 4, 5, 6});
    games.addGame({1, 2, 3, 4, 5, 7});
    games.addGame({10, 11, 12, 13, 14, 15});
    games.setDrawNumbers({1, 2, 3, 4, 5, 6});
    games.setSupplementaries(7, 8);
    games.setPrizes({100000000, 500000, 300000, 5000, 1500, 1000});
    return games.check();
}

TEST_F(ResultsTextTest, TheSavedFileHoldsExactlyTheReportShown)
{
    std::string large;
    // Stops at the first line that reaches 393233 bytes. The running number makes each line
    // different, so a lost or repeated block would show in the comparison.
    for (int line = 0; large.size() < 3 * 131072 + 17; ++line)
        large += "Game " + std::to_string(line) + "\tDivision 4 \xE2\x80\x94 $50.00\n";
    const struct {
        const char* name;
        std::string report;
    } cases[] = {
        {"a check report", checkReport()},
        {"a report larger than several read blocks", large},
        {"an empty report", ""},
    };
    // Guards the first case: a report without any division would make the comparison below prove
    // little.
    ASSERT_NE(cases[0].report.find("Division"), std::string::npos);
    const std::string path = folder.path() + "report.txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pellora->resultsBuffer->text(c.report.c_str());
        // An earlier report there is replaced without a question.
        saveReportAs(path);
        // The empty report is saved over the large one, so this also fails if old bytes survive
        // past the new end.
        EXPECT_EQ(readFile(path), c.report);
    }
    // Three saves give three boxes, all choosers: no overwrite question and no message came
    // between.
    EXPECT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].kind, "file");
    EXPECT_EQ(dialogs.shown[0].title, "Save Results");
    EXPECT_EQ(dialogs.shown[0].text, "");
    EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{"data", "lottourls", "report.txt"}));
}

TEST_F(ResultsTextTest, AReportThatCannotBeWrittenSaysSoAndKeepsTheOldFile)
{
    pellora->resultsBuffer->text(checkReport().c_str());
    writeFile(folder.path() + "plainfile", "x");
    // A name as long as a name may be leaves no room beside it for the
    // replacement to be written first, so the save fails with the old file
    // in place: the case of a full disk, which a test cannot arrange.
    const std::string longName = folder.path() + std::string(250, 'r');
    // At 250 bytes the name fits the usual 255-byte limit, so this direct write works, while a
    // longer sibling name would not fit.
    writeFile(longName, "the report of last week");
    // A file the player made read-only, and a pipe: neither is replaced.
    const std::string readOnly = folder.path() + "kept.txt";
    writeFile(readOnly, "kept");
    chmod(readOnly.c_str(), 0444);
    const std::string pipe = folder.path() + "pipe";
    // Without the pipe, the save would simply create a regular file there and succeed.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string cases[] = {
        folder.path() + "plainfile/report.txt",
        folder.path() + "missing/report.txt",
        longName,
        readOnly,
        pipe,
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        dialogs.shown.clear();
        saveReportAs(path);
        EXPECT_EQ(plainMessages(), std::vector<std::string>{"Could not write file"});
        EXPECT_TRUE(errorsShown().empty());
    }
    EXPECT_EQ(readFile(longName), "the report of last week");
    EXPECT_EQ(readFile(folder.path() + "plainfile"), "x");
    EXPECT_EQ(readFile(readOnly), "kept");
    // The pipe is checked by its name only, since reading it with no writer would block.
    EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{"data", "kept.txt", "lottourls", "pipe",
                                                                      "plainfile", std::string(250, 'r')}));
}

TEST_F(ResultsTextTest, CancellingTheChooserWritesNothing)
{
    pellora->resultsBuffer->text("report");
    // Nothing is queued in dialogs.files, which stands for a cancelled chooser.
    press(pellora->resultsWindow, "Save");
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{"data", "lottourls"}));
}

TEST_F(ResultsTextTest, TheHelpPageComesFromTheWorkingFolderWhenItIsThere)
{
    WorkingFolder here(folder.path());
    ASSERT_TRUE(here.changed());

    pellora->loadHelp();
    EXPECT_EQ(pellora->helpView->value(), nullptr);

    writeFile(folder.path() + "help.html",
              "<html><body><h1>Pellora manual</h1><p>Checking your games.</p></body></html>");
    pellora->loadHelp();
    // Must stop here on null, because strstr below would dereference it.
    ASSERT_NE(pellora->helpView->value(), nullptr);
    EXPECT_NE(std::strstr(pellora->helpView->value(), "Checking your games."), nullptr);
}

TEST_F(ResultsTextTest, TheLicenceIsReadAfreshOnEveryPress)
{
    WorkingFolder here(folder.path());
    ASSERT_TRUE(here.changed());
    const std::string license = folder.path() + "LICENSE";

    press(pellora->mainWindow, "License");
    EXPECT_TRUE(isShown(pellora->licenseWindow));
    EXPECT_EQ(licenseText(), "");

    std::string longText;
    while (longText.size() < 200000)
        longText += "Permission is hereby granted, free of charge.\n";
    // The short text comes after the long one, so leftovers of the earlier licence would be
    // noticed.
    const std::string texts[] = {"MIT License\n\nFirst words.\n", longText, "Edited while running.\n"};
    for (const std::string& text : texts) {
        writeFile(license, text);
        press(pellora->mainWindow, "License");
        EXPECT_EQ(licenseText(), text);
    }

    // Without the file the window shows what it held before.
    std::remove(license.c_str());
    // Hidden first, so that finding it shown again proves the press reopened it.
    pellora->licenseWindow->hide();
    press(pellora->mainWindow, "License");
    EXPECT_TRUE(isShown(pellora->licenseWindow));
    EXPECT_EQ(licenseText(), texts[2]);
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
