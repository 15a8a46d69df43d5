/*
 * Turns the player's two choices into "name=value" lines and back. Both directions share the key
 * names and the words "yes" and "no", so what writeSettings puts out is what readSettings
 * recognises. Reading starts from the defaults and changes a choice only where a line gives it
 * plainly; writing composes the whole text afresh, so a line with an unknown name does not survive
 * it.
 */
#include "history/Settings.h"

#include "base/FileReplacement.h"
#include "base/FileSystem.h"
#include "history/DataFolder.h"

#include <sstream>

const char* const settingsFileName = "settings";

namespace {

// Part of the file format: with a key renamed, a choice stored under the old name is skipped and
// falls back to its default.
const char* const kOfferUpdate = "offer-update-at-start";
const char* const kHighContrast = "high-contrast";

// "yes" and "no"; anything else leaves the default.
void readFlag(const std::string& value, bool& flag)
{
    if (value == "yes")
        flag = true;
    else if (value == "no")
        flag = false;
}

const char* flagText(bool flag) { return flag ? "yes" : "no"; }

}  // namespace

Settings readSettings(const std::string& folder)
{
    Settings settings;
    std::string bytes;
    if (folder.empty() || !readRegularFile(folder + settingsFileName, bytes).ok())
        return settings;
    std::istringstream lines(bytes);
    std::string line;
    while (std::getline(lines, line)) {
        // getline leaves the '\r' of a "\r\n" ending on the line, and "yes\r" would match neither
        // word.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string name = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (name == kOfferUpdate)
            readFlag(value, settings.offerUpdateAtStart);
        else if (name == kHighContrast)
            readFlag(value, settings.highContrast);
    }
    return settings;
}

Outcome writeSettings(const std::string& folder, const Settings& settings)
{
    // Without this the path would be a bare "settings", written into the working directory.
    if (folder.empty())
        return Outcome::failure("No configuration folder is known: neither XDG_CONFIG_HOME nor HOME is set.");
    // Its parents ($HOME/.config) may be missing too on a new account.
    const Outcome made = makeFolders(folder);
    if (!made.ok())
        return made;
    const std::string text = std::string(kOfferUpdate) + "=" + flagText(settings.offerUpdateAtStart) + "\n" +
                             kHighContrast + "=" + flagText(settings.highContrast) + "\n";
    const std::string path = folder + settingsFileName;
    // Replaced as every file Pellora writes is: a link followed, the
    // permissions kept, never half written.
    const Outcome result = replaceWholeFile(path, text);
    if (!result.ok())
        return Outcome::failure(path + ": " + result.reason());
    return Outcome();
}
