// quiradel-capture: the demo rendered offline into a video or PNG frames.
#include "platform/heap_reuse.h"
#include "tools/capture/capture_run.h"

int main(int argc, char** argv)
{
    keep_freed_memory_for_reuse();
    return run_capture(argc, argv);
}
