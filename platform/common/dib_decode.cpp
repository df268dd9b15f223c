// Windows DIB decoding, from memory, into 24-bit RGB rows.
//
// Reads: the core (12-byte), info (40), V2 and V3 (52, 56), V4 (108) and V5
// (124) headers; 1, 4 and 8 bits per pixel through the palette; 16 and 32 bits
// in the default 5-5-5 and 8-8-8 layouts or with bit-field masks; 24 bits;
// RLE8 and RLE4; bottom-up and top-down files.
// Rows come out bottom of the picture first, whichever way the file stores
// them: the order of an ordinary bottom-up DIB, so a top-down file gives the
// same record as the bottom-up file of the same picture.
// Limits: no OS/2 2.x headers, no Huffman, JPEG or PNG compression; alpha,
// colour spaces and profiles are ignored (the record has no place for them);
// pixels that an RLE stream skips are black.
// Every size, offset, run and palette index is checked against the bytes that
// are there; whatever does not fit gives null.
// Dependencies: the C library only.
#include "platform/common/dib_decode.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;

constexpr std::size_t file_header_size = 14;

std::uint32_t u16(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t u32(const unsigned char* p)
{
    return u16(p) | u16(p + 2) << 16;
}

std::int32_t s32(const unsigned char* p)
{
    return static_cast<std::int32_t>(u32(p));
}

bool is_info_header(std::uint32_t size)
{
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

struct rgb {
    unsigned char r, g, b;
};

// One colour channel of a bit-field layout: where it sits, and its largest
// value, which widens to 255.
struct channel {
    std::uint32_t mask = 0;
    unsigned shift = 0;
    std::uint32_t top = 0;

    unsigned char widen(std::uint32_t pixel) const
    {
        if (top == 0)
            return 0;
        const std::uint64_t value = (pixel & mask) >> shift;
        return static_cast<unsigned char>((value * 255 + top / 2) / top);
    }
};

// False for a mask whose bits are not one run, which no DIB may have.
bool make_channel(std::uint32_t mask, channel* c)
{
    c->mask = mask;
    if (mask == 0)
        return true;
    while (!((mask >> c->shift) & 1))
        ++c->shift;
    c->top = mask >> c->shift;
    return (c->top & (c->top + 1)) == 0;
}

struct dib {
    std::size_t width = 0;
    std::size_t height = 0;   // rows, whichever way they are stored
    bool top_down = false;
    unsigned bits = 0;
    std::uint32_t compression = BI_RGB;
    std::uint32_t masks[3] = {};   // red, green, blue for 16 and 32 bits
    rgb palette[256] = {};
    std::size_t colours = 0;       // entries of the palette that the file really has
    std::size_t pixels_at = 0;     // offset of the pixel data in the file
    bool too_large = false;        // refused for its size alone
};

bool depth_fits_compression(const dib& d)
{
    switch (d.compression) {
    case BI_RGB:
        return d.bits == 1 || d.bits == 4 || d.bits == 8 || d.bits == 16 || d.bits == 24 ||
               d.bits == 32;
    case BI_RLE8:
        return d.bits == 8 && !d.top_down;
    case BI_RLE4:
        return d.bits == 4 && !d.top_down;
    case BI_BITFIELDS:
        return d.bits == 16 || d.bits == 32;
    default:
        return false;
    }
}

bool masks_sound(const dib& d)
{
    const std::uint32_t r = d.masks[0], g = d.masks[1], b = d.masks[2];
    if ((r & g) || (r & b) || (g & b))
        return false;
    return d.bits != 16 || ((r | g | b) >> 16) == 0;
}

bool read_header(const unsigned char* file, std::size_t size, dib* d)
{
    if (size < file_header_size + 4 || file[0] != 'B' || file[1] != 'M')
        return false;
    const std::uint32_t pixels_at = u32(file + 10);
    const std::uint32_t header_size = u32(file + file_header_size);
    const unsigned char* header = file + file_header_size;
    std::size_t table_at = file_header_size + header_size;   // masks, then the palette
    std::size_t entry_size = 4;
    std::uint32_t colours_used = 0;

    if (header_size == 12) {
        if (size < table_at)
            return false;
        d->width = u16(header + 4);
        d->height = u16(header + 6);
        d->bits = u16(header + 10);
        entry_size = 3;
    } else if (is_info_header(header_size)) {
        if (size < table_at)
            return false;
        const std::int32_t width = s32(header + 4);
        const std::int32_t height = s32(header + 8);
        if (width <= 0 || height == 0 || height == INT32_MIN)
            return false;
        d->width = static_cast<std::size_t>(width);
        d->top_down = height < 0;
        d->height = static_cast<std::size_t>(height < 0 ? -height : height);
        d->bits = u16(header + 14);
        d->compression = u32(header + 16);
        colours_used = u32(header + 32);
        if (d->compression == BI_BITFIELDS) {
            // The info header keeps its masks after itself; the later ones inside.
            if (header_size == 40) {
                table_at += 12;
                if (size < table_at)
                    return false;
            }
            for (int i = 0; i < 3; ++i)
                d->masks[i] = u32(header + 40 + 4 * i);
        }
    } else {
        return false;
    }

    constexpr auto max_side = static_cast<std::size_t>(dib_max_side);
    constexpr auto max_pixels = static_cast<std::size_t>(dib_max_pixels);
    if (d->width == 0 || d->height == 0)
        return false;
    if (d->width > max_side || d->height > max_side || d->width * d->height > max_pixels) {
        d->too_large = true;
        return false;
    }
    if (!depth_fits_compression(*d))
        return false;
    if (d->compression == BI_RGB && d->bits == 16) {
        d->masks[0] = 0x7C00;
        d->masks[1] = 0x03E0;
        d->masks[2] = 0x001F;
    } else if (d->compression == BI_RGB && d->bits == 32) {
        d->masks[0] = 0xFF0000;
        d->masks[1] = 0x00FF00;
        d->masks[2] = 0x0000FF;
    }
    if (d->bits >= 16 && d->bits != 24 && !masks_sound(*d))
        return false;
    if (pixels_at < table_at || pixels_at >= size)
        return false;
    d->pixels_at = pixels_at;

    if (d->bits <= 8) {
        std::size_t count = std::size_t{1} << d->bits;
        if (colours_used != 0 && colours_used < count)
            count = colours_used;
        // Writers often store fewer entries than they declare and start the
        // pixels right after them; what is not there is not in the palette.
        const std::size_t room = (pixels_at - table_at) / entry_size;
        if (count > room)
            count = room;
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* entry = file + table_at + i * entry_size;
            d->palette[i] = {entry[2], entry[1], entry[0]};
        }
        d->colours = count;
    }
    return true;
}

bool is_rle(const dib& d)
{
    return d.compression == BI_RLE8 || d.compression == BI_RLE4;
}

// Uncompressed rows are padded to 4 bytes; the last one may lack its padding.
std::size_t stride_of(const dib& d)
{
    return (d.width * d.bits + 31) / 32 * 4;
}

bool rows_fit(const dib& d, std::size_t size)
{
    const std::size_t last_row = (d.width * d.bits + 7) / 8;
    return size - d.pixels_at >= stride_of(d) * (d.height - 1) + last_row;
}

bool decode_rows(const unsigned char* file, const dib& d, unsigned char* out)
{
    const std::size_t stride = stride_of(d);
    const std::size_t out_row = d.width * 3;
    channel red, green, blue;
    if (!make_channel(d.masks[0], &red) || !make_channel(d.masks[1], &green) ||
        !make_channel(d.masks[2], &blue))
        return false;
    const bool plain_32 = d.bits == 32 && d.masks[0] == 0xFF0000 && d.masks[1] == 0x00FF00 &&
                          d.masks[2] == 0x0000FF;
    const unsigned index_mask = (1u << (d.bits < 8 ? d.bits : 8)) - 1;

    for (std::size_t row = 0; row < d.height; ++row) {
        const unsigned char* in = file + d.pixels_at + row * stride;
        unsigned char* o = out + (d.top_down ? d.height - 1 - row : row) * out_row;
        switch (d.bits) {
        case 1:
        case 4:
        case 8:
            for (std::size_t x = 0; x < d.width; ++x) {
                const std::size_t bit = x * d.bits;
                const unsigned shift = 8 - d.bits - static_cast<unsigned>(bit & 7);
                const unsigned index = (in[bit >> 3] >> shift) & index_mask;
                if (index >= d.colours)
                    return false;
                const rgb c = d.palette[index];
                *o++ = c.r;
                *o++ = c.g;
                *o++ = c.b;
            }
            break;
        case 24:
            for (std::size_t x = 0; x < d.width; ++x, in += 3) {
                *o++ = in[2];
                *o++ = in[1];
                *o++ = in[0];
            }
            break;
        case 16:
            for (std::size_t x = 0; x < d.width; ++x, in += 2) {
                const std::uint32_t pixel = u16(in);
                *o++ = red.widen(pixel);
                *o++ = green.widen(pixel);
                *o++ = blue.widen(pixel);
            }
            break;
        default:   // 32
            for (std::size_t x = 0; x < d.width; ++x, in += 4) {
                if (plain_32) {
                    *o++ = in[2];
                    *o++ = in[1];
                    *o++ = in[0];
                    continue;
                }
                const std::uint32_t pixel = u32(in);
                *o++ = red.widen(pixel);
                *o++ = green.widen(pixel);
                *o++ = blue.widen(pixel);
            }
            break;
        }
    }
    return true;
}

// RLE8 and RLE4: runs of one index (two alternating ones for RLE4), absolute
// runs padded to two bytes, end of line, end of picture and jumps. A run or a
// jump past the picture is an error, and so is a stream that ends before its
// last row did.
bool decode_rle(const unsigned char* file, std::size_t size, const dib& d, unsigned char* out)
{
    const bool four = d.compression == BI_RLE4;
    std::size_t at = d.pixels_at;
    std::size_t x = 0;
    std::size_t y = 0;
    const auto run_fits = [&](std::size_t count) { return y < d.height && count <= d.width - x; };
    const auto put = [&](unsigned index) {
        if (index >= d.colours)
            return false;
        const rgb c = d.palette[index];
        unsigned char* o = out + (y * d.width + x) * 3;
        o[0] = c.r;
        o[1] = c.g;
        o[2] = c.b;
        ++x;
        return true;
    };

    while (size - at >= 2) {
        const unsigned count = file[at];
        const unsigned value = file[at + 1];
        at += 2;
        if (count > 0) {
            if (!run_fits(count))
                return false;
            for (unsigned i = 0; i < count; ++i)
                if (!put(four ? (i & 1 ? value & 15 : value >> 4) : value))
                    return false;
            continue;
        }
        switch (value) {
        case 0:   // end of line
            x = 0;
            ++y;
            break;
        case 1:   // end of picture
            return true;
        case 2:   // jump right and up
            if (size - at < 2)
                return false;
            x += file[at];
            y += file[at + 1];
            at += 2;
            if (x > d.width || y > d.height)
                return false;
            break;
        default: {   // absolute run of `value` indices
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            if (size - at < bytes || !run_fits(value))
                return false;
            for (unsigned i = 0; i < value; ++i) {
                const unsigned byte = file[at + (four ? i / 2 : i)];
                if (!put(four ? (i & 1 ? byte & 15 : byte >> 4) : byte))
                    return false;
            }
            at += bytes + (bytes & 1);
            if (at > size)
                at = size;
            break;
        }
        }
    }
    return y >= d.height;
}

} // namespace

AUX_RGBImageRec* decode_dib(const unsigned char* file, std::size_t size, const char** why)
{
    dib d;
    const char* unsound = "not a BMP picture that can be read";
    if (!file || !read_header(file, size, &d)) {
        if (why)
            *why = d.too_large ? "larger than a picture may be" : unsound;
        return nullptr;
    }
    const bool rle = is_rle(d);
    if (why)
        *why = unsound;
    if (!rle && !rows_fit(d, size))
        return nullptr;

    const std::size_t bytes = d.width * d.height * 3;
    // An RLE stream need not touch every pixel; the rest stay black.
    auto* data = static_cast<unsigned char*>(rle ? std::calloc(bytes, 1) : std::malloc(bytes));
    auto* image = static_cast<AUX_RGBImageRec*>(std::malloc(sizeof(AUX_RGBImageRec)));
    const bool decoded =
        data && image && (rle ? decode_rle(file, size, d, data) : decode_rows(file, d, data));
    if (!decoded) {
        std::free(data);
        std::free(image);
        return nullptr;
    }
    image->sizeX = static_cast<int>(d.width);
    image->sizeY = static_cast<int>(d.height);
    image->data = data;
    return image;
}
