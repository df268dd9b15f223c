/*
 * Replaces the file's contents with the buffer, byte for byte.
 */
#include "output/file_bytes.h"

#include <cstdio>

namespace assetgen {

bool write_file(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing comes first, so a short write still closes; its flush can fail too.
    return std::fclose(file) == 0 && written;
}

} // namespace assetgen
