// Opening a file that the demo reads, regular files only: a FIFO, a device or
// a directory under a picture's name would block the open or never end.
#pragma once

#include "platform/common/picture_file.h"

#include <cstdio>

// The file opened for reading ("rb"), what it is (its size among the rest) in
// *identity; or null with a short reason in *why ("no such file", "not a
// regular file", the system's words). Either pointer may be null.
std::FILE* open_regular_file(const char* name, picture_identity* identity, const char** why);
