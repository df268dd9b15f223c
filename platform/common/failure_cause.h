// What a Linux user needs to know about the last failure: the boxes keep the
// demo's own words, and MessageBoxA writes this line under them on stderr
// (echo_message_box, for every backend).
#pragma once

#include <string>

// Keeps the line (without its newline) for the next message box; a later
// note replaces it.
void note_failure_cause(const std::string& line);
// The line kept, or "", and forgets it.
std::string take_failure_cause();

// MessageBoxA's words on stderr as "caption: text" (a null one as empty), then
// the kept line under them, taken. Where a watcher has the words already
// (words false), only the line is written.
void echo_message_box(const char* caption, const char* text, bool words = true);
