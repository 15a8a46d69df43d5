#pragma once

#include "ui/UserInterface.h"
#include "ui/WindowOpener.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Window.H>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Stands in for the controller: every operation notes its name and argument,
// so a test can see which one a widget reached. The two operations with a
// body of their own still run it. It is its own opener of windows, noting
// each window asked for.
class RecordingInterface : public UserInterface, public WindowOpener {
public:
    std::vector<std::string> calls;

    RecordingInterface()
    {
        opener = this;
        for (Fl_Text_Buffer** buffer : {&setforlifeBuffer, &ozBuffer, &strikeBuffer, &licenseBuffer, &powerballBuffer,
                                        &tattsBuffer, &resultsBuffer})
            *buffer = new Fl_Text_Buffer(0, 1024);
    }

    ~RecordingInterface()
    {
        destroyWindows();
        for (Fl_Text_Buffer* buffer : {setforlifeBuffer, ozBuffer, strikeBuffer, licenseBuffer, powerballBuffer,
                                       tattsBuffer, resultsBuffer})
            delete buffer;
    }

    int openGames() override { return note("openGames"), 0; }
    int saveGames() override { return note("saveGames"), 0; }
    void clearLotteryResults() override { note("clearLotteryResults"); }
    void checkNumbers() override { note("checkNumbers"); }
    int generateNumbers() override { return note("generateNumbers"), 0; }
    void clearNumbers() override { note("clearNumbers"); }
    void updateNumberOfGames() override { note("updateNumberOfGames"); }
    void enterTattslottoForm() override { note("enterTattslottoForm"); }
    void enterOzLottoForm() override { note("enterOzLottoForm"); }
    void enterPowerballForm() override { note("enterPowerballForm"); }
    void enterLottoStrikeForm() override { note("enterLottoStrikeForm"); }
    void enterSetForLifeForm() override { note("enterSetForLifeForm"); }
    void saveResults() override { note("saveResults"); }
    void showNumberPad() override
    {
        note("showNumberPad");
        UserInterface::showNumberPad();
    }
    void enterPadNumbers() override { note("enterPadNumbers"); }
    void clearNumberPad() override { note("clearNumberPad"); }
    void loadHelp() override
    {
        // Only meaningful once the viewer it fills exists.
        note(helpView ? "loadHelp" : "loadHelp before helpView");
    }
    void showLicense() override
    {
        note("showLicense");
        UserInterface::showLicense();
    }
    void toggleEnsurePowerball() override { note("toggleEnsurePowerball"); }
    void showNumberForm(int game) override { note("showNumberForm(" + std::to_string(game) + ")"); }
    void togglePadNumber(unsigned number) override { note("togglePadNumber(" + std::to_string(number) + ")"); }
    void useDrawResults(int resultIndex) override { note("useDrawResults(" + std::to_string(resultIndex) + ")"); }
    void showResultsManager() override { note("showResultsManager"); }
    void showTickets() override { note("showTickets"); }
    void showMyTickets() override { note("showMyTickets"); }
    void showStatistics(int resultIndex) override { note("showStatistics(" + std::to_string(resultIndex) + ")"); }
    void showKeepWindow(const TicketFormat&, const std::string&, const ResultsGame*) override
    {
        note("showKeepWindow");
    }

private:
    void note(const std::string& call) { calls.push_back(call); }
};

// Builds the real windows once per test; none is shown until a test shows it.
class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui.makeWindows();
        ui.calls.clear();
    }

    RecordingInterface ui;
};

// The first widget below root (depth first, in child order) with this label.
inline Fl_Widget* findByLabel(Fl_Group* root, const std::string& label)
{
    for (int i = 0; i < root->children(); ++i) {
        Fl_Widget* child = root->child(i);
        if (child->label() && label == child->label())
            return child;
        if (Fl_Group* group = child->as_group())
            if (Fl_Widget* found = findByLabel(group, label))
                return found;
    }
    return nullptr;
}

// The labels of root's direct children that have one, in child order.
inline std::vector<std::string> childLabels(Fl_Group* root)
{
    std::vector<std::string> labels;
    for (int i = 0; i < root->children(); ++i)
        if (root->child(i)->label())
            labels.push_back(root->child(i)->label());
    return labels;
}
