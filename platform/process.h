// Ending the process. The backend runs its exit work first (the live one gives
// the display mode back, the headless one finishes its output).
#pragma once

#include "platform/win32_types.h"

[[noreturn]] void ExitProcess(UINT exit_code);
