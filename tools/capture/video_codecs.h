// The encoders a video can be made with, as data: the name --codec takes,
// ffmpeg's encoder, the containers that carry it, its quality scale and
// speed presets, and the sound that goes with it in each container.
#pragma once

#include <string>
#include <vector>

struct video_codec {
    const char* name;              // --codec NAME
    const char* encoder;           // ffmpeg's encoder
    const char* containers;        // file name endings that carry it, the first for -o -
    int crf;                       // default quality; -1: the codec takes none (lossless or fixed)
    int crf_most;                  // the scale's far end (worst)
    const char* preset;            // default preset; "": none
    const char* presets;           // those it takes, space-separated
    const char* pixel_format;      // what it stores
    bool lossless;
};

// The codecs in the order --help lists them; the first is the default.
const std::vector<video_codec>& video_codecs();
// The codec called name; null when there is none.
const video_codec* find_video_codec(const std::string& name);
// Whether the codec's containers include the ending ("mp4", "mkv", ...).
bool codec_fits(const video_codec& codec, const std::string& ending);
bool preset_known(const video_codec& codec, const std::string& preset);

// ffmpeg's audio encoder and its options for the codec in a container.
std::vector<std::string> audio_encoder(const video_codec& codec, const std::string& ending);
// ffmpeg's video encoder options at a quality (-1: the codec's default) and
// a preset ("" for the default).
std::vector<std::string> video_encoder(const video_codec& codec, int crf, const std::string& preset);
// The encoder's threads on that many cores; 0 leaves the number to the encoder.
int encoder_threads(const video_codec& codec, unsigned cores);
