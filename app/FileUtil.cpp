/*
 * Relies on canOpenForReading, so an existing but unreadable file counts as missing.
 */
#include "app/FileUtil.h"

#include "app/FileSystem.h"

bool fileExists(const std::string& path)
{
    return canOpenForReading(path);
}
