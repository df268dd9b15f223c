// Each frame the demo swaps: written from --from on, up to --to or a stop.
#pragma once

#include "platform/win32_types.h"

#include <cstdint>
#include <string>

void take_frame(const std::uint8_t* rgba, int width, int height, std::uint64_t index, DWORD time);
// Ends the drawing; the first reason given is the one reported.
void fail_capture(const std::string& why);
// Asks the demo to end at its next look at the message queue.
void stop_demo();
