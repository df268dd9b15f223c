// Writing small PNG files: fixture pictures for the loaders, and frames to look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

// rows top first, channels 3 (RGB) or 4 (RGBA), 8 bits each. False when the
// file cannot be written.
bool write_png(const std::string& path, int width, int height, int channels,
               const std::uint8_t* pixels);

} // namespace fixture
