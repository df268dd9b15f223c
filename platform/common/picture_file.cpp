// Picture files told apart by fstat.
// Dependencies: POSIX fstat.
#include "platform/common/picture_file.h"

namespace {

// Seconds and the nanosecond part become one count: 2 s and 5 ns give 2000000005. The cast comes
// before the multiplication, so the product is 64 bits wide even where time_t is narrower.
long long nanoseconds(const struct timespec& time)
{
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

} // namespace

bool operator==(const picture_identity& a, const picture_identity& b)
{
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified_ns == b.modified_ns && a.changed_ns == b.changed_ns;
}

picture_identity identity_from(const struct stat& status)
{
    picture_identity identity;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.size = static_cast<long long>(status.st_size);
    identity.modified_ns = nanoseconds(status.st_mtim);
    identity.changed_ns = nanoseconds(status.st_ctim);
    return identity;
}

bool identity_of(std::FILE* file, picture_identity* identity)
{
    struct stat status {};
    // Asks the open descriptor, not a name, so a file renamed over this one meanwhile cannot be
    // mistaken for it.
    if (fstat(fileno(file), &status) != 0)
        return false;
    *identity = identity_from(status);
    return true;
}
