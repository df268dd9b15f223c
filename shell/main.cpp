// On Linux the program starts here and goes straight to the demo's entry point;
// the demo takes no command-line options.
#include "shell/win_main.h"

int main()
{
    return WinMain(nullptr, nullptr, nullptr, 0);
}
