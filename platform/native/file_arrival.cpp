// Natively the demo's files are on disk before it starts: nothing to wait for.
#include "platform/file_arrival.h"

void wait_for_arrival(const char*) {}
