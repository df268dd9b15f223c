/*
 * Times a single memset over a new private mapping and divides by its size, returning 0 if the
 * mapping fails.
 */
#include "bench/fresh_memory.h"

#include "bench/clock_ms.h"

#include <cstring>

#include <sys/mman.h>

double fresh_memory_ms_per_mib()
{
    constexpr std::size_t mib = 64;
    constexpr std::size_t bytes = mib << 20;
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        return 0;
    // Started after mmap, so the first touches are timed, not the mapping call.
    const std::int64_t start = monotonic_ns();
    std::memset(pages, 1, bytes);
    const double ms = ms_between(start, monotonic_ns());
    munmap(pages, bytes);
    return ms / static_cast<double>(mib);
}
