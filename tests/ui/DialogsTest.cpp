// The dialog seam, with and without a responder, and the error box.
#include "tests/ui/ScriptedDialogs.h"

#include "base/PelloraException.h"
#include "app/ShowError.h"
#include "tests/support/TempFolder.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_File_Browser.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Window.H>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

TEST(ShowError, ShowsTitleMessageEmptyLineAndDetailAsTheyAre)
{
    struct Case {
        const char* message;
        const char* detail;
        const char* expected;
    };
    const Case cases[] = {
        {"No games to check.", " ", "Error : No games to check.\n\n "},
        {"Incorrect number of numbers selected.", "", "Error : Incorrect number of numbers selected.\n\n"},
        // Texts that come from outside (file names) are never read as a format.
        {"Could not open 100%s.tatts", "%n%d%%", "Error : Could not open 100%s.tatts\n\n%n%d%%"},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        showError(PelloraException(c.message, c.detail));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, "message");
        EXPECT_EQ(dialogs.shown[0].title, "Error encountered.");
        EXPECT_EQ(dialogs.shown[0].text, c.expected);
    }
}

TEST(ScriptedDialogs, AnswersInTurnAndRestoresThePreviousResponder)
{
    ScriptedDialogs outer;
    {
        ScriptedDialogs inner;
        inner.choices = {2};
        inner.files = {std::string("/tmp/games.tatts")};
        EXPECT_EQ(askChoice("Do you want to overwrite this file?", "CANCEL", "No", "Yes"), 2);
        EXPECT_EQ(askChoice("Again?", "CANCEL", "No", "Yes"), 0);  // nothing queued: closed
        EXPECT_EQ(chooseFile("Load Tatts file", "*.tatts", "", FileUse::open),
                  std::optional<std::string>("/tmp/games.tatts"));
        EXPECT_EQ(chooseFile("Save Results", "", ""), std::nullopt);
        ASSERT_EQ(inner.shown.size(), 4u);
        EXPECT_EQ(inner.shown[0].title, "Do you want to overwrite this file?");
        EXPECT_EQ(inner.shown[0].buttons, (std::vector<std::string>{"CANCEL", "No", "Yes"}));
        EXPECT_EQ(inner.shown[2].title, "Load Tatts file");
        EXPECT_EQ(inner.shown[2].text, "*.tatts");
        EXPECT_EQ(inner.shown[2].use, FileUse::open);
        // The next chooser opens where the last chosen file was; a cancel
        // changes nothing.
        EXPECT_EQ(inner.shown[3].folder, "/tmp/");
        EXPECT_EQ(inner.shown[3].use, FileUse::save);
        EXPECT_EQ(fileChooserFolder(), "/tmp/");
    }
    showMessage("Could not write file");
    ASSERT_EQ(outer.shown.size(), 1u);
    EXPECT_EQ(outer.shown[0].text, "Could not write file");
    EXPECT_EQ(outer.shown[0].title, "");
}

// Without a responder the seam shows the toolkit's own boxes. A timeout
// that fires inside the box's event loop looks at the box the player would
// see and answers it.
class ToolkitDialogs : public ::testing::Test {
protected:
    static void answerLater(std::function<void(Fl_Window*)> answer)
    {
        pending() = std::move(answer);
        Fl::add_timeout(0.0, &ToolkitDialogs::fire);
    }

    static std::function<void(Fl_Window*)>& pending()
    {
        static std::function<void(Fl_Window*)> answer;
        return answer;
    }

    static void fire(void*)
    {
        Fl_Window* box = Fl::first_window();
        if (!box) {  // not up yet: look again on the next turn of the loop
            Fl::add_timeout(0.0, &ToolkitDialogs::fire);
            return;
        }
        pending()(box);
    }

    // The first widget of that type below `group` (and with that label,
    // when one is given), depth first.
    template <typename Widget>
    static Widget* find(Fl_Group* group, const char* label = nullptr)
    {
        for (int i = 0; i < group->children(); ++i) {
            Fl_Widget* child = group->child(i);
            if (!child)
                continue;
            auto* found = dynamic_cast<Widget*>(child);
            if (found && (!label || (child->label() && std::string(label) == child->label())))
                return found;
            if (Fl_Group* inner = child->as_group())
                if (Widget* deeper = find<Widget>(inner, label))
                    return deeper;
        }
        return nullptr;
    }

    static std::vector<std::string> listed(Fl_File_Browser* browser)
    {
        std::vector<std::string> names;
        for (int line = 1; line <= browser->size(); ++line)
            names.push_back(browser->text(line));
        return names;
    }

    static Fl_Widget* childLabelled(Fl_Window* window, const std::string& label)
    {
        for (int i = 0; i < window->children(); ++i)
            if (window->child(i)->label() && label == window->child(i)->label() && window->child(i)->visible())
                return window->child(i);
        return nullptr;
    }
};

TEST_F(ToolkitDialogs, MessageBoxShowsTitleAndTextLiterally)
{
    std::string seenTitle;
    bool textShown = false;
    bool closeButton = false;
    answerLater([&](Fl_Window* box) {
        seenTitle = box->label() ? box->label() : "";
        textShown = childLabelled(box, "Error : 100% sure\n\n%s") != nullptr;
        Fl_Widget* close = childLabelled(box, "Close");
        closeButton = close != nullptr;
        if (close)
            close->do_callback();
        else
            box->hide();
    });
    showError(PelloraException("100% sure", "%s"));
    EXPECT_EQ(seenTitle, "Error encountered.");
    EXPECT_TRUE(textShown);
    EXPECT_TRUE(closeButton);
}

// A detail with a long address and a long path: the box the player sees
// stays narrower than the smallest screen, the text wraps at blanks and
// after slashes, and not a character is lost.
TEST_F(ToolkitDialogs, ALongDetailWrapsAndTheBoxFitsTheScreen)
{
    const std::string path = "/home/player/" + std::string(120, 'd') + "/Saturday Lotto results/TattsLotto.csv";
    const std::string detail = "The answer from https://results.example/" + std::string(80, 'q') +
                               "/latestresults cannot be used: " + path + " could not be written.";
    int boxWidth = 0;
    answerLater([&](Fl_Window* box) {
        boxWidth = box->w();
        box->hide();
    });
    showError(PelloraException("Could not save file", detail));
    EXPECT_GT(boxWidth, 0);
    EXPECT_LE(boxWidth, 800);

    const struct {
        std::string text;
        std::string wrapped;
    } cases[] = {
        {"short\n\nkept", "short\n\nkept"},
        {"aaaa bbbb cccc", "aaaa\nbbbb\ncccc"},
        {"/one/two/three", "/one/\ntwo/\nthree"},
        {"abcdefghij", "abcde\nfghij"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapForMessageBox(c.text, 5), c.wrapped) << c.text;
    const std::string wrapped = wrapForMessageBox("Error : Could not save file\n\n" + detail);
    std::size_t start = 0;
    while (start < wrapped.size()) {
        const std::size_t end = std::min(wrapped.find('\n', start), wrapped.size());
        EXPECT_LE(end - start, messageColumns);
        start = end + 1;
    }
    std::string joined;
    for (char c : wrapped)
        if (c != '\n' && c != ' ')
            joined += c;
    std::string original;
    for (char c : "Error : Could not save file\n\n" + detail)
        if (c != '\n' && c != ' ')
            original += c;
    EXPECT_EQ(joined, original);
}

TEST_F(ToolkitDialogs, QuestionBoxReturnsTheIndexOfThePressedButton)
{
    struct Case {
        const char* press;
        int expected;
    };
    for (const Case& c : {Case{"Yes", 2}, Case{"No", 1}, Case{"CANCEL", 0}}) {
        bool questionShown = false;
        answerLater([&](Fl_Window* box) {
            questionShown = childLabelled(box, "Overwrite 50%?") != nullptr;
            Fl_Widget* button = childLabelled(box, c.press);
            if (button)
                button->do_callback();
            else
                box->hide();
        });
        EXPECT_EQ(askChoice("Overwrite 50%?", "CANCEL", "No", "Yes"), c.expected) << c.press;
        EXPECT_TRUE(questionShown);
    }
}

TEST_F(ToolkitDialogs, ClosedFileChooserMeansCancelled)
{
    std::string seenTitle;
    answerLater([&](Fl_Window* chooser) {
        seenTitle = chooser->label() ? chooser->label() : "";
        chooser->do_callback();  // what the title bar's close box does
    });
    EXPECT_EQ(chooseFile("Load Tatts file", "*.tatts", ""), std::nullopt);
    EXPECT_EQ(seenTitle, "Load Tatts file");
}

// The toolkit's own chooser, as the player sees it: it opens in the folder
// asked for, shows the pattern's files first with every file one choice
// away, and returns the name typed in it.
TEST_F(ToolkitDialogs, ChooserOpensInTheFolderAndFiltersOnThePattern)
{
    TempFolder folder;
    writeFile(folder.path() + "week.tatts", "TATTS_GAME\n0\n");
    writeFile(folder.path() + "notes.txt", "");
    rememberFileChooserFolder(folder.path());

    std::string shownFolder;
    std::vector<std::string> filtered, unfiltered, filters;
    answerLater([&](Fl_Window* chooser) {
        auto* name = find<Fl_File_Input>(chooser);
        auto* browser = find<Fl_File_Browser>(chooser);
        auto* show = find<Fl_Choice>(chooser);
        if (!name || !browser || !show) {
            chooser->do_callback();
            return;
        }
        shownFolder = name->value();
        filtered = listed(browser);
        for (int i = 0; i < show->size() - 1; ++i)
            filters.push_back(show->text(i) ? show->text(i) : "");
        show->value(1);
        show->do_callback();
        unfiltered = listed(browser);
        // A new name, typed where the folder is shown, and OK.
        name->value((folder.path() + "new week").c_str());
        if (Fl_Button* ok = find<Fl_Button>(chooser, "OK"))
            ok->do_callback();
        else
            chooser->do_callback();
    });
    EXPECT_EQ(chooseFile("Save Tatts Game", "Pellora games\t*.tatts", "", FileUse::save),
              std::optional<std::string>(folder.path() + "new week"));
    EXPECT_EQ(shownFolder, folder.path());
    EXPECT_EQ(filtered, (std::vector<std::string>{"../", "week.tatts"}));
    EXPECT_EQ(unfiltered, (std::vector<std::string>{"../", "notes.txt", "week.tatts"}));
    ASSERT_GE(filters.size(), 2u);
    EXPECT_EQ(filters[0], "Pellora games (*.tatts)");
    EXPECT_EQ(filters[1], "All Files (*)");
    rememberFileChooserFolder("");
}

}  // namespace
