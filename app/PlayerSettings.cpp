/*
 * Holds the player's choices in memory and writes the whole set back after each change.
 */
#include "app/PlayerSettings.h"

#include "app/ShowError.h"
#include "base/PelloraException.h"
#include "base/Resources.h"

// The folder must be initialised first, as the settings are read from it.
PlayerSettings::PlayerSettings() : m_folder(userConfigFolder()), m_settings(readSettings(m_folder)) {}

void PlayerSettings::chooseHighContrast(bool on)
{
    m_settings.highContrast = on;
    keep();
}

void PlayerSettings::stopOfferingUpdates()
{
    m_settings.offerUpdateAtStart = false;
    keep();
}

void PlayerSettings::keep()
{
    // The member has already changed, so a failed write loses nothing in this run.
    const Outcome kept = writeSettings(m_folder, m_settings);
    if (!kept.ok())
        showError(PelloraException("Could not keep the settings for the next run.", kept.reason()));
}
