// For the frame tools: the demo's framework on a headless context of a chosen
// size, and the frame on screen written as an RGB PNG file.
#pragma once

#include <string>

namespace fixture {

// Opens the context and creates framework at width x height; false (with a
// message on stderr) where there is no headless GL.
bool open_frame_tool(int width, int height);

bool write_frame_png(const std::string& path);

} // namespace fixture
