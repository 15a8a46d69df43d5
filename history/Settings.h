#pragma once

#include "base/Outcome.h"

#include <string>

// The player's choices that last from one run to the next, kept in a small
// text file "settings" in the player's configuration folder, one
// "name=value" line each. A missing or damaged file gives the defaults; an
// unknown line is skipped, so an older program reads a newer file.
struct Settings {
    // At start, offer to update the games whose results miss a draw.
    bool offerUpdateAtStart = true;
    // The high-contrast look instead of the program's own colours.
    bool highContrast = false;
};

// The file's name in the configuration folder.
extern const char* const settingsFileName;

// The settings kept in `folder` (ending with '/'); the defaults when there
// are none or the folder is empty.
Settings readSettings(const std::string& folder);

// Keeps `settings` in `folder`, making the folder when it is missing and
// replacing the file whole. A failure gives the system's reason when they
// could not be kept.
Outcome writeSettings(const std::string& folder, const Settings& settings);
