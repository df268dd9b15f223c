// Every picture is read into a buffer of its own, converted, uploaded and
// freed, and the next one wants a buffer of the same size. glibc gives large
// blocks their own mappings and trims the heap's top once 128 KiB to a few
// MiB lie free, so each picture paid again for zeroed fresh pages (0.6 to
// 0.9 ms per MiB under a hypervisor). From the heap, and kept there, the same
// pages serve picture after picture; textures that are never freed grow the
// heap as they would have grown the mappings, so the peak stays the same.
// One heap serves every thread: the blocks that the picture read-ahead
// touches and frees on its worker then serve the texture stores that the
// driver allocates on the main thread (with an arena per thread they would
// stay with the worker's).
// Dependencies: glibc's mallopt.
#include "platform/heap_reuse.h"

#include <malloc.h>

namespace {

// The largest block still taken from the heap: a 2048 x 2048 picture at
// 4 bytes a texel with its mipmaps (21.3 MiB) fits; glibc allows up to 32 MiB.
constexpr int heap_block_limit = 32 << 20;
// Free memory at the heap's top that stays mapped.
constexpr int kept_free = 64 << 20;

} // namespace

void keep_freed_memory_for_reuse()
{
    mallopt(M_MMAP_THRESHOLD, heap_block_limit);
    mallopt(M_TRIM_THRESHOLD, kept_free);
    mallopt(M_ARENA_MAX, 1);
}
