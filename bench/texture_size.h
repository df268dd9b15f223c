// How much texture memory the demo's pictures take once loaded: what the
// demo keeps to its end by design, four bytes a texel (RGB is kept as RGBX),
// the ground's and the sky wall's mipmap chains included.
#pragma once

#include <string>

// MiB, from the sides in the files' headers; 0 if none can be read.
double texture_mib(const std::string& run_dir);
