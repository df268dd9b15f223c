// Opening a file that the demo reads, regular files only: a FIFO, a device or
// a directory under a picture's name would block the open or never end.
#pragma once

#include <cstdio>

// The file opened for reading ("rb"), its size in *size; or null with a short
// reason in *why ("no such file", "not a regular file", the system's words).
std::FILE* open_regular_file(const char* name, long long* size, const char** why);
