// auxDIBImageLoad: the BMP reader of the auxiliary GL library, on Linux.
// Reads the whole file (no more than the largest picture the decoder takes can
// need) and hands it to decode_dib; see dib_decode.cpp for what it reads and
// the row order. Shows no message of its own: a file that cannot be read or
// decoded gives null.
// Dependencies: the C library, fstat (POSIX).
#include "platform/dib_reader.h"

#include "platform/common/dib_decode.h"

#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>

namespace {

// Headers, masks and a full palette, then the largest picture at 32 bits with
// its row padding; nothing sound is longer. An RLE stream of that picture fits too.
constexpr long long file_limit = 14 + 124 + 12 + 256 * 4 + dib_max_pixels * 4 + dib_max_side * 4;

} // namespace

AUX_RGBImageRec* auxDIBImageLoad(const char* name)
{
    if (!name)
        return nullptr;
    std::FILE* file = std::fopen(name, "rb");
    if (!file)
        return nullptr;
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
        std::fclose(file);
        return nullptr;
    }
    const auto bytes =
        static_cast<std::size_t>(status.st_size < file_limit ? status.st_size : file_limit);
    auto* contents = static_cast<unsigned char*>(std::malloc(bytes));
    const bool read = contents && std::fread(contents, 1, bytes, file) == bytes;
    std::fclose(file);
    AUX_RGBImageRec* image = read ? decode_dib(contents, bytes) : nullptr;
    std::free(contents);
    return image;
}
