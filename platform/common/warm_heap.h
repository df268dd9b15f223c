// Heap memory touched ahead of the code that will ask for it.
#pragma once

#include <cstddef>
#include <vector>

// Blocks taken from the heap and written to, page by page, and held until
// they are handed back: the next blocks of their sizes that the process
// allocates (a driver's texture stores among them) then land in pages that
// are there already, with no page faults to pay on first touch.
struct warm_blocks {
    std::vector<void*> blocks;
};

// Each size below the mmap threshold stays one block; a larger one is split.
warm_blocks take_warm_blocks(const std::vector<std::size_t>& sizes);
// Frees them, all together, so that neighbours join into one free stretch.
void hand_back(warm_blocks* warm);

// Which of a run of allocations need memory of their own, when each one is
// followed by freeing a buffer (freed[i] bytes after allocation i) that the
// later ones may take: a later allocation is served by the smallest freed
// buffer (or what is left of it) that holds it, as the heap's best fit
// does. The rest are the sizes returned, in order.
std::vector<std::size_t> unserved_allocations(const std::vector<std::size_t>& allocations,
                                              const std::vector<std::size_t>& freed);
