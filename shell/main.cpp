// On Linux the program starts here and goes straight to the demo's entry point;
// the demo takes no command-line options.
#include "platform/heap_reuse.h"
#include "shell/win_main.h"

int main()
{
    keep_freed_memory_for_reuse();
    return WinMain(nullptr, nullptr, nullptr, 0);
}
