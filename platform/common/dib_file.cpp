// Reads no more than the largest picture the decoder takes can need, into one
// buffer that is freed once the record is made.
// Dependencies: the C library.
#include "platform/common/dib_file.h"

#include "platform/common/dib_decode.h"

#include <cstdlib>

namespace {

// Headers, masks and a full palette, then the largest picture at 32 bits with
// its row padding; nothing sound is longer. An RLE stream of that picture fits too.
constexpr long long file_limit = 14 + 124 + 12 + 256 * 4 + dib_max_pixels * 4 + dib_max_side * 4;

} // namespace

AUX_RGBImageRec* read_dib_file(std::FILE* file, long long size, const char** why)
{
    const auto bytes = static_cast<std::size_t>(size < file_limit ? size : file_limit);
    auto* contents = static_cast<unsigned char*>(std::malloc(bytes));
    const bool read = contents && std::fread(contents, 1, bytes, file) == bytes;
    AUX_RGBImageRec* image = read ? decode_dib(contents, bytes, why) : nullptr;
    std::free(contents);
    if (!read)
        *why = "the file could not be read";
    return image;
}
