// The one clock the benchmark reads: CLOCK_MONOTONIC, which is the same in
// every process of the machine, so a child's readings compare with its parent's.
#pragma once

#include <cstdint>
#include <ctime>

inline std::int64_t monotonic_ns()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

inline double ms_between(std::int64_t from_ns, std::int64_t to_ns)
{
    return static_cast<double>(to_ns - from_ns) / 1e6;
}

// The environment variable through which the bench passes the moment it
// started a child, so that the child can tell how long its start took.
constexpr const char* spawned_at_variable = "QUIRADEL_BENCH_SPAWNED_NS";
