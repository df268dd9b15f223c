// The web backend's heap setting: nothing to do. A WebAssembly memory only
// grows, so a picture's freed blocks stay in it for the next one by themselves.
#include "platform/heap_reuse.h"

void keep_freed_memory_for_reuse() {}
