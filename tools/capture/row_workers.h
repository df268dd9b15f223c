// A few threads that share out the rows of one frame: the caller hands over
// a job on a range of rows, works on it too, and returns when every row is
// done. The box filter and the conversion to Y'CbCr of a large frame took a
// single thread longer than the renderer took to draw it; split by rows they
// keep up with the renderer on any number of cores.
// Limits: one caller at a time; the job must not throw.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using row_job = std::function<void(int first, int end)>;

struct row_workers {
    std::vector<std::thread> threads;
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable done;
    const row_job* job = nullptr;
    int rows = 0;
    int chunk = 1;
    int next = 0;              // the first row nobody took yet
    std::size_t checked_in = 0;   // workers finished with this generation
    std::uint64_t generation = 0;
    bool stopping = false;

    // Never left with threads running, whichever way its owner goes.
    ~row_workers();
};

// The cores this process may run on (taskset's mask, not the machine's count).
unsigned usable_cores();

// helpers threads besides the caller; 0 runs every job on the caller alone.
void start_row_workers(row_workers& workers, unsigned helpers);
void stop_row_workers(row_workers& workers);

// Calls job on consecutive ranges that together cover [0, rows) once each.
void run_rows(row_workers& workers, int rows, const row_job& job);
