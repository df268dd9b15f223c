#include "platform/common/picture_limits.h"

#include <atomic>

namespace {

std::atomic<unsigned long long> charged{0};

} // namespace

bool charge_texture_budget(unsigned long long bytes)
{
    unsigned long long now = charged.load();
    do {
        if (bytes > texture_budget_bytes - now)
            return false;
    } while (!charged.compare_exchange_weak(now, now + bytes));
    return true;
}

unsigned long long texture_bytes_charged()
{
    return charged.load();
}
