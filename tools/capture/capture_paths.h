// The few questions about paths that the capture asks before it writes.
#pragma once

#include <string>

// path from the working directory on, as messages name it.
std::string absolute_path(const std::string& path);
// The directory a file goes in ("." for a bare name).
std::string parent_dir(const std::string& path);
bool is_dir(const std::string& path);
bool exists(const std::string& path);
