// Every window another window opens, opened as the player opens it: an item
// of the main window's Options menu picked, a button of the Results Manager
// or of Tickets clicked. Each shows its window on the real controller.

#include "tests/app/ControllerFixture.h"
#include "tests/ui/Clicks.h"

#include "app/DrawHistoryManager.h"
#include "app/MyTicketsController.h"
#include "app/StatisticsController.h"
#include "app/TicketsController.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Text_Buffer.H>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int setForLife = 3;  // a result index

class OpeningWindowsTest : public ControllerTest {
protected:
    // Picks an item of the main window's Options menu, as a release on it does.
    void pickOption(const char* label)
    {
        Fl_Menu_Button* options = nullptr;
        for (int i = 0; i < pellora->mainWindow->children(); ++i)
            if (auto* menu = dynamic_cast<Fl_Menu_Button*>(pellora->mainWindow->child(i)))
                if (menu->label() && std::string(menu->label()) == "Options")
                    options = menu;
        ASSERT_NE(options, nullptr);
        const Fl_Menu_Item* item = options->find_item(label);
        ASSERT_NE(item, nullptr) << label;
        options->picked(item);
        Fl::check();
    }

    // The windows a case may open, by name.
    std::vector<std::pair<std::string, Fl_Window*>> windows()
    {
        return {
            {"Results Manager", pellora->resultsManager()->m_window},
            {"Tickets", pellora->ticketsWindow()->ticketsWindow},
            {"My Tickets", pellora->myTicketsWindow()->myTicketsWindow},
            {"Keep", pellora->myTicketsWindow()->keepWindow},
            {"Statistics", pellora->statisticsWindow()->window()},
        };
    }
    std::vector<std::string> shownWindows()
    {
        std::vector<std::string> shown;
        for (const auto& [name, window] : windows())
            if (window->shown())
                shown.push_back(name);
        return shown;
    }
};

}  // namespace

TEST_F(OpeningWindowsTest, EachItemAndButtonThatOpensAWindowShowsIt)
{
    const struct {
        const char* name;
        std::function<void()> open;
        std::vector<std::string> shown;
    } cases[] = {
        {"Options Result Manager", [&] { pickOption("Result Manager"); }, {"Results Manager"}},
        {"Options Tickets", [&] { pickOption("Tickets"); }, {"Tickets"}},
        {"Options My Tickets", [&] { pickOption("My Tickets"); }, {"My Tickets"}},
        {"Options Keep These Games as My Ticket...",
         [&] {
             pellora->numberOfGames->value(2);
             pellora->generateNumbers();
             pickOption("Keep These Games as My Ticket...");
         },
         {"Keep"}},
        {"Results Manager Tickets",
         [&] {
             pickOption("Result Manager");
             click(pellora->resultsManager()->ticketsButton());
         },
         {"Results Manager", "Tickets"}},
        {"Results Manager Statistics",
         [&] {
             pickOption("Result Manager");
             pellora->resultsManager()->viewResults(setForLife);
             click(pellora->resultsManager()->statisticsButton());
         },
         {"Results Manager", "Statistics"}},
        {"Tickets Keep as My Ticket...",
         [&] {
             pickOption("Tickets");
             pellora->ticketsWindow()->ticketsBuffer->text("1 2 3 4 5 6\n");
             click(pellora->ticketsWindow()->keepButton);
         },
         {"Tickets", "Keep"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownWindows(), std::vector<std::string>{});
        c.open();
        EXPECT_EQ(shownWindows(), c.shown);
        EXPECT_TRUE(errorsShown().empty()) << errorsShown().front();
        for (const auto& named : windows())
            named.second->hide();
        Fl::check();
    }
    // The statistics opened on the lottery the Results Manager showed.
    EXPECT_EQ(pellora->statisticsWindow()->gameChoice()->value(), setForLife);
}
