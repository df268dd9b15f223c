// What tells one version of a picture file from another.
#pragma once

#include <cstdio>

#include <sys/stat.h>
#include <sys/types.h>

// The file as it was when it was read: which file (device, inode), its size,
// its modification time and the time its inode last changed. A file written
// again, or another file put in its place, differs in one of them: a rewrite
// at the same size whose mtime is set back (touch -r) still moves the change
// time, which no call but the clock's can set.
struct picture_identity {
    dev_t device = 0;
    ino_t inode = 0;
    long long size = 0;
    long long modified_ns = 0;
    long long changed_ns = 0;
};

bool operator==(const picture_identity& a, const picture_identity& b);
inline bool operator!=(const picture_identity& a, const picture_identity& b)
{
    return !(a == b);
}

// The identity that a stat call gave.
picture_identity identity_from(const struct stat& status);

// The identity of an open file now; false if fstat fails.
bool identity_of(std::FILE* file, picture_identity* identity);
