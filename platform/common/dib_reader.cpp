// auxDIBImageLoad: the BMP reader of the auxiliary GL library, on Linux.
// Reads the whole file (no more than the largest picture the decoder takes can
// need) and hands it to decode_dib; see dib_decode.cpp for what it reads and
// the row order. Regular files only (a FIFO would hold the open), pictures
// within picture_limits.h and the texture budget. Shows no message of its
// own: a file that cannot be read or decoded gives null, and the reason is
// kept for the error box that follows (failure_cause.h).
// Dependencies: the C library, POSIX open and fstat.
#include "platform/dib_reader.h"

#include "platform/common/dib_decode.h"
#include "platform/common/failure_cause.h"
#include "platform/common/regular_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Headers, masks and a full palette, then the largest picture at 32 bits with
// its row padding; nothing sound is longer. An RLE stream of that picture fits too.
constexpr long long file_limit = 14 + 124 + 12 + 256 * 4 + dib_max_pixels * 4 + dib_max_side * 4;

AUX_RGBImageRec* refused(const char* name, const char* why)
{
    note_failure_cause(std::string("quiradel: cannot read the picture \"") + (name ? name : "") +
                       "\": " + why);
    return nullptr;
}

} // namespace

AUX_RGBImageRec* auxDIBImageLoad(const char* name)
{
    const char* why = nullptr;
    long long size = 0;
    std::FILE* file = open_regular_file(name, &size, &why);
    if (!file)
        return refused(name, why);
    if (size <= 0) {
        std::fclose(file);
        return refused(name, "the file is empty");
    }
    const auto bytes = static_cast<std::size_t>(size < file_limit ? size : file_limit);
    auto* contents = static_cast<unsigned char*>(std::malloc(bytes));
    const bool read = contents && std::fread(contents, 1, bytes, file) == bytes;
    std::fclose(file);
    AUX_RGBImageRec* image = read ? decode_dib(contents, bytes, &why) : nullptr;
    std::free(contents);
    if (!image)
        return refused(name, read ? why : "the file could not be read");
    const unsigned long long cost = 3ULL * image->sizeX * image->sizeY;
    if (!charge_texture_budget(cost)) {
        std::free(image->data);
        std::free(image);
        return refused(name, "the pictures loaded so far leave no room for it in the texture budget");
    }
    return image;
}
