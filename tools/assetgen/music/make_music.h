// The whole music chain: compose, render, master, encode.
#pragma once

#include <string>

namespace assetgen {

struct music_report {
    bool ok;
    double seconds;
    double integrated_lufs;
    double peak_dbfs;  // true peak, before encoding
};

music_report make_music(const std::string& path);

} // namespace assetgen
