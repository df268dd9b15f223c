// What the picture readers refuse before they read: files that are not
// regular (a FIFO would block the open), pictures beyond the side and pixel
// limits, and textures past the budget for all of them together. Real files
// in a scratch folder, real pngBind on a headless GL context.
#include "platform/common/picture_limits.h"
#include "platform/common/regular_file.h"
#include "platform/dib_reader.h"
#include "platform/png_bind.h"
#include "tests/support/fixture_png.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string scratch(const std::string& name)
{
    static const scratch_folder folder("quiradel-picture-limits");
    return folder.file(name);
}

void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

void le32(std::vector<unsigned char>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// An 8-bit RLE BMP that claims the given size and paints nothing: header,
// a grey palette, and the end of the picture.
std::vector<unsigned char> rle_bmp(std::uint32_t width, std::uint32_t height)
{
    std::vector<unsigned char> b = {'B', 'M'};
    const std::uint32_t pixels_at = 14 + 40 + 1024;
    le32(b, pixels_at + 2);
    le32(b, 0);
    le32(b, pixels_at);
    le32(b, 40);
    le32(b, width);
    le32(b, height);
    b.insert(b.end(), {1, 0, 8, 0});
    le32(b, 1);   // BI_RLE8
    le32(b, 2);
    le32(b, 2835);
    le32(b, 2835);
    le32(b, 256);
    le32(b, 0);
    for (int i = 0; i < 256; ++i)
        b.insert(b.end(), {static_cast<unsigned char>(i), static_cast<unsigned char>(i),
                           static_cast<unsigned char>(i), 0});
    b.insert(b.end(), {0, 1});
    return b;
}

std::string png_of(const std::string& name, int width, int height)
{
    const std::string path = scratch(name);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3, 0x80);
    EXPECT_TRUE(fixture::write_png(path, width, height, 3, pixels.data()));
    return path;
}

GLuint bind_png(const std::string& path)
{
    return pngBind(path.c_str(), PNG_NOMIPMAPS, PNG_SOLID, nullptr, GL_REPEAT, GL_NEAREST,
                   GL_NEAREST);
}

} // namespace

TEST(regular_file, opens_a_file_and_refuses_fifos_directories_and_missing_names_at_once)
{
    const std::string file = scratch("plain");
    write_bytes(file, {1, 2, 3});
    const std::string fifo = scratch("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string dir = scratch("folder");
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);

    long long size = 0;
    const char* why = nullptr;
    std::FILE* opened = open_regular_file(file.c_str(), &size, &why);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(std::fgetc(opened), 1);   // read in blocking mode, from the start
    std::fclose(opened);

    struct refusal {
        std::string name;
        const char* why;
    };
    for (const refusal& r : {refusal{fifo, "not a regular file"}, refusal{dir, "not a regular file"},
                             refusal{scratch("never_made"), "no such file"}}) {
        why = nullptr;
        EXPECT_EQ(open_regular_file(r.name.c_str(), &size, &why), nullptr) << r.name;
        EXPECT_STREQ(why, r.why) << r.name;
    }
}

TEST(picture_limits, the_bmp_reader_takes_sides_up_to_the_limit_and_no_more)
{
    struct size_case {
        std::uint32_t width, height;
        bool taken;
    };
    // The limits as numbers, so that a change of the constants shows here.
    const size_case cases[] = {
        {4096, 1, true},
        {1, 4096, true},
        {4097, 1, false},
        {1, 4097, false},
        {2048, 4096, true},                   // the pixel limit itself
        {4096, 2048, true},
        {2049, 4096, false},                  // one column of pixels beyond
        {4096, 2049, false},
        {4096, 4096, false},                  // sides within, pixels beyond
        {8192, 8192, false},
    };
    for (const size_case& c : cases) {
        const std::string path =
            scratch("rle_" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".bmp");
        write_bytes(path, rle_bmp(c.width, c.height));
        AUX_RGBImageRec* image = auxDIBImageLoad(path.c_str());
        EXPECT_EQ(image != nullptr, c.taken) << c.width << " x " << c.height;
        if (image) {
            EXPECT_EQ(image->sizeX, static_cast<int>(c.width));
            std::free(image->data);
            std::free(image);
        }
    }
}

TEST(picture_limits, png_bind_takes_sides_up_to_the_limit_and_names_what_it_refuses)
{
    OPEN_TEST_GL(4, 4);
    EXPECT_NE(bind_png(png_of("side.png", 4096, 1)), 0u);
    EXPECT_NE(bind_png(png_of("pixels.png", 2048, 4096)), 0u);

    const std::string wide = png_of("wide.png", 4097, 1);
    const std::string square = png_of("square.png", 4096, 4096);
    const std::string tall = png_of("tall.png", 4096, 2049);
    const std::string fifo = scratch("fifo.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct refusal {
        std::string name;
        const char* why;
    };
    for (const refusal& r : {refusal{wide, "larger than a picture may be"},
                             refusal{square, "larger than a picture may be"},
                             refusal{tall, "larger than a picture may be"},
                             refusal{fifo, "not a regular file"},
                             refusal{scratch("missing.png"), "no such file"}}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(bind_png(r.name), 0u) << r.name;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "quiradel: cannot read the picture \"" + r.name + "\": " + r.why + "\n");
    }
}

TEST(picture_limits, textures_past_the_budget_are_refused_and_those_within_it_made)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a child of its own: the budget is the whole process's.
    EXPECT_EXIT(
        {
            test_gl::open(4, 4);
            const std::string small = png_of("budget.png", 64, 64);   // 12 kB as RGB
            const std::string bmp = scratch("budget.bmp");
            write_bytes(bmp, rle_bmp(4, 4));
            // A BMP costs its RGB bytes: 4 x 4 x 3.
            const unsigned long long before = texture_bytes_charged();
            AUX_RGBImageRec* first = auxDIBImageLoad(bmp.c_str());
            if (!first || texture_bytes_charged() - before != 48)
                std::exit(7);
            std::free(first->data);
            std::free(first);
            // 256 MiB in all.
            const unsigned long long left = 268435456ULL - texture_bytes_charged();
            if (!charge_texture_budget(left - 64 * 64 * 3))
                std::exit(2);
            if (bind_png(small) == 0)
                std::exit(3);            // just fits
            if (bind_png(small) != 0)
                std::exit(4);            // one too many
            if (auxDIBImageLoad(bmp.c_str()))
                std::exit(5);
            std::exit(charge_texture_budget(1) ? 6 : 0);
        },
        testing::ExitedWithCode(0), "budget.png\": the pictures loaded so far leave no room");
}
