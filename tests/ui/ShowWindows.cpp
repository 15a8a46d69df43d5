// Shows the windows named on the command line (main, tab0..tab4, results,
// divisions0..divisions4, help, pad, license, form, about) so that scripts/ui-screenshots.sh can photograph
// them. Prints "ready" once they are drawn and runs until it is killed.
#include "ui/UserInterface.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

class ShowcaseInterface : public UserInterface {
public:
    ShowcaseInterface()
    {
        for (Fl_Text_Buffer** buffer : {&setforlifeBuffer, &ozBuffer, &strikeBuffer, &licenseBuffer, &powerballBuffer,
                                        &tattsBuffer, &resultsBuffer})
            *buffer = new Fl_Text_Buffer(0, 1024);
        // The loop above set every buffer through its address, which the
        // analyzer does not follow.
        tattsBuffer->text(" 1:  3  9 14 22 31 40\n 2:  5 11 17 26 33 44\n");  // NOLINT(clang-analyzer-core.CallAndMessage)
        resultsBuffer->text("Game 2 : Division 4\nTotal : $0.00\n");
        licenseBuffer->text("Pellora licence text\n");
    }
    int openGames() override { return 0; }
    int saveGames() override { return 0; }
    void clearLotteryResults() override {}
    void checkNumbers() override {}
    int generateNumbers() override { return 0; }
    void clearNumbers() override {}
    void updateNumberOfGames() override {}
    void enterTattslottoForm() override {}
    void enterOzLottoForm() override {}
    void enterPowerballForm() override {}
    void enterLottoStrikeForm() override {}
    void enterSetForLifeForm() override {}
    void saveResults() override {}
    void enterPadNumbers() override {}
    void clearNumberPad() override {}
    void loadHelp() override {}
    void toggleEnsurePowerball() override {}
    void showNumberForm(int) override {}
    void togglePadNumber(unsigned) override {}
    void useDrawResults(int) override {}
};

void announceReady(void*)
{
    Fl::flush();
    std::printf("ready\n");
    std::fflush(stdout);
}

// Runs inside the box's own event loop, once the box is up and drawn.
void announceWhenBoxIsUp(void*)
{
    Fl::add_timeout(0.3, announceReady);
}

}  // namespace

int main(int argc, char** argv)
{
    ShowcaseInterface ui;
    ui.makeWindows();
    ui.numberOfGames->value(2);
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "main") {
            ui.mainWindow->position(0, 0);
            ui.mainWindow->show();
        } else if (name.rfind("tab", 0) == 0) {  // tab0 .. tab4
            Fl_Group* tabs[] = {ui.tattsTab, ui.ozTab, ui.powerballTab, ui.strikeTab, ui.setforlifeTab};
            ui.gameTabs->value(tabs[std::stoi(name.substr(3)) % 5]);
            ui.mainWindow->position(0, 0);
            ui.mainWindow->show();
        } else if (name == "results") {
            ui.resultsWindow->position(680, 0);
            ui.resultsWindow->show();
        } else if (name.rfind("divisions", 0) == 0) {  // divisions0 .. divisions4
            ui.showDivisions(std::stoi(name.substr(9)));
        } else if (name == "help") {
            ui.helpWindow->show();
        } else if (name == "pad") {
            ui.numberPadWindow->position(680, 410);
            ui.padButtons[4]->value(1);
            ui.numberPadWindow->show();
        } else if (name == "license") {
            ui.licenseWindow->show();
        } else if (name == "about") {
            Fl::add_timeout(0.0, announceWhenBoxIsUp);
            ui.showAbout();
            return 0;
        } else if (name == "form") {
            ui.tattsFormWindow->position(0, 0);
            ui.tattsFormWindow->show();
        }
    }
    for (int turn = 0; turn < 20; ++turn)
        Fl::wait(0.05);
    announceReady(nullptr);
    return Fl::run();
}
