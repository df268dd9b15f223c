/*
 * Keeps one atomic count of texture bytes, raised by charges and lowered by refunds, which threads
 * can share without a lock.
 */
#include "platform/common/picture_limits.h"

#include <atomic>

namespace {

std::atomic<unsigned long long> charged{0};

} // namespace

bool charge_texture_budget(unsigned long long bytes)
{
    unsigned long long now = charged.load();
    do {
        // Subtracts because now + bytes could wrap for a huge request. A failed exchange reloads
        // now, so the test runs again.
        if (bytes > texture_budget_bytes - now)
            return false;
    } while (!charged.compare_exchange_weak(now, now + bytes));
    return true;
}

unsigned long long texture_bytes_charged()
{
    return charged.load();
}

void refund_texture_budget(unsigned long long bytes)
{
    charged.fetch_sub(bytes);
}

bool settle_texture_charge(unsigned long long cost, unsigned long long prepaid)
{
    if (cost <= prepaid) {
        refund_texture_budget(prepaid - cost);
        return true;
    }
    if (charge_texture_budget(cost - prepaid))
        return true;
    refund_texture_budget(prepaid);
    return false;
}
