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

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes small files in a scratch folder and feeds them to open_regular_file, auxDIBImageLoad and
// pngBind, checking what is taken, what is refused and with which words. BMPs come from rle_bmp
// through write_bytes, PNGs from png_of, and scratch gives each a path. The texture budget is one
// running total for the process, so the tests that measure or fill it do so in a child process and
// report through its exit code. A GL context has to be open before pngBind is called.
std::string scratch(const std::string& name)
{
    // Made once, on the first call, so all names of one process land in one folder. mkdtemp writes
    // the chosen letters over the X's, which is why the pattern is a writable array and not a
    // pointer to a literal.
    static const std::string dir = [] {
        char pattern[] = "/tmp/picture_limits.XXXXXX";
        return std::string(mkdtemp(pattern));
    }();
    return dir + "/" + name;
}

void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // ASSERT_NE returns from this function alone, which is why it returns void. The failure is
    // recorded and the calling test goes on.
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

void le32(std::vector<unsigned char>& out, std::uint32_t v)
{
    // Lowest byte first, whatever the host's own order: 1078 is 0x436 and goes out as 36 04 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// An 8-bit RLE BMP that claims the given size and paints nothing: header,
// a grey palette, and the end of the picture.
std::vector<unsigned char> rle_bmp(std::uint32_t width, std::uint32_t height)
{
    std::vector<unsigned char> b = {'B', 'M'};
    // The file header, the info header and 256 palette entries of four bytes: the pixels start at
    // 1078.
    const std::uint32_t pixels_at = 14 + 40 + 1024;
    // The two bytes more are the end-of-picture code, so the file is 1080 bytes whatever size it
    // claims.
    le32(b, pixels_at + 2);
    le32(b, 0);
    le32(b, pixels_at);
    le32(b, 40);
    le32(b, width);
    le32(b, height);
    // Two 16-bit fields, low byte first: one plane, eight bits a pixel.
    b.insert(b.end(), {1, 0, 8, 0});
    le32(b, 1);   // BI_RLE8
    // The stored size of the RLE stream, which is just the end code.
    le32(b, 2);
    le32(b, 2835);
    le32(b, 2835);
    le32(b, 256);
    le32(b, 0);
    for (int i = 0; i < 256; ++i)
        b.insert(b.end(), {static_cast<unsigned char>(i), static_cast<unsigned char>(i),
                           static_cast<unsigned char>(i), 0});
    // Zero then one ends an RLE picture. No row needs data before it, so a picture of millions of
    // pixels can be claimed without a large file.
    b.insert(b.end(), {0, 1});
    return b;
}

std::string png_of(const std::string& name, int width, int height)
{
    const std::string path = scratch(name);
    // The cast comes first so that the whole product is worked out in size_t. Three bytes a pixel,
    // all the same grey.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3, 0x80);
    EXPECT_TRUE(fixture::write_png(path, width, height, 3, pixels.data()));
    return path;
}

// Returns 0 when the picture is refused. Without mipmaps only level 0 is stored, which keeps the
// sums in the budget test simple.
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

    picture_identity identity;
    const char* why = nullptr;
    std::FILE* opened = open_regular_file(file.c_str(), &identity, &why);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(identity.size, 3);
    EXPECT_EQ(std::fgetc(opened), 1);   // read in blocking mode, from the start
    std::fclose(opened);

    struct refusal {
        std::string name;
        std::string why;
    };
    const std::string dangling = scratch("dangling");
    // symlink does not look at its target, so a link to a name that was never made is itself made
    // without error.
    ASSERT_EQ(symlink(scratch("nowhere").c_str(), dangling.c_str()), 0);
    const std::string loop = scratch("loop");
    // A link to itself can never be resolved, and the system reports ELOOP for it.
    ASSERT_EQ(symlink(loop.c_str(), loop.c_str()), 0);
    std::vector<refusal> refusals = {
        {fifo, "not a regular file"},
        {dir, "not a regular file"},
        {scratch("never_made"), "no such file"},
        {dangling, "a symbolic link to no file"},
        {loop, std::strerror(ELOOP)},
    };
    // Root reads a file whatever its mode.
    const std::string locked = scratch("locked");
    write_bytes(locked, {1});
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    if (geteuid() != 0)
        refusals.push_back({locked, std::strerror(EACCES)});
    for (const refusal& r : refusals) {
        // Cleared for each name, so that a reason left by the one before cannot pass for this
        // one's.
        why = nullptr;
        EXPECT_EQ(open_regular_file(r.name.c_str(), &identity, &why), nullptr) << r.name;
        EXPECT_STREQ(why, r.why.c_str()) << r.name;
    }
}

TEST(picture_limits, the_bmp_reader_bounds_the_pixels_and_not_the_sides)
{
    struct size_case {
        std::uint32_t width, height;
        bool taken;
    };
    // The bound on pixels is 4096 x 4096 = 16777216. One column more adds 4096 pixels and is
    // refused, though both sides are far below 8192. A side of exactly picture_max_side is taken
    // and one more is not, however few the pixels.
    const size_case cases[] = {
        {4100, 4, true},                      // wider than any side the demo has
        {1, 20000, true},
        {picture_max_side, 1, true},
        {picture_max_side + 1, 1, false},
        {4096, 4096, true},                   // the pixel bound itself
        {4097, 4096, false},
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
            EXPECT_EQ(image->sizeY, static_cast<int>(c.height));
            // The record and its pixels are two separate blocks owned by the caller. The pixels go
            // first, as their pointer is in the record.
            std::free(image->data);
            std::free(image);
        }
        std::remove(path.c_str());
    }
}

TEST(picture_limits, png_bind_bounds_the_pixels_of_picture_and_texture_and_names_what_it_refuses)
{
    OPEN_TEST_GL(4, 4);
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    // The 5000 pixel wide case needs a texture 8192 wide. A context with a smaller limit could not
    // show what the test expects.
    ASSERT_GE(max_size, 8192) << "the cases fit sides up to 8192";
    struct taken_case {
        int width, height;
        GLint texture_width, texture_height;
    };
    // Each side is expected to grow to the next power of two: 5000 to 8192, 3000 to 4096. Sides of
    // 4 and 4096 are powers already and stay.
    for (const taken_case& c : {taken_case{5000, 4, 8192, 4}, taken_case{3000, 3000, 4096, 4096},
                                taken_case{4096, 4096, 4096, 4096}}) {
        const std::string path =
            png_of("taken_" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png",
                   c.width, c.height);
        ASSERT_NE(bind_png(path), 0u) << c.width << " x " << c.height;
        GLint width = 0;
        GLint height = 0;
        // The queries read the texture bound at the moment, so they rely on pngBind leaving the
        // new one bound.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        EXPECT_EQ(width, c.texture_width) << c.width << " x " << c.height;
        EXPECT_EQ(height, c.texture_height) << c.width << " x " << c.height;
        GLuint name = 0;
        // The name is taken from the binding, and the texture is deleted before the next, possibly
        // large, one is made.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, reinterpret_cast<GLint*>(&name));
        glDeleteTextures(1, &name);
        std::remove(path.c_str());
    }

    const std::string pixels = png_of("pixels.png", 4097, 4096);
    // Within the bound, but fitted to 8192 x 4096.
    const std::string fitted = png_of("fitted.png", 4097, 2049);
    const std::string fifo = scratch("fifo.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct refusal {
        std::string name;
        const char* why;
    };
    // 4097 x 4096 is over the bound as it stands. 4097 x 2049 is 8394753 pixels and under it, but
    // its 8192 x 4096 texture has 33554432, twice the bound, so the two give different reasons.
    for (const refusal& r : {refusal{pixels, "larger than a picture may be"},
                             refusal{fitted, "its texture would be larger than a picture may be"},
                             refusal{fifo, "not a regular file"},
                             refusal{scratch("missing.png"), "no such file"}}) {
        // Capture starts before the call and is ended by reading it, once for each name. The whole
        // text is compared, so a second message would fail too.
        testing::internal::CaptureStderr();
        EXPECT_EQ(bind_png(r.name), 0u) << r.name;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "quiradel: cannot read the picture \"" + r.name + "\": " + r.why + "\n");
    }
}

namespace {

// Each picture's charge, in a child: 0 when all are right.
[[noreturn]] void charge_each_picture()
{
    test_gl::open(4, 4);
    struct charge_case {
        std::string path;
        bool mipmaps;
        unsigned long long bytes;
    };
    const std::string bmp = scratch("charged.bmp");
    write_bytes(bmp, rle_bmp(6, 2));
    // The three charges are 8192, 172 and 48 bytes. The chain of the second is 8 x 4, 4 x 2, 2 x 1
    // and 1 x 1, or 43 texels of four bytes. The BMP counts at its own 6 x 2, not at a fitted
    // size.
    const charge_case cases[] = {
        // Solid: RGB in the file, four bytes a texel in the store.
        {png_of("charged.png", 64, 32), false, 64 * 32 * 4},
        // Fitted to 8 x 4, with its chain down to 1 x 1.
        {png_of("chained.png", 6, 3), true, (32 + 8 + 2 + 1) * 4},
        {bmp, false, 6 * 2 * 4},
    };
    // Goes up with each case, so an exit code of 10, 11 or 12 names the picture with the wrong
    // charge; 2 and 3 mean that one did not load.
    int code = 10;
    for (const charge_case& c : cases) {
        // The total only has meaning as a difference here, since earlier cases have already added
        // to it.
        const unsigned long long before = texture_bytes_charged();
        if (c.path == bmp) {
            AUX_RGBImageRec* image = auxDIBImageLoad(bmp.c_str());
            if (!image)
                std::exit(2);
            // The charge is read after this, so it is expected to outlast the freed pixels.
            std::free(image->data);
            std::free(image);
        } else if (pngBind(c.path.c_str(), c.mipmaps ? PNG_SIMPLEMIPMAPS : PNG_NOMIPMAPS,
                           PNG_SOLID, nullptr, GL_REPEAT, GL_NEAREST, GL_NEAREST) == 0) {
            std::exit(3);
        }
        if (texture_bytes_charged() - before != c.bytes) {
            std::fprintf(stderr, "%s: charged %llu\n", c.path.c_str(),
                         texture_bytes_charged() - before);
            std::exit(code);
        }
        ++code;
    }
    std::exit(0);
}

} // namespace

TEST(picture_limits, textures_are_charged_at_what_they_store)
{
    // This style starts the test program afresh for the child, so nothing charged by earlier tests
    // is carried into it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a child of its own: the budget is the whole process's.
    EXPECT_EXIT(charge_each_picture(), testing::ExitedWithCode(0), "");
}

// Leaves room for exactly 64 x 64 x 4 = 16384 bytes, so the first binding fills the budget and the
// second is refused. After that a BMP of 4 x 4 and even a single byte must be refused. The exit
// code tells which step went wrong, and the expected message names the PNG, so the BMP's refusal
// cannot stand in for it.
TEST(picture_limits, textures_past_the_budget_are_refused_and_those_within_it_made)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a child of its own: the budget is the whole process's.
    EXPECT_EXIT(
        {
            test_gl::open(4, 4);
            const std::string small = png_of("budget.png", 64, 64);   // 16 kB stored
            const unsigned long long left = texture_budget_bytes - texture_bytes_charged();
            if (!charge_texture_budget(left - 64 * 64 * 4))
                std::exit(2);
            if (bind_png(small) == 0)
                std::exit(3);            // just fits
            if (bind_png(small) != 0)
                std::exit(4);            // one too many
            const std::string bmp = scratch("budget.bmp");
            write_bytes(bmp, rle_bmp(4, 4));
            if (auxDIBImageLoad(bmp.c_str()))
                std::exit(5);
            std::exit(charge_texture_budget(1) ? 6 : 0);
        },
        testing::ExitedWithCode(0), "budget.png\": the pictures loaded so far leave no room");
}
