// Dependencies: the C library.
#include "platform/common/picture_sides.h"

#include <cstdint>
#include <cstring>

namespace {

// The first n bytes of the file, and the file back at its start.
bool first_bytes(std::FILE* file, unsigned char* bytes, std::size_t n)
{
    const bool read = std::fseek(file, 0, SEEK_SET) == 0 && std::fread(bytes, 1, n, file) == n;
    return std::fseek(file, 0, SEEK_SET) == 0 && read;
}

unsigned long long big_endian(const unsigned char* p)
{
    return static_cast<unsigned long long>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

unsigned long long little_endian(const unsigned char* p, int bytes)
{
    unsigned long long v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

} // namespace

bool png_file_sides(std::FILE* file, unsigned long long* width, unsigned long long* height)
{
    // The signature, then IHDR, which must come first: its length, name, sides.
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char bytes[24];
    if (!first_bytes(file, bytes, sizeof bytes) || std::memcmp(bytes, signature, 8) != 0 ||
        std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    *width = big_endian(bytes + 16);
    *height = big_endian(bytes + 20);
    return true;
}

bool bmp_file_sides(std::FILE* file, unsigned long long* width, unsigned long long* height)
{
    // The file header (14 bytes), then the size of the info header and its sides:
    // 16 bits each in the oldest header of 12 bytes, signed 32 bits in the others
    // (a negative height for a top-down picture).
    unsigned char bytes[26];
    if (!first_bytes(file, bytes, sizeof bytes) || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    if (little_endian(bytes + 14, 4) == 12) {
        *width = little_endian(bytes + 18, 2);
        *height = little_endian(bytes + 20, 2);
        return true;
    }
    const auto w = static_cast<std::int32_t>(static_cast<std::uint32_t>(little_endian(bytes + 18, 4)));
    const auto h = static_cast<std::int32_t>(static_cast<std::uint32_t>(little_endian(bytes + 22, 4)));
    if (w <= 0 || h == 0)
        return false;
    *width = static_cast<unsigned long long>(w);
    *height = static_cast<unsigned long long>(h < 0 ? -static_cast<long long>(h) : h);
    return true;
}
