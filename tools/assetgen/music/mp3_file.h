// MP3 encoding with LAME: 44.1 kHz stereo at a constant 192 kbit/s, an
// ID3v2 tag in front (title and artist) and an ID3v1 tag behind, and the
// LAME/Xing frame written back over the first frame once the encoder knows
// its delay and padding, so decoders trim them and the length is exact.
#pragma once

#include "music/render.h"

#include <string>

namespace assetgen {

struct mp3_tags {
    std::string title, artist;
};

bool write_mp3(const std::string& path, const stereo& audio, const mp3_tags& tags);

} // namespace assetgen
