// What the session keeps of each tab beyond its games: the file they were
// last opened from or saved to, which the main window's title names, and
// whether games were typed in and never saved, which Quit asks about.
#include "base/FileSystem.h"
#include "app/Pellora.h"
#include "base/PrintableText.h"
#include "games/LottoGame.h"
#include "ui/Dialogs.h"

#include <FL/Fl_Window.H>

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

Pellora::TabHistory* Pellora::tabHistory(GameType game)
{
    if (game < TATTS || game > SETFORLIFE)
        return nullptr;
    return &m_tabHistory[static_cast<std::size_t>(game)];
}

void Pellora::startedAfresh(GameType game)
{
    if (TabHistory* history = tabHistory(game))
        *history = TabHistory();
    showTitle();
}

void Pellora::keptInFile(GameType game, const std::string& path)
{
    if (TabHistory* history = tabHistory(game)) {
        history->file = path;
        history->typedUnsaved = false;
    }
    showTitle();
}

void Pellora::noteTypedGames(GameType game, int before)
{
    LottoGame* games = this->game(game);
    TabHistory* history = tabHistory(game);
    if (games && history && games->gameCount() > before)
        history->typedUnsaved = true;
}

void Pellora::showTitle()
{
    if (!mainWindow)
        return;
    const TabHistory* history = tabHistory(currentGame());
    const std::string title = mainWindowTitle(history ? history->file : std::string());
    const char* shown = mainWindow->label();
    if (!shown || title != shown)
        mainWindow->copy_label(title.c_str());
}

bool Pellora::confirmQuit()
{
    // Generated and opened batches can be made or read again; games typed
    // in exist nowhere else.
    std::vector<GameType> order = {currentGame()};
    for (GameType tab : {TATTS, OZLOTTO, POWERBALL, LOTTOSTRIKE, SETFORLIFE})
        if (tab != order.front())
            order.push_back(tab);
    for (GameType tab : order) {
        const TabHistory* history = tabHistory(tab);
        if (!history || !history->typedUnsaved)
            continue;
        // The player sees which games the question is about.
        selectGameTab(tab);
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
