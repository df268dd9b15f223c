// What a Linux user needs to know about the last failure: the boxes keep the
// demo's own words, and MessageBoxA writes this line under them on stderr.
#pragma once

#include <string>

// Keeps the line (without its newline) for the next message box; a later
// note replaces it.
void note_failure_cause(const std::string& line);
// The line kept, or "", and forgets it.
std::string take_failure_cause();
