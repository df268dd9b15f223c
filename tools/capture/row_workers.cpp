/*
 * Runs one job at a time over ranges of rows, on waiting helper threads and the calling thread
 * together. run_rows publishes the job under the lock and raises generation; helpers that see the
 * change draw ranges from the shared next counter, as the caller does, until none is left, then
 * count themselves in checked_in. run_rows returns once all have, so the job need only live for
 * that call.
 */
#include "tools/capture/row_workers.h"

#include <algorithm>

#include <pthread.h>
#include <sched.h>

namespace {

// Ranges of a few rows: small enough that a worker the scheduler keeps
// waiting leaves its share to the others, large enough to cost no locking.
constexpr int chunks_per_thread = 4;

bool take_range(row_workers& w, int* first, int* end)
{
    std::lock_guard<std::mutex> hold(w.lock);
    if (w.next >= w.rows)
        return false;
    *first = w.next;
    *end = std::min(w.rows, w.next + w.chunk);
    w.next = *end;
    return true;
}

void work_off(row_workers& w, const row_job& job)
{
    int first = 0;
    int end = 0;
    while (take_range(w, &first, &end))
        job(first, end);
}

void serve(row_workers* w)
{
    // generation starts at 0 too, so a helper that first gets the lock after the first run_rows
    // still sees 1 != 0 and joins in.
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> hold(w->lock);
    for (;;) {
        w->wake.wait(hold, [&] { return w->stopping || w->generation != seen; });
        if (w->stopping)
            return;
        seen = w->generation;
        const row_job* job = w->job;
        // take_range locks this same mutex, which is not recursive, so it must be free here.
        hold.unlock();
        work_off(*w, *job);
        hold.lock();
        // The caller waits for every worker, so none can still hold this
        // generation's job when the next one begins.
        ++w->checked_in;
        w->done.notify_all();
    }
}

} // namespace

row_workers::~row_workers()
{
    stop_row_workers(*this);
}

unsigned usable_cores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    // hardware_concurrency may return 0 when it cannot tell.
    return std::max(1u, std::thread::hardware_concurrency());
}

void start_row_workers(row_workers& workers, unsigned helpers)
{
    for (unsigned i = 0; i < helpers; ++i) {
        workers.threads.emplace_back(serve, &workers);
        pthread_setname_np(workers.threads.back().native_handle(), "capture-rows");
    }
}

void stop_row_workers(row_workers& workers)
{
    {
        std::lock_guard<std::mutex> hold(workers.lock);
        workers.stopping = true;
    }
    workers.wake.notify_all();
    for (std::thread& t : workers.threads)
        t.join();
    workers.threads.clear();
    workers.stopping = false;
}

void run_rows(row_workers& workers, int rows, const row_job& job)
{
    if (rows <= 0)
        return;
    const int threads = static_cast<int>(workers.threads.size()) + 1;
    {
        std::lock_guard<std::mutex> hold(workers.lock);
        workers.job = &job;
        workers.rows = rows;
        // 1080 rows with 7 helpers: 1080 / (8 * 4) = 33, so 32 ranges of 33 rows and a last one of
        // 24.
        workers.chunk = std::max(1, rows / (threads * chunks_per_thread));
        workers.next = 0;
        workers.checked_in = 0;
        ++workers.generation;
    }
    workers.wake.notify_all();
    work_off(workers, job);
    std::unique_lock<std::mutex> hold(workers.lock);
    // A helper that woke too late for a range must check in as well; without helpers 0 == 0 passes
    // at once.
    workers.done.wait(hold, [&] { return workers.checked_in == workers.threads.size(); });
    workers.job = nullptr;
}
