#pragma once

#include <string>

// One freedesktop notification (through libnotify) from the command-line
// tool. Where no notification service runs (no session bus, no desktop) it
// is left out quietly: false, and nothing said.
bool sendDesktopNotification(const std::string& summary, const std::string& body);
