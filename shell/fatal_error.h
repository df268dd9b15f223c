#pragma once

// Shows text in a system-modal box captioned "ERROR!", then ends the process
// with exit code 0. The closing message of the demo goes this way too.
[[noreturn]] void fatal_error(const char* text);
