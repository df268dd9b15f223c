// A finished file, made in memory, written in one go.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// False when the file cannot be made or not every byte reached it.
bool write_file(const std::string& path, const std::vector<unsigned char>& bytes);

} // namespace assetgen
