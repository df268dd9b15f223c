// The BMP reader: every depth, compression, header and orientation read pixel
// for pixel, and broken files of every kind giving nothing.
#include "platform/dib_reader.h"
#include "tests/resources/bmp_bytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

using namespace bmp_bytes;

namespace {

// Runs two tables of BMP files through auxDIBImageLoad, one that must be read exactly and one that
// must give null. A case of the first is a dib filled by make; file turns it into bytes, write
// stores them, and pixels_of packs the loaded record back into 0xRRGGBB values to compare with the
// expected rows. The second table holds finished bytes, mostly a sound file with one thing changed
// or cut. Every loaded record belongs to the test and goes back through release.
constexpr std::uint32_t red = 0xFF0000;
constexpr std::uint32_t green = 0x00FF00;
constexpr std::uint32_t blue = 0x0000FF;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t black = 0x000000;

// The palette of the indexed fixtures: index 0 is a dark grey, so that a
// pixel an RLE stream skips (black) is told from index 0.
const std::vector<std::uint32_t> palette4 = {0x202020, red, green, blue};

// The width and height are those the record must report. They can differ from the file's: a
// top-down file has a negative height, and the record a positive one.
struct reader_case {
    const char* name;
    dib file;
    int width;
    int height;
    std::vector<std::uint32_t> rows;   // expected pixels, the record's first row first
};

// Cases print as their names.
void PrintTo(const reader_case& c, std::ostream* out)
{
    *out << c.name;
}

// Masks come last because only bit-field files have them. The declared colour count is left at 0,
// so a case that needs another sets it afterwards.
dib make(std::uint32_t header, int width, int height, std::uint16_t bits, std::uint32_t compression,
         std::vector<std::uint32_t> palette, bytes pixels, std::vector<std::uint32_t> masks = {})
{
    dib d;
    d.header_size = header;
    d.width = width;
    d.height = height;
    d.bits = bits;
    d.compression = compression;
    d.palette = std::move(palette);
    d.pixels = std::move(pixels);
    d.masks = std::move(masks);
    return d;
}

// A 3 x 2 picture, bottom row first: dark, red, green / blue, dark, red.
const std::vector<std::uint32_t> indexed_3x2 = {0x202020, red, green, blue, 0x202020, red};
// The same picture in 1 bit: dark, red, dark / red, red, dark.
const std::vector<std::uint32_t> one_bit_3x2 = {0x202020, red, 0x202020, red, red, 0x202020};

// Bottom row white, black, grey; top row red, green, blue.
const std::vector<std::uint32_t> colour_3x2 = {white, black, 0x848484, red, green, blue};

// Blue, green, red for each pixel. A row of three takes 9 bytes and is padded with 3 zeros to a
// multiple of four.
const bytes rows_24 = {0xFF, 0xFF, 0xFF, 0, 0, 0, 0x84, 0x84, 0x84, 0, 0, 0,
                       0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0};

// Indexed pixels are packed from the high bits down, and each row is filled to four bytes. In
// one_bit, 0x40 is 01000000, so the first three pixels are 0, 1, 0: dark, red, dark. In four_bit,
// 0x01 0x20 gives 0, 1, 2 and a spare half byte. Sixteen-bit values are low byte first: 0x10 0x42
// is 0x4210, which is 16 in each of the three 5-bit fields.
std::vector<reader_case> reader_cases()
{
    // In rle8, {5, 1} is five pixels of index 1 and {0, 0} ends the row. {0, 3, 2, 3, 1, 0} is
    // three literal pixels and a pad byte, and {0, 2, 2, 0} moves two to the right. In
    // rle8_jump_up the move {0, 2, 1, 1} counts from after the first pixel: from column 1 of row 0
    // to column 2 of row 1, where the green one lands. In rle4, {5, 0x12} alternates the two
    // halves: 1, 2, 1, 2, 1.
    std::vector<reader_case> cases = {
        {"one_bit", make(info_header, 3, 2, 1, BI_RGB, {0x202020, red}, {0x40, 0, 0, 0, 0xC0, 0, 0, 0}),
         3, 2, one_bit_3x2},
        {"one_bit_core", make(core_header, 3, 2, 1, BI_RGB, {0x202020, red}, {0x40, 0, 0, 0, 0xC0, 0, 0, 0}),
         3, 2, one_bit_3x2},
        {"four_bit", make(info_header, 3, 2, 4, BI_RGB, palette4, {0x01, 0x20, 0, 0, 0x30, 0x10, 0, 0}),
         3, 2, indexed_3x2},
        {"eight_bit", make(info_header, 3, 2, 8, BI_RGB, palette4, {0, 1, 2, 0, 3, 0, 1, 0}), 3, 2,
         indexed_3x2},
        {"eight_bit_core", make(core_header, 3, 2, 8, BI_RGB, palette4, {0, 1, 2, 0, 3, 0, 1, 0}), 3, 2,
         indexed_3x2},
        {"eight_bit_v5", make(v5_header, 3, 2, 8, BI_RGB, palette4, {0, 1, 2, 0, 3, 0, 1, 0}), 3, 2,
         indexed_3x2},
        // 5-5-5: 16 of 31 widens to 132.
        {"sixteen_bit_555", make(info_header, 3, 2, 16, BI_RGB, {},
                                 {0xFF, 0x7F, 0x00, 0x00, 0x10, 0x42, 0, 0,
                                  0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0, 0}),
         3, 2, colour_3x2},
        // 5-6-5 in masks after the info header: 32 of 63 widens to 130.
        {"sixteen_bit_565_fields", make(info_header, 3, 2, 16, BI_BITFIELDS, {},
                                        {0xFF, 0xFF, 0x00, 0x00, 0x10, 0x84, 0, 0,
                                         0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0},
                                        {0xF800, 0x07E0, 0x001F}),
         3, 2, {white, black, 0x848284, red, green, blue}},
        // 4-4-4 in a V4 header: 8 of 15 widens to 136, 1 of 15 to 17.
        {"sixteen_bit_444_v4", make(v4_header, 3, 1, 16, BI_BITFIELDS, {}, {0x00, 0x0F, 0x80, 0x00, 0x01, 0x00, 0, 0},
                                    {0x0F00, 0x00F0, 0x000F}),
         3, 1, {red, 0x008800, 0x000011}},
        {"sixteen_bit_555_fields_v3", make(v3_header, 3, 2, 16, BI_BITFIELDS, {},
                                           {0xFF, 0x7F, 0x00, 0x00, 0x10, 0x42, 0, 0,
                                            0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0, 0},
                                           {0x7C00, 0x03E0, 0x001F}),
         3, 2, colour_3x2},
        {"twenty_four_bit", make(info_header, 3, 2, 24, BI_RGB, {}, rows_24), 3, 2, colour_3x2},
        {"twenty_four_bit_core", make(core_header, 3, 2, 24, BI_RGB, {}, rows_24), 3, 2, colour_3x2},
        // The last row may come without its padding.
        {"twenty_four_bit_unpadded_end",
         make(info_header, 3, 2, 24, BI_RGB, {}, bytes(rows_24.begin(), rows_24.end() - 3)), 3, 2,
         colour_3x2},
        // The fourth byte is not alpha in a plain 32-bit file.
        {"thirty_two_bit", make(info_header, 2, 1, 32, BI_RGB, {}, {0x30, 0x20, 0x10, 0x00, 0x01, 0x02, 0x03, 0xAA}),
         2, 1, {0x102030, 0x030201}},
        {"thirty_two_bit_rgba_v5", make(v5_header, 2, 1, 32, BI_BITFIELDS, {},
                                        {0x10, 0x20, 0x30, 0x00, 0x01, 0x02, 0x03, 0xFF},
                                        {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}),
         2, 1, {0x102030, 0x010203}},
        // 10-10-10: 512 of 1023 widens to 128.
        {"thirty_two_bit_ten_bits_v4", make(v4_header, 2, 1, 32, BI_BITFIELDS, {},
                                            {0xFF, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20},
                                            {0x3FF00000, 0x000FFC00, 0x000003FF}),
         2, 1, {0x0000FF, 0x800000}},
        // Top-down files give the same record as bottom-up ones.
        {"top_down_twenty_four_bit", make(info_header, 3, -2, 24, BI_RGB, {},
                                          {0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0,
                                           0xFF, 0xFF, 0xFF, 0, 0, 0, 0x84, 0x84, 0x84, 0, 0, 0}),
         3, 2, colour_3x2},
        {"top_down_eight_bit", make(info_header, 3, -2, 8, BI_RGB, palette4, {3, 0, 1, 0, 0, 1, 2, 0}), 3, 2,
         indexed_3x2},
        {"top_down_sixteen_bit_fields", make(v5_header, 3, -1, 16, BI_BITFIELDS, {}, {0x00, 0x0F, 0x80, 0x00, 0x01, 0x00},
                                             {0x0F00, 0x00F0, 0x000F}),
         3, 1, {red, 0x008800, 0x000011}},
        // Runs, an odd absolute run with its pad byte, a jump right, end of picture.
        {"rle8", make(info_header, 5, 3, 8, BI_RLE8, palette4,
                      {5, 1, 0, 0,
                       0, 3, 2, 3, 1, 0, 2, 2, 0, 0,
                       0, 2, 2, 0, 2, 3, 0, 1}),
         5, 3,
         {red, red, red, red, red,
          green, blue, red, green, green,
          black, black, blue, blue, black}},
        // A jump up into the next row, and rows left by end of picture stay black.
        {"rle8_jump_up", make(info_header, 3, 4, 8, BI_RLE8, palette4,
                              {1, 1, 0, 2, 1, 1, 1, 2, 0, 0, 3, 3, 0, 1}),
         3, 4,
         {red, black, black,
          black, black, green,
          blue, blue, blue,
          black, black, black}},
        // A stream may end with its last end of line and no end of picture.
        {"rle8_without_end", make(info_header, 2, 2, 8, BI_RLE8, palette4, {2, 1, 0, 0, 2, 0, 0, 0}), 2, 2,
         {red, red, 0x202020, 0x202020}},
        // Alternating runs, an odd absolute run of three bytes with its pad.
        {"rle4", make(info_header, 5, 2, 4, BI_RLE4, palette4,
                      {5, 0x12, 0, 0,
                       0, 5, 0x31, 0x23, 0x10, 0, 0, 1}),
         5, 2,
         {red, green, red, green, red,
          blue, red, green, blue, red}},
        // A palette shorter than 2^bits, declared or not, is all the file has.
        {"palette_declared_short", [] {
             // Built in a function of its own because make takes no colour count. With 2 declared
             // the palette ends after two entries; the case after this one declares 0, which in
             // the format means all 256, and only the pixel offset shows that the palette is
             // shorter.
             dib d = make(info_header, 2, 1, 8, BI_RGB, {red, blue}, {1, 0, 0, 0});
             d.colours_used = 2;
             return d;
         }(),
         2, 1, {blue, red}},
        {"palette_short_before_pixels", make(info_header, 2, 1, 8, BI_RGB, {red, blue}, {1, 0, 0, 0}), 2, 1,
         {blue, red}},
        {"one_pixel", make(info_header, 1, 1, 24, BI_RGB, {}, {1, 2, 3}), 1, 1, {0x030201}},
    };
    return cases;
}

// One file for each name, so names must differ between cases or one would overwrite another's
// file.
std::string temp_path(const std::string& name)
{
    return testing::TempDir() + "bmp_reader_" + name + ".bmp";
}

std::vector<std::uint32_t> pixels_of(const AUX_RGBImageRec& image)
{
    std::vector<std::uint32_t> pixels;
    // The record has no padding between rows, so pixel i is simply at byte 3 * i, counted across
    // the row ends. Sizes come from the record itself; a wrong one gives a list of another length
    // and fails the comparison.
    for (int i = 0; i < image.sizeX * image.sizeY; ++i) {
        const unsigned char* p = image.data + 3 * i;
        // The record holds red first, the reverse of the order in a 24-bit file: stored 1, 2, 3 in
        // the one_pixel case comes back as 0x030201.
        pixels.push_back(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
    }
    return pixels;
}

void release(AUX_RGBImageRec* image)
{
    // Takes null, so a test may call it whether or not the load gave a record. The check guards
    // only the read of the data pointer; std::free itself accepts null.
    if (image)
        std::free(image->data);
    std::free(image);
}

class bmp_reader : public testing::TestWithParam<reader_case> {};

TEST_P(bmp_reader, reads_every_pixel_in_stored_order)
{
    const reader_case& c = GetParam();
    const std::string path = temp_path(c.name);
    write(path, file(c.file));
    AUX_RGBImageRec* image = auxDIBImageLoad(path.c_str());
    // An assertion and not an expectation, as the lines below read through the pointer.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sizeX, c.width);
    EXPECT_EQ(image->sizeY, c.height);
    // Rows are compared in the order of the record, bottom row first, for top-down files too.
    EXPECT_EQ(pixels_of(*image), c.rows);
    release(image);
}

INSTANTIATE_TEST_SUITE_P(files, bmp_reader, testing::ValuesIn(reader_cases()),
                         [](const testing::TestParamInfo<reader_case>& param) {
                             // The case's name becomes part of the test's name, so it may hold
                             // only letters, digits and underscores and must be unique within its
                             // table.
                             return std::string(param.param.name);
                         });

// Broken files, each a small change to a sound one.
struct broken_case {
    const char* name;
    // Raw bytes and not a dib, since many of these faults, such as a file that ends inside its
    // header, cannot be described by one.
    bytes contents;
};

void PrintTo(const broken_case& c, std::ostream* out)
{
    *out << c.name;
}

// 78 bytes: 14 and 40 of headers, 16 for four palette entries, and two rows of four bytes. The
// offsets below fit this file because it has the 40-byte header.
bytes sound_8bit()
{
    return file(make(info_header, 3, 2, 8, BI_RGB, palette4, {0, 1, 2, 0, 3, 0, 1, 0}));
}

// Works on its own copy, so one sound file serves for many cases. It writes four bytes
// little-endian, even where the field is narrower.
bytes changed(bytes contents, std::size_t at, std::uint32_t value)
{
    set32(&contents, at, value);
    return contents;
}

// Only for lengths up to the present size; a longer one would add zeros to the file.
bytes cut(bytes contents, std::size_t length)
{
    contents.resize(length);
    return contents;
}

// Declares a colour count without touching the palette that is stored.
dib with_colours_used(dib d, std::uint32_t colours)
{
    d.colours_used = colours;
    return d;
}

// Field offsets in the file.
constexpr std::size_t pixel_offset_at = 10;
// From here on each offset is 14, the length of the file header, plus the place in the info
// header: the width at 4 becomes 18, the height at 8 becomes 22. A core header has 16-bit sides
// and does not fit these.
constexpr std::size_t header_size_at = 14;
constexpr std::size_t width_at = 18;
constexpr std::size_t height_at = 22;
constexpr std::size_t bits_at = 28;   // 16 bits; the field after it is zero here
constexpr std::size_t compression_at = 30;

// Each case should have one reason to be refused, so that a reader which misses that check is
// caught by the case's name. A new one is best made from a file that is known to load.
std::vector<broken_case> broken_cases()
{
    const bytes sound = sound_8bit();
    // The last 8 bytes are the two rows, so this is 70. Cutting there keeps the headers and the
    // whole palette and leaves no pixel at all.
    const std::size_t pixels_at = sound.size() - 8;
    // A picture of 3 x 2 unless told otherwise, with four palette entries, so 3 is the last index
    // allowed and a row is full after three pixels.
    const auto rle8 = [](bytes stream, int width = 3, int height = 2) {
        return file(make(info_header, width, height, 8, BI_RLE8, palette4, std::move(stream)));
    };
    // cut_in_masks ends at 60, inside the second of the masks that run from 54 to 66.
    // rows_past_the_file needs 12 bytes of rows and has 8. last_row_one_byte_short loses the pad
    // byte, which may be missing, and one pixel, which may not. In fields_overlapping, 0xFC00 and
    // 0x07E0 share the bit 0x0400. rle_jump_past_right_edge moves 4 in a row of 3.
    // rle_cut_mid_picture ends after the first of two rows, unlike rle8_without_end above, whose
    // rows are all there.
    return {
        {"empty", {}},
        {"magic_only", {'B', 'M'}},
        {"wrong_magic", [&] { bytes b = sound; b[0] = 'M'; b[1] = 'B'; return b; }()},
        {"cut_in_file_header", cut(sound, 12)},
        {"cut_in_info_header", cut(sound, 30)},
        {"cut_in_v5_header", cut(file(make(v5_header, 1, 1, 24, BI_RGB, {}, {1, 2, 3})), 100)},
        {"cut_in_masks", cut(file(make(info_header, 1, 1, 16, BI_BITFIELDS, {}, {}, {0xF800, 0x07E0, 0x001F})), 60)},
        {"header_size_zero", changed(sound, header_size_at, 0)},
        {"header_size_odd", changed(sound, header_size_at, 41)},
        {"header_size_huge", changed(sound, header_size_at, 0x7FFFFFFF)},
        {"width_zero", changed(sound, width_at, 0)},
        {"width_negative", changed(sound, width_at, static_cast<std::uint32_t>(-3))},
        {"height_zero", changed(sound, height_at, 0)},
        {"height_most_negative", changed(sound, height_at, 0x80000000)},
        {"core_width_zero", file(make(core_header, 0, 2, 24, BI_RGB, {}, rows_24))},
        {"width_past_limit", changed(sound, width_at, 40000)},
        // Small enough on each side, far too many pixels for a few bytes of RLE.
        {"rle_absurd_picture", rle8({0, 1}, 30000, 30000)},
        {"rows_past_the_file", changed(sound, height_at, 3)},
        {"last_row_one_byte_short", cut(sound, sound.size() - 2)},
        {"no_pixels", cut(sound, pixels_at)},
        {"pixel_offset_past_file", changed(sound, pixel_offset_at, 5000)},
        {"pixel_offset_inside_header", changed(sound, pixel_offset_at, 20)},
        {"bits_seven", changed(sound, bits_at, 7)},
        {"bits_zero", changed(sound, bits_at, 0)},
        {"bits_two", changed(sound, bits_at, 2)},
        {"compression_jpeg", changed(sound, compression_at, 4)},
        {"compression_png", changed(sound, compression_at, 5)},
        {"compression_unknown", changed(sound, compression_at, 9)},
        {"rle8_on_four_bits", file(make(info_header, 3, 2, 4, BI_RLE8, palette4, {3, 1, 0, 1}))},
        {"rle4_on_eight_bits", file(make(info_header, 3, 2, 8, BI_RLE4, palette4, {3, 1, 0, 1}))},
        {"fields_on_twenty_four_bits", file(make(info_header, 3, 2, 24, BI_BITFIELDS, {}, rows_24, {0xFF0000, 0xFF00, 0xFF}))},
        {"fields_on_eight_bits", file(make(info_header, 3, 2, 8, BI_BITFIELDS, {}, {0, 1, 2, 0, 3, 0, 1, 0}, {0xE0, 0x1C, 0x03}))},
        {"fields_overlapping", file(make(info_header, 1, 1, 16, BI_BITFIELDS, {}, {0, 0, 0, 0}, {0xFC00, 0x07E0, 0x001F}))},
        {"fields_not_one_run", file(make(info_header, 1, 1, 16, BI_BITFIELDS, {}, {0, 0, 0, 0}, {0xF0F0, 0x0F00, 0x000F}))},
        {"fields_past_sixteen_bits", file(make(info_header, 1, 1, 16, BI_BITFIELDS, {}, {0, 0, 0, 0}, {0x1F0000, 0x07E0, 0x001F}))},
        {"top_down_rle", file(make(info_header, 3, -2, 8, BI_RLE8, palette4, {3, 1, 0, 0, 3, 1, 0, 1}))},
        {"index_past_palette_8", file(with_colours_used(make(info_header, 2, 1, 8, BI_RGB, {red, blue}, {1, 5, 0, 0}), 2))},
        {"index_past_palette_4", file(with_colours_used(make(info_header, 2, 1, 4, BI_RGB, {red, green, blue}, {0x03, 0, 0, 0}), 3))},
        {"index_past_palette_1", file(with_colours_used(make(info_header, 2, 1, 1, BI_RGB, {red}, {0x40, 0, 0, 0}), 1))},
        {"index_without_palette", file(make(info_header, 2, 1, 8, BI_RGB, {}, {0, 0, 0, 0}))},
        {"rle_run_index_past_palette", rle8({3, 9, 0, 0, 3, 1, 0, 1})},
        {"rle_absolute_index_past_palette", rle8({0, 3, 1, 9, 2, 0, 0, 0, 3, 1, 0, 1})},
        {"rle_run_past_row", rle8({4, 1, 0, 0, 3, 1, 0, 1})},
        {"rle_absolute_past_row", rle8({0, 4, 1, 1, 1, 1, 0, 1})},
        {"rle_run_after_a_full_row", rle8({3, 1, 1, 1, 0, 0, 0, 1})},
        {"rle_jump_past_right_edge", rle8({0, 2, 4, 0, 0, 1})},
        {"rle_jump_past_top", rle8({0, 2, 0, 3, 0, 1})},
        {"rle_rows_past_top", rle8({3, 1, 0, 0, 3, 1, 0, 0, 1, 1, 0, 1})},
        {"rle_cut_mid_picture", rle8({3, 1, 0, 0})},
        {"rle_cut_in_absolute_run", rle8({0, 3, 1})},
        {"rle_cut_in_jump", rle8({0, 2, 1})},
        {"rle4_run_past_row", file(make(info_header, 3, 1, 4, BI_RLE4, palette4, {4, 0x12, 0, 1}))},
    };
}

class broken_bmp : public testing::TestWithParam<broken_case> {};

TEST_P(broken_bmp, gives_nothing)
{
    const broken_case& c = GetParam();
    // The prefix keeps these files apart from those of the reader cases, should a name occur in
    // both tables.
    const std::string path = temp_path(std::string("broken_") + c.name);
    write(path, c.contents);
    AUX_RGBImageRec* image = auxDIBImageLoad(path.c_str());
    // An expectation, so that a record returned against the rule is still released below.
    EXPECT_EQ(image, nullptr);
    release(image);
}

// The prefix files serves for both tables; the fixture's name keeps their tests apart.
INSTANTIATE_TEST_SUITE_P(files, broken_bmp, testing::ValuesIn(broken_cases()),
                         [](const testing::TestParamInfo<broken_case>& param) {
                             return std::string(param.param.name);
                         });

TEST(bmp_reader_file, gives_nothing_without_a_readable_file)
{
    // No path at all must be answered with null and not passed on to the system.
    EXPECT_EQ(auxDIBImageLoad(nullptr), nullptr);
    // No test writes this name, so the file is missing unless something else put it there.
    EXPECT_EQ(auxDIBImageLoad(temp_path("never_written").c_str()), nullptr);
    // On Linux a directory can be opened with fopen for reading, and only reading from it fails.
    // The refusal therefore cannot rest on the open alone.
    EXPECT_EQ(auxDIBImageLoad(testing::TempDir().c_str()), nullptr);
}

} // namespace
