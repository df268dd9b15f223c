// Dependencies: the port layer's MessageBoxA and ExitProcess.
#include "platform/fatal_error.h"

#include "platform/process.h"
#include "platform/win32_window.h"

void fatal_error(const char* text, UINT exit_code)
{
    MessageBoxA(nullptr, text, "ERROR!", MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
    // The display mode, the context and the window are left to the end of the process.
    ExitProcess(exit_code);
}
