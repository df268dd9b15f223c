// The C library's random numbers as the demo's sparks expect them: one fixed
// sequence, never seeded. glibc's rand() is another generator, so ours lives in
// its own namespace instead of replacing the system's symbol.
#pragma once

namespace crt {

// Lower case: <cstdlib> makes RAND_MAX a macro, which would break this line.
constexpr int rand_max = 0x7FFF;

// x = x * 214013 + 2531011 (mod 2^32), starting from x = 1; returns bits 16..30.
int rand();

// Puts the sequence back at its start (the process starts there); for tests.
void reset_rand();

} // namespace crt
