// A freed block stays in the heap (heap_reuse.cpp keeps it there) and is
// served again to the next request that fits, so the faults of its fresh
// pages are paid by the thread that touches it here, not later by the code
// that asks for the memory. Blocks stay below the mmap threshold, or they
// would be unmapped when freed.
// Dependencies: the C library, sysconf.
#include "platform/common/warm_heap.h"

#include <cstdlib>

#include <unistd.h>

namespace {

constexpr std::size_t largest_block = 16u << 20;

} // namespace

warm_blocks take_warm_blocks(const std::vector<std::size_t>& sizes)
{
    const long page = sysconf(_SC_PAGESIZE);
    const std::size_t step = page > 0 ? static_cast<std::size_t>(page) : 4096;
    warm_blocks warm;
    for (std::size_t wanted : sizes) {
        while (wanted > 0) {
            const std::size_t size = wanted < largest_block ? wanted : largest_block;
            void* block = std::malloc(size);
            if (!block)
                return warm;
            // Volatile, or stores to memory that is only ever freed may go.
            volatile unsigned char* touch = static_cast<unsigned char*>(block);
            for (std::size_t at = 0; at < size; at += step)
                touch[at] = 0;
            warm.blocks.push_back(block);
            wanted -= size;
        }
    }
    return warm;
}

void hand_back(warm_blocks* warm)
{
    for (void* block : warm->blocks)
        std::free(block);
    warm->blocks.clear();
}

std::vector<std::size_t> unserved_allocations(const std::vector<std::size_t>& allocations,
                                              const std::vector<std::size_t>& freed)
{
    std::vector<std::size_t> unserved;
    std::vector<std::size_t> free_space;
    for (std::size_t i = 0; i < allocations.size(); ++i) {
        const std::size_t wanted = allocations[i];
        std::size_t* best = nullptr;
        for (std::size_t& space : free_space)
            if (space >= wanted && (!best || space < *best))
                best = &space;
        if (best)
            *best -= wanted;
        else
            unserved.push_back(wanted);
        if (i < freed.size())
            free_space.push_back(freed[i]);
    }
    return unserved;
}
