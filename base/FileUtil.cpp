/*
 * Counts a file as existing only when canOpenForReading can open it.
 */
#include "base/FileUtil.h"

#include "base/FileSystem.h"

bool fileExists(const std::string& path)
{
    return canOpenForReading(path);
}
