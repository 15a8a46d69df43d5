// Opens the Results Manager on a data folder and leaves it on screen, for
// screenshots and for looking at it by hand:
//   show_results_manager DATA_FOLDER/ LOTTOURLS [RESULT_INDEX] [--update]
// DATA_FOLDER ends with '/'. --update shows the "Update Results" window too.
#include "history/DrawHistory.h"
#include "app/DrawHistoryManager.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

#include <cstdlib>
#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: " << argv[0] << " DATA_FOLDER/ LOTTOURLS [RESULT_INDEX] [--update]\n";
        return 2;
    }
    DrawHistory history(argv[1], argv[2]);
    DrawHistoryManager manager(&history, argv[1]);
    manager.makeWindow();
    manager.refreshLatest();
    bool showUpdate = false;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--update") == 0)
            showUpdate = true;
        else
            manager.viewResults(std::atoi(argv[i]));
    }
    manager.m_window->show();
    if (showUpdate) {
        manager.updateWindow()->position(980, 20);
        manager.updateWindow()->show();
    }
    return Fl::run();
}
