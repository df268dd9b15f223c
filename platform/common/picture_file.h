// What tells one version of a picture file from another.
#pragma once

#include <cstdio>

#include <sys/types.h>

// The file as it was when it was read: which file (device, inode), its size
// and its modification time. A file written again, or another file put in
// its place, differs in one of them.
struct picture_identity {
    dev_t device = 0;
    ino_t inode = 0;
    long long size = 0;
    long long modified_ns = 0;
};

bool operator==(const picture_identity& a, const picture_identity& b);
inline bool operator!=(const picture_identity& a, const picture_identity& b)
{
    return !(a == b);
}

// The identity of an open file now; false if fstat fails.
bool identity_of(std::FILE* file, picture_identity* identity);
