// The quad fixture drawn by Mesa on a headless EGL context, its pixels
// written as RGBA rows, top row first, to the file given.
//
//   quiradel-quad-fixture FILE
#include "platform/headless/egl_context.h"
#include "tests/web/quad_fixture/quads.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quiradel-quad-fixture FILE\n");
        return 2;
    }
    std::string error;
    if (!headless::open_gl(quad_fixture::width, quad_fixture::height, &error)) {
        std::fprintf(stderr, "quiradel-quad-fixture: no GL context: %s\n", error.c_str());
        return 1;
    }
    quad_fixture::draw();
    const auto rgba = headless::read_pixels();
    std::FILE* out = std::fopen(argv[1], "wb");
    const bool written = out && std::fwrite(rgba.data(), 1, rgba.size(), out) == rgba.size();
    if (!out || std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
