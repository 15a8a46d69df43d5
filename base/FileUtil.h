#pragma once

#include <string>

// True when the file can be opened for reading; it is closed again at once.
// A pipe without a writer answers at once instead of holding the program.
bool fileExists(const std::string& path);
