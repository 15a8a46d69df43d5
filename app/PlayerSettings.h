#pragma once

#include "history/Settings.h"

#include <string>

// The player's choices that last from one run to the next (history/Settings),
// read from the player's configuration folder at start and written back
// whenever one changes; a failure to keep them is told in the error box,
// and the choice holds for the rest of the run all the same.
class PlayerSettings {
public:
    PlayerSettings();

    bool highContrast() const { return m_settings.highContrast; }
    void chooseHighContrast(bool on);
    // Whether to offer at start to update the results a draw is missing from.
    bool offerUpdateAtStart() const { return m_settings.offerUpdateAtStart; }
    // "Don't Ask Again".
    void stopOfferingUpdates();

private:
    void keep();

    std::string m_folder;
    Settings m_settings;
};
