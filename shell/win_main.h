// The entry point, the main loop and the demo window's procedure.
#pragma once

#include "platform/win32_types.h"

int WinMain(HINSTANCE instance, HINSTANCE previous_instance, LPSTR command_line, int show_command);

LRESULT window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
