// The dump's header is big-endian 32-bit fields; the pixels follow it and
// its colour table. Only 24-bit TrueColor in 32-bit pixels is read, which is
// what the bench's Xvfb runs (1024x768x24).
#include "bench/av_screen.h"

#include "bench/clock_ms.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Assembles one header field from its four bytes, highest first, whatever the machine's own byte
// order. Each byte is widened before its shift, since a plain int shifted by 24 would overflow
// from 128 up. The bytes 00 ff 00 00 give 0xff0000, the red mask looked for below.
std::uint32_t field(const unsigned char* map, int index)
{
    const unsigned char* p = map + index * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// X's window-dump header, field by field.
enum : int {
    header_size = 0, pixmap_width = 4, pixmap_height = 5, byte_order = 7, bits_per_pixel = 11,
    bytes_per_line = 12, red_mask = 14, colour_count = 19, header_fields = 25
};
constexpr std::size_t colour_entry_bytes = 12;

void watch(screen_watch* w)
{
    const std::uint32_t order = field(w->map, byte_order);   // 0: least significant byte first
    std::int64_t last = monotonic_ns();
    while (!w->stopping) {
        const unsigned char* p = w->map + w->pixel_at;
        // With order 0 a pixel lies in memory as blue, green, red, padding; otherwise as padding,
        // red, green, blue. The marker colours differ by as little as one step in a channel, so
        // the comparison has to be exact.
        const unsigned char r = order == 0 ? p[2] : p[1];
        const unsigned char g = order == 0 ? p[1] : p[2];
        const unsigned char b = order == 0 ? p[0] : p[3];
        // Taken after the pixel is read, so a sighting is never dated before the look that made
        // it. It can be late by the time since the previous look, which is why the longest gap is
        // kept.
        const std::int64_t now = monotonic_ns();
        for (int k = 0; k < 4; ++k)
            if (!w->seen_ns[k] && r == av_marker_colour[k][0] && g == av_marker_colour[k][1] &&
                b == av_marker_colour[k][2])
                w->seen_ns[k] = now;
        w->longest_gap_ms = std::max(w->longest_gap_ms, ms_between(last, now));
        last = now;
        ++w->looks;
        usleep(250);
    }
}

} // namespace

bool start_screen_watch(const std::string& file, int x, int y, screen_watch* w, std::string* why)
{
    const int fd = open(file.c_str(), O_RDONLY);
    if (fd < 0) {
        *why = "no screen file " + file + " (Xvfb's -fbdir)";
        return false;
    }
    struct stat about {};
    fstat(fd, &about);
    w->map_size = static_cast<std::size_t>(about.st_size);
    void* map = mmap(nullptr, w->map_size, PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
    // The size is checked before any field is read: 25 fields of 4 bytes, so at least 100 bytes.
    if (map == MAP_FAILED || w->map_size < header_fields * 4) {
        *why = "cannot map " + file;
        return false;
    }
    w->map = static_cast<const unsigned char*>(map);
    const std::size_t pixels = field(w->map, header_size) + field(w->map, colour_count) * colour_entry_bytes;
    if (field(w->map, bits_per_pixel) != 32 || field(w->map, red_mask) != 0xff0000 || x < 0 || y < 0 ||
        static_cast<std::uint32_t>(x) >= field(w->map, pixmap_width) ||
        static_cast<std::uint32_t>(y) >= field(w->map, pixmap_height)) {
        *why = "the screen file is not 32-bit TrueColor or the pixel is off it";
        stop_screen_watch(w);
        return false;
    }
    // For pixel (4, 4) with lines of 4096 bytes this is 4 * 4096 + 4 * 4 = 16400 bytes past the
    // first pixel.
    w->pixel_at = pixels + static_cast<std::size_t>(y) * field(w->map, bytes_per_line) + static_cast<std::size_t>(x) * 4;
    if (w->pixel_at + 4 > w->map_size) {
        *why = "the screen file is shorter than its header says";
        stop_screen_watch(w);
        return false;
    }
    // Started last, because the thread reads the map and the pixel's offset without a lock.
    w->watcher = std::thread(watch, w);
    return true;
}

void stop_screen_watch(screen_watch* w)
{
    // The thread is joined before the unmapping, as it reads the map on each look. After the join
    // its results can be read without a lock. This also serves a watch whose thread was never
    // started.
    w->stopping = true;
    if (w->watcher.joinable())
        w->watcher.join();
    if (w->map)
        munmap(const_cast<unsigned char*>(w->map), w->map_size);
    w->map = nullptr;
}
