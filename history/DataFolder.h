#pragma once

#include <string>

// The little of the operating system that the results store needs: where the
// player's data folder is, creating folders, and replacing a file by another
// in one step. Everything else in the store is plain standard C++.

// The separator between folder names: '\\' on Windows, '/' elsewhere.
char pathSeparator();

// Creates the one folder `path` (its parent must exist); 0 when it was
// created, -1 otherwise (also when it exists already).
int makeFolder(const std::string& path);

// Creates `path` with any missing parents. True when it is a folder
// afterwards; otherwise false with the reason in `error`.
bool makeFolders(const std::string& path, std::string& error);

// Moves `from` over `to` in one step, so `to` holds either its old or its
// new content and is never missing. False with the reason in `error` when it
// could not be done; both files are then as they were.
bool replaceFile(const std::string& from, const std::string& to, std::string& error);

// Works out the player's data folder and creates it with any missing parents:
//   "APPDATA" set:          its value, the separator, "pellora", the separator
//   else "XDG_DATA_HOME":   $XDG_DATA_HOME/pellora/
//   else "HOME":            $HOME/.local/share/pellora/
// Empty variables count as unset, and so does a relative XDG_DATA_HOME (the
// XDG rules say to ignore it). The path always ends with the separator, so a
// results file is named by appending its plain file name. False with the
// reason in `error` when no folder can be found or created.
bool dataFolderPath(std::string& path, std::string& error);
