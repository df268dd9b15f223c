// Readers for the generated pictures: libpng for PNG (keeping the chunk
// list), a plain parser for the 24-bit BMP files.
#include "asset_files.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace asset_test {

std::string run_dir() { return QUIRADEL_RUN_DIR_PATH; }

// The table is built on the first call and kept for the life of the program, so the reference
// stays valid. Names are joined to run_dir() with a slash, hence the data/ prefix on the last ten.
const std::vector<picture_file>& all_pictures()
{
    static const std::vector<picture_file> table = [] {
        std::vector<picture_file> t;
        for (const char* n : {"mapocean.png", "mapecume2.png", "mapnuage.png", "mapbrume2.png", "phrase1.png", "phrase2.png",
                              "phrase3.png", "phrase4.png", "phrase5.png", "phrase6.png", "phrase7.png"})
            t.push_back({n, format::png});
        // Three digits make 24 names: f = 1, r = 2, c = 3 gives logo123.png.
        for (int f = 1; f <= 3; ++f)
            for (int r = 1; r <= 2; ++r)
                for (int c = 1; c <= 4; ++c)
                    t.push_back({"logo" + std::to_string(f) + std::to_string(r) + std::to_string(c) + ".png", format::png});
        for (const char* n : {"mappyra.png", "mapsol.png", "mapciel.png"})
            t.push_back({n, format::png});
        // Five masks are enough for twelve tiles: foretmask11.bmp serves the first two rows, and
        // the third row has one for each column.
        for (const char* n : {"foret11.bmp", "foret12.bmp", "foret13.bmp", "foret14.bmp", "foret21.bmp", "foret22.bmp",
                              "foret23.bmp", "foret24.bmp", "foret31.bmp", "foret32.bmp", "foret33.bmp", "foret34.bmp",
                              "foretmask11.bmp", "foretmask31.bmp", "foretmask32.bmp", "foretmask33.bmp", "foretmask34.bmp",
                              "mapocean.bmp", "mapecume2.bmp"})
            t.push_back({n, format::bmp});
        for (const char* n : {"data/maparbre1.png", "data/flare.png", "data/aile.png", "data/flare_mask.png", "data/aile_mask.png",
                              "data/flare2.png", "data/flare3.png", "data/maparbre2.png", "data/greet1.png", "data/greet1mask.png"})
            t.push_back({n, format::png});
        return t;
    }();
    return table;
}

// Each pixel counts as the plain average of its channels, so (255, 128, 1) adds 128. Nothing is
// clipped: the rectangle must lie inside the picture, and an empty one gives NaN.
double picture::mean(int x0, int y0, int w, int h) const
{
    double sum = 0.0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint8_t* p = at(x, y);
            sum += (p[0] + p[1] + p[2]) / 3.0;
        }
    return sum / (double(w) * double(h));
}

// A file that can't be opened gives an empty vector, just as an empty file does; the picture
// readers then reject it by its size.
std::vector<std::uint8_t> read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fields are filled on the way, so a failure can leave out partly written. Chunk names are
// appended to those already there, so pass a fresh picture.
bool read_png(const std::string& path, picture& out, std::string& error)
{
    const std::vector<std::uint8_t> bytes = read_bytes(path);
    static const std::uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0) {
        error = "not a PNG";
        return false;
    }
    // Chunk names, straight from the file.
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t len = std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        out.chunks.emplace_back(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        // A chunk is its data plus 12 bytes: length, name and checksum, 4 each. IHDR holds 13
        // bytes, so the first step goes from 8 to 33.
        at += 12 + len;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
        error = img.message;
        return false;
    }
    out.width = int(img.width);
    out.height = int(img.height);
    // The header's own fields: colour type at byte 25, bit depth at 24.
    out.bit_depth = bytes[24];
    // The signature test only proved 8 bytes; it is libpng accepting the header that guarantees
    // this one exists.
    out.colour_type = bytes[25];
    // Colour types 4 and 6 carry alpha, kept apart from the colour.
    const bool with_alpha = (out.colour_type & 4) != 0;
    // This must come before the buffer is sized, since PNG_IMAGE_SIZE takes its 3 or 4 bytes a
    // pixel from the format.
    img.format = with_alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) {
        error = img.message;
        return false;
    }
    if (!with_alpha) {
        out.rgb = std::move(pixels);
        return true;
    }
    // Splitting keeps rgb at 3 bytes a pixel, as at() assumes: pixel 2 goes from bytes 8 to 11
    // into rgb 6 to 8 and alpha 2.
    const std::size_t n = std::size_t(out.width) * std::size_t(out.height);
    out.rgb.resize(n * 3);
    out.alpha.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t c = 0; c < 3; ++c)
            out.rgb[i * 3 + c] = pixels[i * 4 + c];
        out.alpha[i] = pixels[i * 4 + 3];
    }
    return true;
}

bool read_bmp(const std::string& path, picture& out, std::string& error)
{
    const std::vector<std::uint8_t> b = read_bytes(path);
    auto u16 = [&](std::size_t at) { return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8; };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    // The 14-byte file header and 40-byte info header make 54, which covers every header field
    // read below.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        error = "not a BMP";
        return false;
    }
    out.file_size = std::uint32_t(b.size());
    out.file_size_field = u32(2);
    out.pixel_offset = u32(10);
    if (u32(14) != 40) {
        error = "not a BITMAPINFOHEADER";
        return false;
    }
    out.width = int(u32(18));
    out.stored_height = int(std::int32_t(u32(22)));
    // A negative height marks rows stored top first. The sign stays in stored_height, and the rows
    // are not reordered.
    out.height = out.stored_height < 0 ? -out.stored_height : out.stored_height;
    out.bits_per_pixel = int(u16(28));
    out.compression = int(u32(30));
    if (out.bits_per_pixel != 24 || out.compression != 0) {
        error = "not 24-bit BI_RGB";
        return false;
    }
    // Rows are padded to a multiple of 4 bytes: 5 pixels need 15 bytes and take 16.
    const std::size_t row = (std::size_t(out.width) * 3 + 3) & ~std::size_t(3);
    if (out.pixel_offset + row * std::size_t(out.height) > b.size()) {
        error = "pixels run past the end";
        return false;
    }
    out.rgb.resize(std::size_t(out.width) * std::size_t(out.height) * 3);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const std::uint8_t* p = b.data() + out.pixel_offset + row * std::size_t(y) + std::size_t(x) * 3;
            std::uint8_t* q = out.rgb.data() + (std::size_t(y) * std::size_t(out.width) + std::size_t(x)) * 3;
            // BMP stores blue first, so the outer channels swap.
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
        }
    return true;
}

// The choice goes by the name's ending, in lower case only; anything but .png goes to the BMP
// reader.
bool read_picture(const std::string& path, picture& out, std::string& error)
{
    const bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    return png ? read_png(path, out, error) : read_bmp(path, out, error);
}

} // namespace asset_test
