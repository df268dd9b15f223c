// The demo's picture files in and out of the page cache, for cold loads.
#pragma once

#include <string>
#include <vector>

// Every .png and .bmp in the directory and in its data/ below it.
std::vector<std::string> picture_files(const std::string& directory);

// Asks the kernel to drop the files' cached pages (posix_fadvise DONTNEED);
// returns the share of their pages still resident afterwards (0 = all cold).
double drop_from_cache(const std::vector<std::string>& files);
