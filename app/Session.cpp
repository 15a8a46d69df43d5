// What the session keeps of each tab beyond its games: the file they were
// last opened from or saved to, which the main window's title names, and
// whether games were typed in and never saved, which Quit asks about.
#include "base/FileSystem.h"
#include "app/Pellora.h"
#include "base/PrintableText.h"
#include "games/LottoGame.h"
#include "ui/Dialogs.h"

#include <FL/Fl_Window.H>

#include <algorithm>
#include <string>
#include <vector>

std::string mainWindowTitle(const std::string& path)
{
    const std::string name = path.substr(folderOf(path).size());
    if (name.empty())
        return "Pellora";
    // A file name is outside text: control characters never reach the
    // title bar, and a very long name is cut.
    return u8"Pellora \u2014 " + printable(name, 100);
}

void Pellora::currentTabChanged()
{
    showTitle();
}

void Pellora::showTitle()
{
    if (!mainWindow)
        return;
    const GameTab* tab = currentTab();
    const std::string title = mainWindowTitle(tab ? tab->file() : std::string());
    const char* shown = mainWindow->label();
    if (!shown || title != shown)
        mainWindow->copy_label(title.c_str());
}

bool Pellora::confirmQuit()
{
    // Generated and opened batches can be made or read again; games typed
    // in exist nowhere else.
    std::vector<GameTab*> order;
    if (GameTab* current = currentTab())
        order.push_back(current);
    for (GameTab& tab : m_tabs)
        if (std::find(order.begin(), order.end(), &tab) == order.end())
            order.push_back(&tab);
    for (GameTab* tab : order) {
        if (!tab->typedUnsaved())
            continue;
        // The player sees which games the question is about.
        selectGameTab(tab->game());
        updateNumberOfGames();
        enum { cancel, save, discard };
        switch (askChoice("Save the games you entered?", "&Cancel", "&Save", "&Discard", "Quit Pellora")) {
        case save:
            if (saveGames() != 0)
                return false;
            break;
        case discard:
            break;
        default:
            return false;
        }
    }
    return true;
}
