// auxDIBImageLoad: the BMP reader of the auxiliary GL library, on Linux.
// Takes the record that the read-ahead made of this very file if there is
// one, else reads the whole file here (dib_file.h); see dib_decode.cpp for
// what it reads and the row order. Regular files only (a FIFO would hold the
// open), pictures within picture_limits.h and the texture budget. Shows no
// message of its own: a file that cannot be read or decoded gives null, and
// the reason is kept for the error box that follows (failure_cause.h). A
// side beyond what GL takes is narrowed to it, as pngBind does.
// Dependencies: the C library, POSIX open and fstat, GL's texture size limit.
#include "platform/dib_reader.h"

#include "platform/common/dib_file.h"
#include "platform/common/failure_cause.h"
#include "platform/common/picture_file.h"
#include "platform/common/picture_limits.h"
#include "platform/common/read_ahead.h"
#include "platform/common/regular_file.h"
#include "platform/common/texture_resample.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A side beyond the largest GL takes would leave the texture empty: such a
// picture is narrowed to it (nearest), as pngBind narrows a PNG. With no GL
// context the limit reads 0 and nothing is narrowed.
bool fit_to_gl(AUX_RGBImageRec* image)
{
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (max_size <= 0 || (image->sizeX <= max_size && image->sizeY <= max_size))
        return true;
    const int width = image->sizeX < max_size ? image->sizeX : max_size;
    const int height = image->sizeY < max_size ? image->sizeY : max_size;
    auto* fitted = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(width) * height * 3));
    if (!fitted)
        return false;
    resample_nearest(image->data, static_cast<unsigned>(image->sizeX), static_cast<unsigned>(image->sizeY),
                     fitted, static_cast<unsigned>(width), static_cast<unsigned>(height), 3);
    std::free(image->data);
    image->data = fitted;
    image->sizeX = width;
    image->sizeY = height;
    return true;
}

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
    picture_identity identity;
    std::FILE* file = open_regular_file(name, &identity, &why);
    if (!file)
        return refused(name, why);
    if (identity.size <= 0) {
        std::fclose(file);
        return refused(name, "the file is empty");
    }
    unsigned long long prepaid = 0;
    AUX_RGBImageRec* image = read_ahead::take_bmp(name, identity, &prepaid);
    if (!image)
        image = read_dib_file(file, identity.size, &why);
    std::fclose(file);
    if (!image)
        return refused(name, why);
    // The texture made of the record, as a driver stores it.
    const unsigned long long cost =
        static_cast<unsigned long long>(image->sizeX) * image->sizeY * stored_texel_bytes;
    if (!settle_texture_charge(cost, prepaid)) {
        std::free(image->data);
        std::free(image);
        return refused(name, "the pictures loaded so far leave no room for it in the texture budget");
    }
    if (!fit_to_gl(image)) {
        refund_texture_budget(cost);
        std::free(image->data);
        std::free(image);
        return refused(name, "not enough memory to narrow it to what GL takes");
    }
    return image;
}
