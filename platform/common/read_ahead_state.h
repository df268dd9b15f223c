// What the read-ahead's worker and the readers share, under one lock.
#pragma once

#include "platform/common/read_ahead.h"
#include "platform/common/warm_heap.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace read_ahead {

enum class entry_state {
    waiting,   // not read yet
    reading,   // the worker has it (stepped: level 0 read, the chain under way)
    ready,     // read: the product is here
    failed,    // the worker could not read it; the reader will try itself
    done,      // asked for (or dropped): nothing held
};

struct entry {
    planned_picture picture{};
    std::size_t stage = 0;
    entry_state state = entry_state::waiting;
    bool drop_when_read = false;   // its part is over before the worker is
    unsigned long long charged = 0;   // to the texture budget for what it holds
    picture_identity identity;
    png_texture png;
    mipmap_progress progress;   // stepped: how far its chain is
    AUX_RGBImageRec* bmp = nullptr;
};

struct shared_state {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<entry> entries;   // the plan's, in its order; never resized while running
    std::size_t stage_count = 0;
    std::size_t may_read = 0;            // stages up to this one may be read
    std::size_t asked_stage = static_cast<std::size_t>(-1);   // the part the demo loads now
    std::vector<bool> heap_warmed;       // per stage
    std::vector<warm_blocks> reserves;   // per stage: memory for its textures, held till it begins
    bool started = false;
    bool stepped = false;                 // no worker: step() does its work
    bool (*arrived)(const char* name) = nullptr;   // stepped: whether a file may be read yet
    bool stopping = false;
    bool idle = false;
    pid_t owner = 0;
    std::thread worker;
    tally counts;
};

shared_state& state();

// Stepped: makes the rest of an entry's chain now, for a reader that asks
// before step() has. Under the lock.
void finish(entry& e);

// Frees what an entry holds, gives its charge back and marks it done. Under
// the lock.
void drop(entry& e);

} // namespace read_ahead
