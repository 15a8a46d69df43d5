#include "app/FileUtil.h"

#include <fstream>

bool fileExists(const std::string& path)
{
    std::ifstream file(path);
    return file.is_open();
}
