// The demo's way out after an error, kept under every layer that ends the
// demo by it (the shell, the music, the texture loaders): built on the
// port layer's MessageBoxA and ExitProcess, and nothing of the demo's own.
#pragma once

#include "platform/win32_types.h"

// Shows text in a system-modal box captioned "ERROR!", then ends the process.
// An error ends it with status 1; the demo's closing message, which also comes
// this way, passes 0.
[[noreturn]] void fatal_error(const char* text, UINT exit_code = 1);
