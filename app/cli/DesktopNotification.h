#pragma once

#include <string>

// One freedesktop notification (through libnotify) from the command-line
// tool, its texts plain: a body is escaped for a service that reads markup
// in bodies, so that a ticket named "Bob & <b>Co</b>" reads as named. Where no notification service runs (no session
// bus, no desktop) or the service refuses it, it is left out quietly: false,
// and nothing said. True once the service has taken it to show.
bool sendDesktopNotification(const std::string& summary, const std::string& body);

