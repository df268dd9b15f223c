/*
 * Works out texture memory from the pictures' headers alone: the sides of each PNG or BMP give its
 * texels, and the bytes are summed over the files. A file that cannot be opened, is too short or
 * is of another kind adds nothing.
 */
#include "bench/texture_size.h"

#include "bench/page_cache.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The two pictures that part 3 loads with their mipmap chains.
bool mipmapped(const std::string& file)
{
    return file.find("mapsol.png") != std::string::npos || file.find("mapciel.png") != std::string::npos;
}

unsigned big_endian(const unsigned char* p)
{
    return static_cast<unsigned>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

unsigned little_endian(const unsigned char* p)
{
    return static_cast<unsigned>(p[0]) | p[1] << 8 | p[2] << 16 | static_cast<unsigned>(p[3]) << 24;
}

// Sides rounded up to powers of two, as the PNG path makes them.
unsigned power_of_two(unsigned side)
{
    // 600 becomes 1024, 512 stays 512, and 0 gives 1.
    unsigned power = 1;
    while (power < side)
        power *= 2;
    return power;
}

} // namespace

double texture_mib(const std::string& run_dir)
{
    double bytes = 0;
    for (const std::string& file : picture_files(run_dir)) {
        FILE* in = std::fopen(file.c_str(), "rb");
        if (!in)
            continue;
        // Long enough for both formats: the second side ends at byte 23 in a PNG and at byte 25 in
        // a BMP.
        unsigned char header[26] = {};
        const bool read = std::fread(header, 1, sizeof header, in) == sizeof header;
        std::fclose(in);
        if (!read)
            continue;
        double texels = 0;
        if (header[0] == 0x89 && std::memcmp(header + 1, "PNG", 3) == 0)
            texels = static_cast<double>(power_of_two(big_endian(header + 16))) *
                     power_of_two(big_endian(header + 20));
        else if (header[0] == 'B' && header[1] == 'M')
            texels = std::fabs(static_cast<double>(static_cast<int>(little_endian(header + 18)))) *
                     std::fabs(static_cast<double>(static_cast<int>(little_endian(header + 22))));
        // A full mipmap chain adds about a third.
        bytes += texels * 4 * (mipmapped(file) ? 4.0 / 3.0 : 1.0);
    }
    return bytes / (1 << 20);
}
