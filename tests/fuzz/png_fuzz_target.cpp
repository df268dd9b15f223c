// Fuzzing the PNG path of pngBind without GL: any bytes as a file, decoded in
// both transparency modes, fitted to power-of-two sides and halved down to a
// mipmap chain. The texture limit is small so that big pictures stay quick.
#include "platform/common/png_decode.h"
#include "platform/common/texture_resample.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>

namespace {

constexpr unsigned fuzz_texture_limit = 1024;

void fit_and_halve(png_picture& picture)
{
    unsigned width = texture_side(picture.width, fuzz_texture_limit);
    unsigned height = texture_side(picture.height, fuzz_texture_limit);
    std::unique_ptr<unsigned char[]> fitted(
        new (std::nothrow) unsigned char[static_cast<std::size_t>(width) * height * picture.components]);
    if (!fitted)
        return;
    resample_nearest(picture.pixels.get(), picture.width, picture.height, fitted.get(), width,
                     height, picture.components);
    while (width > 1 || height > 1)
        halve_box(fitted.get(), &width, &height, picture.components);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    for (bool keep_alpha : {false, true}) {
        std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
        if (!file)
            return 0;
        png_picture picture;
        if (decode_png(file, size, keep_alpha, &picture))
            fit_and_halve(picture);
        std::fclose(file);
    }
    return 0;
}
