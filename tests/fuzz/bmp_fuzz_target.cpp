// Fuzzing the BMP reader: any bytes as a file, decoded from memory.
#include "platform/common/dib_decode.h"

#include <cstdint>
#include <cstdlib>

namespace {
volatile unsigned touched;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    AUX_RGBImageRec* image = decode_dib(data, size);
    if (image) {
        // Touch every byte of the record, so a short buffer shows.
        unsigned sum = 0;
        const std::size_t bytes = static_cast<std::size_t>(image->sizeX) * image->sizeY * 3;
        for (std::size_t i = 0; i < bytes; ++i)
            sum += image->data[i];
        touched = sum;
        std::free(image->data);
        std::free(image);
    }
    return 0;
}
