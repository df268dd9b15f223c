// quiradel-upload-probe: where the forest's upload time goes. It reads the
// same 19 BMPs as the forest scene, through the port layer's reader, and
// uploads them all on a headless llvmpipe context in several ways, each round
// into fresh textures, timing glTexImage2D to glFinish: as the demo does (RGB
// rows, unpack alignment 1, internal format 3), the same rows at alignment 4,
// and the rows widened beforehand to RGBA (internal format 3 and GL_RGBA8) and
// to BGRA. The widening's own CPU time is given apart: it is what an
// interposed glTexImage2D would add back. Prints "name value" lines in ms of
// the calling thread's CPU time (llvmpipe stores textures on the thread that
// calls, page faults included), which a busy machine disturbs far less than
// the wall clock.
// Run in the run directory. Usage: quiradel-upload-probe [rounds]
#include "platform/dib_reader.h"
#include "platform/headless/egl_context.h"
#include "platform/heap_reuse.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <time.h>
#include <vector>

namespace {

double thread_cpu_ms()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

const char* const pictures[] = {
    "foret11.bmp", "foret12.bmp", "foret13.bmp", "foret14.bmp", "foret21.bmp",
    "foret22.bmp", "foret23.bmp", "foret24.bmp", "foret31.bmp", "foret32.bmp",
    "foret33.bmp", "foret34.bmp", "foretmask11.bmp", "foretmask31.bmp", "foretmask32.bmp",
    "foretmask33.bmp", "foretmask34.bmp", "mapocean.bmp", "mapecume2.bmp",
};

struct picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    std::vector<std::uint8_t> rgba;
    std::vector<std::uint8_t> bgra;
};

struct upload_way {
    const char* name;
    GLint internal_format;
    GLenum format;
    int alignment;
};

const upload_way ways[] = {
    {"rgb_align1", 3, GL_RGB, 1},           // the demo's own call
    {"rgb_align4", 3, GL_RGB, 4},
    {"rgba_as_3", 3, GL_RGBA, 4},
    {"rgba_as_rgba8", GL_RGBA8, GL_RGBA, 4},
    {"bgra_as_rgba8", GL_RGBA8, GL_BGRA, 4},
};

const std::vector<std::uint8_t>& rows_for(const picture& p, GLenum format)
{
    return format == GL_RGB ? p.rgb : format == GL_RGBA ? p.rgba : p.bgra;
}

void widen(picture& p)
{
    const std::size_t pixels = static_cast<std::size_t>(p.width) * p.height;
    p.rgba.resize(pixels * 4);
    p.bgra.resize(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* from = &p.rgb[i * 3];
        std::uint8_t* rgba = &p.rgba[i * 4];
        std::uint8_t* bgra = &p.bgra[i * 4];
        rgba[0] = bgra[2] = from[0];
        rgba[1] = bgra[1] = from[1];
        rgba[2] = bgra[0] = from[2];
        rgba[3] = bgra[3] = 255;
    }
}

double upload_all(const std::vector<picture>& all, const upload_way& way)
{
    std::vector<GLuint> names(all.size());
    glGenTextures(static_cast<GLsizei>(names.size()), names.data());
    glFinish();
    const double start = thread_cpu_ms();
    for (std::size_t i = 0; i < all.size(); ++i) {
        glBindTexture(GL_TEXTURE_2D, names[i]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, way.alignment);
        glTexImage2D(GL_TEXTURE_2D, 0, way.internal_format, all[i].width, all[i].height, 0, way.format,
                     GL_UNSIGNED_BYTE, rows_for(all[i], way.format).data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    }
    glFinish();
    const double ms = thread_cpu_ms() - start;
    glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
    glFinish();
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // The heap as the demo has it: freed blocks kept for reuse.
    keep_freed_memory_for_reuse();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::string error;
    if (!headless::open_gl(64, 64, &error)) {
        std::fprintf(stderr, "quiradel-upload-probe: no GL context: %s\n", error.c_str());
        return 1;
    }
    std::vector<picture> all;
    double bytes = 0;
    for (const char* name : pictures) {
        AUX_RGBImageRec* image = auxDIBImageLoad(name);
        if (!image) {
            std::fprintf(stderr, "quiradel-upload-probe: cannot read %s\n", name);
            return 1;
        }
        picture p;
        p.width = image->sizeX;
        p.height = image->sizeY;
        p.rgb.assign(image->data, image->data + static_cast<std::size_t>(p.width) * p.height * 3);
        std::free(image->data);
        std::free(image);
        bytes += static_cast<double>(p.rgb.size());
        all.push_back(std::move(p));
    }
    std::vector<double> widening;
    for (int r = 0; r < rounds; ++r) {
        const double start = thread_cpu_ms();
        for (picture& p : all)
            widen(p);
        widening.push_back((thread_cpu_ms() - start) / 2);   // two copies made: one way's cost
    }
    std::printf("pictures %zu\nrgb_mib %.2f\nwiden_to_rgba_ms %.2f\n", all.size(), bytes / (1 << 20),
                median(widening));
    // Every way in every round, in turn, so that a busy spell of the machine
    // lands on all of them alike; the first round also sees fresh memory.
    std::vector<std::vector<double>> times(std::size(ways));
    for (int r = 0; r < rounds; ++r)
        for (std::size_t w = 0; w < std::size(ways); ++w)
            times[w].push_back(upload_all(all, ways[w]));
    for (std::size_t w = 0; w < std::size(ways); ++w)
        std::printf("%s_ms %.2f\n%s_first_ms %.2f\n", ways[w].name, median(times[w]), ways[w].name,
                    times[w].front());
    return 0;
}
