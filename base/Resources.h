#pragma once

#include <string>
#include <vector>

// Where the program finds the files that come with it: "lottourls" (the
// download addresses), "help.html" and "LICENSE". Each is looked for in
// these places, and the first place that holds anything by that name is
// the one used:
//
//   1. the working folder, by the bare name;
//   2. for "lottourls" only, the player's own configuration folder:
//      $XDG_CONFIG_HOME/pellora/ when that is an absolute path, else
//      $HOME/.config/pellora/;
//   3. the installed data folder, <prefix>/share/pellora/. <prefix> is the
//      program's own: the data folder is taken at the place the install
//      rules put it relative to the installed program, so an installed
//      package or an install under any prefix finds its own files. Where a
//      program cannot learn its own path, the folder of the prefix the
//      build was configured for is used instead.
//
// Something that is there but is no readable file (a folder, say) is still
// "found": the caller reports what is wrong with it rather than silently
// taking a file from a later place.

// Every place for `name`, in the order they are tried.
std::vector<std::string> resourcePaths(const std::string& name);

// The first of resourcePaths(name) where something by that name exists;
// empty when there is none.
std::string findResource(const std::string& name);

// The player's configuration folder for Pellora, ending with '/'; empty
// when the environment names none.
std::string userConfigFolder();

// The installed data folder, ending with '/'.
std::string installedDataFolder();
