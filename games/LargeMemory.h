#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A million games fill tens of megabytes that are touched once, page by page.
// On systems that map such memory in small pages, the faults on first touch
// cost more than writing the text itself. These helpers ask the system for
// large pages on a fresh buffer before it is touched; where there is no such
// request they do nothing.
void adviseLargePages(void* data, std::size_t bytes);

// Resizes an empty string or vector to `size`, with large pages if the
// system offers them.
void resizeFresh(std::string& text, std::size_t size);
void resizeFresh(std::vector<int>& numbers, std::size_t size);
