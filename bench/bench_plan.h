// What one benchmark run does: several rounds of measured processes, each
// figure kept once per round, so that the report can give min / median / max.
#pragma once

#include "bench/bench_setup.h"

void run_bench(const bench_options& options, bench_results* results);
