// Fuzzing the PNG path of pngBind without GL: any bytes as a file, decoded in
// both transparency modes, fitted to power-of-two sides and halved down to a
// mipmap chain. The texture limit is small so that big pictures stay quick.
// Nearly every mutation breaks a chunk's CRC and stops libpng at once, so the
// input is decoded as it is and again with every CRC made right.
#include "platform/common/png_decode.h"
#include "platform/common/texture_resample.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include <zlib.h>

namespace {

constexpr unsigned fuzz_texture_limit = 1024;

// A copy with the CRC of every whole chunk after the signature recomputed.
std::vector<std::uint8_t> with_sound_crcs(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> png(data, data + size);
    std::size_t at = 8;
    while (at + 12 <= size) {
        const std::size_t length = static_cast<std::size_t>(png[at]) << 24 | png[at + 1] << 16 |
                                   png[at + 2] << 8 | png[at + 3];
        if (length > size - at - 12)
            break;
        const uLong crc = crc32(crc32(0, nullptr, 0), png.data() + at + 4,
                                static_cast<uInt>(length + 4));
        for (int i = 0; i < 4; ++i)
            png[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        at += length + 12;
    }
    return png;
}

void fit_and_halve(png_picture& picture)
{
    unsigned width = texture_side(picture.width, fuzz_texture_limit);
    unsigned height = texture_side(picture.height, fuzz_texture_limit);
    const std::size_t bytes = static_cast<std::size_t>(width) * height * png_pixel_bytes;
    std::unique_ptr<unsigned char[]> fitted(new (std::nothrow) unsigned char[bytes]);
    if (!fitted)
        return;
    resample_nearest(picture.pixels.get(), picture.width, picture.height, fitted.get(), width,
                     height, png_pixel_bytes);
    while (width > 1 || height > 1)
        halve_box(fitted.get(), &width, &height, png_pixel_bytes);
}

void decode(const std::uint8_t* data, std::size_t size, bool keep_alpha)
{
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!file)
        return;
    png_picture picture;
    if (decode_png(file, size, keep_alpha, &picture))
        fit_and_halve(picture);
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    decode(data, size, false);
    const std::vector<std::uint8_t> mended = with_sound_crcs(data, size);
    decode(mended.data(), size, false);
    decode(mended.data(), size, true);
    return 0;
}
