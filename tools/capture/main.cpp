// quiradel-capture: the demo rendered offline into a video or PNG frames.
#include "tools/capture/capture_run.h"

int main(int argc, char** argv)
{
    return run_capture(argc, argv);
}
