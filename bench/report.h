// The benchmark's one table on stdout, and every figure as JSON.
#pragma once

#include "bench/bench_setup.h"

#include <string>

void print_table(const bench_options& options, const bench_results& results);
bool write_json(const bench_options& options, const bench_results& results,
                const std::string& path);
