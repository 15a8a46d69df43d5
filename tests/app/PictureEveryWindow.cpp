// Pictures every window of the program, at its first size, on the real
// controller: the main window on each tab and each game a tab plays, every
// secondary window and the windows of the other controllers, and the About
// box. Run by scripts/window-pictures.sh, which compares two sets of them;
// not a test.
//
// Usage (in an X server): app_picture_every_window OUT_FOLDER [high-contrast]
// Writes OUT_FOLDER/NAME.png, one per window, with ImageMagick's import.
#include "app/DrawHistoryManager.h"
#include "app/MyTicketsController.h"
#include "app/Pellora.h"
#include "app/StatisticsController.h"
#include "app/TicketsController.h"
#include "app/WheelController.h"
#include "games/Catalogue.h"
#include "history/DrawHistory.h"
#include "ui/Dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string g_out;

// Lets the toolkit and the X server finish every drawing.
void settle()
{
    for (int turn = 0; turn < 10; ++turn) {
        Fl::wait(0.02);
        Fl::flush();
        XSync(fl_display, False);
    }
}

void hideEveryWindow()
{
    while (Fl_Window* window = Fl::first_window())
        window->hide();
    settle();
}

void picture(const std::string& name)
{
    settle();
    const std::string command = "import -window root '" + g_out + "/" + name + ".png'";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "could not picture %s\n", name.c_str());
}

// Shows `window` alone in the corner and pictures it.
void pictureAlone(const std::string& name, Fl_Window* window)
{
    hideEveryWindow();
    window->position(0, 0);
    window->show();
    window->position(0, 0);
    picture(name);
}

void writeGames(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The About box, which runs its own event loop: pictured from inside it.
void pictureAboutBox(void*)
{
    Fl_Window* box = Fl::first_window();
    if (box)
        box->position(0, 0);
    picture("about");
    if (box)
        box->hide();
}

void startAboutPicture(void*)
{
    Fl::add_timeout(0.3, pictureAboutBox);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_FOLDER [high-contrast]\n", argv[0]);
        return 2;
    }
    g_out = fs::absolute(argv[1]).string();
    fs::create_directories(g_out);
    const bool highContrast = argc > 2 && std::string(argv[2]) == "high-contrast";
    const fs::path source = PELLORA_SOURCE_DIR;

    // A working area of its own: the program's files, results across the
    // rule changes, a day to judge their age by, and settings of its own.
    char pattern[] = "/tmp/pellora-pictures-XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    fs::copy_file(source / "LICENSE", folder / "LICENSE");
    fs::copy_file(source / "resources" / "help.html", folder / "help.html");
    std::ofstream(folder / "lottourls").flush();
    const fs::path data = folder / "data";
    fs::create_directories(data);
    for (const auto& file : fs::directory_iterator(source / "tests" / "history" / "data" / "eras"))
        if (file.path().extension() == ".csv")
            fs::copy_file(file.path(), data / file.path().filename());
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("PELLORA_TODAY", "20240601", 1);
    if (chdir(folder.c_str()) != 0)
        return 1;

    const std::string dataFolder = data.string() + "/";
    auto pellora = std::make_unique<Pellora>(new DrawHistory(dataFolder, (folder / "lottourls").string()), dataFolder);
    pellora->openWindows();
    if (highContrast)
        pellora->chooseHighContrast(true);
    // Pointer out of the way of every tooltip.
    XWarpPointer(fl_display, None, RootWindow(fl_display, fl_screen), 0, 0, 0, 0, 1279, 1023);
    Pellora& p = *pellora;

    // The main window on each tab, in each game the tab plays, and each
    // tab's form and the pad for that game.
    const GameType tabs[] = {TATTS, OZLOTTO, POWERBALL, LOTTOSTRIKE, SETFORLIFE};
    for (GameType tab : tabs) {
        const std::vector<const TicketFormat*> formats = formatsOfTabGame(tab);
        for (std::size_t i = 0; i < formats.size(); ++i) {
            const std::string name = "tab" + std::to_string(tab) + "-" + formats[i]->commandName;
            p.setTabFormat(tab, *formats[i]);
            p.selectGameTab(tab);
            pictureAlone("main-" + name, p.mainWindow);
            hideEveryWindow();
            p.showNumberForm(tab);
            Fl_Window* form = Fl::first_window();
            if (form)
                pictureAlone("form-" + name, form);
            if (tab != POWERBALL) {
                hideEveryWindow();
                p.showNumberPad();
                pictureAlone("pad-" + name, p.numberPadWindow);
            }
        }
        p.setTabFormat(tab, *formats.front());
    }

    // A tab holding games and the report of their check.
    const std::string games = (folder / "games.tatts").string();
    writeGames(games, "TATTS_GAME\n3\n5\t8\t12\t14\t16\t38\n1\t2\t3\t4\t5\t6\n3\t8\t12\t20\t30\t40\n");
    p.openGamesFile(games);
    const int draw[] = {5, 8, 12, 14, 16, 38};
    for (int i = 0; i < 6; ++i)
        p.tattsDraw[i]->value(draw[i]);
    p.tattsSupp[0]->value(3);
    p.tattsSupp[1]->value(17);
    pictureAlone("main-with-games", p.mainWindow);
    hideEveryWindow();
    p.checkNumbers();
    pictureAlone("results", p.resultsWindow);

    // The secondary windows of the main window.
    const std::pair<const char*, Fl_Window*> secondary[] = {
        {"divisions-tatts", p.tattsDivisionsWindow},
        {"divisions-ozlotto", p.ozDivisionsWindow},
        {"divisions-powerball", p.powerballDivisionsWindow},
        {"divisions-strike", p.strikeDivisionsWindow},
        {"divisions-setforlife", p.setforlifeDivisionsWindow},
        {"help", p.helpWindow},
        {"license", p.licenseWindow},
    };
    for (const auto& [name, window] : secondary)
        pictureAlone(name, window);
    for (std::size_t sheet = 0; sheet < std::size(p.todaysDivisionsWindow); ++sheet) {
        hideEveryWindow();
        p.showDivisions(UserInterface::todaysSheetShown + static_cast<int>(sheet));
        if (Fl_Window* window = Fl::first_window())
            pictureAlone("divisions-today-" + std::to_string(sheet), window);
    }
    hideEveryWindow();
    p.showLicense();
    pictureAlone("license-shown", p.licenseWindow);

    // The windows of the other controllers.
    DrawHistoryManager& manager = *p.resultsManager();
    for (int game = 0; game < resultsGameCount; ++game) {
        manager.viewResults(game);
        pictureAlone("results-manager-" + std::to_string(game), manager.m_window);
    }
    pictureAlone("update-results", manager.updateWindow());
    TicketsController& tickets = *p.ticketsWindow();
    pictureAlone("tickets", tickets.ticketsWindow);
    pictureAlone("tickets-entry", tickets.entryWindow);
    pictureAlone("wheel", tickets.wheelWindow().wheelWindow);
    MyTicketsController& myTickets = *p.myTicketsWindow();
    pictureAlone("my-tickets", myTickets.myTicketsWindow);
    hideEveryWindow();
    p.selectGameTab(TATTS);
    p.keepGamesAsTicket();
    pictureAlone("keep", myTickets.keepWindow);
    StatisticsController& statistics = *p.statisticsWindow();
    statistics.chooseGame(0);
    pictureAlone("statistics", statistics.window());

    hideEveryWindow();
    Fl::add_timeout(0.0, startAboutPicture);
    p.showAbout();

    pellora.reset();
    fs::remove_all(folder);
    return 0;
}
