// Picture files told apart by fstat.
// Dependencies: POSIX fstat.
#include "platform/common/picture_file.h"

#include <sys/stat.h>

bool operator==(const picture_identity& a, const picture_identity& b)
{
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified_ns == b.modified_ns;
}

bool identity_of(std::FILE* file, picture_identity* identity)
{
    struct stat status {};
    if (fstat(fileno(file), &status) != 0)
        return false;
    identity->device = status.st_dev;
    identity->inode = status.st_ino;
    identity->size = static_cast<long long>(status.st_size);
    identity->modified_ns =
        static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
    return true;
}
