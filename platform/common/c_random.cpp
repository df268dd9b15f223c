// The random sequence that the demo's sparks draw from: a linear congruential
// generator with state 1 at process start, never seeded.
#include "platform/c_random.h"

#include <cstdint>

namespace crt {

namespace {
std::uint32_t state = 1;
}

int rand()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

void reset_rand()
{
    state = 1;
}

} // namespace crt
