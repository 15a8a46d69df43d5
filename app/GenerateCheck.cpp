// "Generate Numbers" and "Check Numbers".
#include "app/Pellora.h"

#include "app/ControllerHelpers.h"
#include "app/ShowError.h"
#include "base/PelloraException.h"
#include "games/Batches.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Value_Input.H>

#include <string>

int Pellora::generateNumbers()
{
    try {
        const int count = fieldValue(numberOfGames);
        requireGameCount(count, [this] { numberOfGames->value(0); });

        clearLotteryResults();
        GameTab* tab = currentTab();
        if (!tab)
            return 0;
        // The old batch and its text go before the new batch is made, so a
        // million games replacing a million games never sit in memory twice.
        tab->dropBatch();
        tab->takeBatch(generateBatch(tab->format(), count, m_ensurePowerball));
        tab->startedAfresh();
        showTitle();
        tab->appendListing();
        return 0;
    } catch (const PelloraException& error) {
        showError(error);
        return -1;
    }
}

void Pellora::checkNumbers()
{
    resultsBuffer->text("");
    m_checkedDraw.clear();
    if (checkedDrawLine)
        checkedDrawLine->copy_label("");
    try {
        GameTab* tab = currentTab();
        if (tab == nullptr)
            throw PelloraException("Unknown game type", "Please report this error to the program's author");
        if (tab->batch().gameCount() == 0)
            throw PelloraException("No games to check.", " ");
        tab->handDrawToBatch();
        // A report of several megabytes goes into the buffer in one copy.
        const std::string report = tab->batch().check();
        m_checkedDraw = tab->checkedDrawLine();
        if (checkedDrawLine)
            checkedDrawLine->copy_label(m_checkedDraw.c_str());
        resultsBuffer->append(report.c_str());
        resultsWindow->show();
    } catch (const PelloraException& error) {
        showError(error);
    }
}
