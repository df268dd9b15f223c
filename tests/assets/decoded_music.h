// The generated MP3 as a player hears it: decoded with libmpg123, which
// trims the encoder's delay and padding from the LAME tag.
#pragma once

#include <string>
#include <vector>

namespace asset_test {

struct decoded {
    long rate = 0;
    int channels = 0;
    std::vector<float> left, right;
    std::string title, artist;
    bool ok = false;
};

decoded decode(const std::string& path);

// quiradel.mp3 from the run directory, decoded once.
const decoded& music();

} // namespace asset_test
