#include "tools/capture/video_codecs.h"

#include <algorithm>
#include <sstream>

namespace {

// x264's and x265's speed names, fastest first.
constexpr const char* x26x_presets = "ultrafast superfast veryfast faster fast medium slow slower veryslow placebo";

const std::vector<video_codec> codecs = {
    // The encoder shares the machine with the renderer. x264's veryfast preset
    // takes under half of medium's CPU; at CRF 16 it keeps the demo's frames
    // within 1 dB PSNR of medium at CRF 18, for 9 to 14 % more bytes.
    {"h264", "libx264", "mp4 mkv mov", 16, 51, "veryfast", x26x_presets, "yuv420p", false},
    {"h265", "libx265", "mp4 mkv mov", 18, 51, "veryfast", x26x_presets, "yuv420p", false},
    // libvpx's -deadline: good with -cpu-used 4 is its usual speed for files.
    {"vp9", "libvpx-vp9", "webm mkv mp4", 24, 63, "good", "realtime good best", "yuv420p", false},
    // SVT-AV1's presets run from 0 (slowest) to 13.
    {"av1", "libsvtav1", "mp4 mkv webm", 28, 63, "8", "0 1 2 3 4 5 6 7 8 9 10 11 12 13", "yuv420p", false},
    // Lossless masters to edit or re-encode: every pixel as the frames hold it.
    {"ffv1", "ffv1", "mkv", -1, -1, "", "", "yuv420p", true},
    // ProRes 422 HQ by default; its profiles stand for presets.
    {"prores", "prores_ks", "mov mkv", -1, -1, "hq", "proxy lt standard hq", "yuv422p10le", true},
};

bool in_list(const char* list, const std::string& word)
{
    std::istringstream words(list);
    std::string w;
    while (words >> w)
        if (w == word)
            return true;
    return false;
}

} // namespace

const std::vector<video_codec>& video_codecs()
{
    return codecs;
}

const video_codec* find_video_codec(const std::string& name)
{
    for (const video_codec& codec : codecs)
        if (name == codec.name)
            return &codec;
    return nullptr;
}

bool codec_fits(const video_codec& codec, const std::string& ending)
{
    return in_list(codec.containers, ending);
}

bool preset_known(const video_codec& codec, const std::string& preset)
{
    return in_list(codec.presets, preset);
}

std::vector<std::string> audio_encoder(const video_codec& codec, const std::string& ending)
{
    // The sound as lossless as the picture: PCM in QuickTime, FLAC in Matroska.
    if (codec.lossless)
        return ending == "mov" ? std::vector<std::string>{"-c:a", "pcm_s16le"}
                               : std::vector<std::string>{"-c:a", "flac"};
    if (ending == "webm")
        return {"-c:a", "libopus", "-b:a", "192k"};
    return {"-c:a", "aac", "-b:a", "192k"};
}

std::vector<std::string> video_encoder(const video_codec& codec, int crf, const std::string& preset)
{
    const std::string quality = std::to_string(crf >= 0 ? crf : codec.crf);
    const std::string speed = preset.empty() ? codec.preset : preset;
    const std::string name = codec.name;
    std::vector<std::string> a = {"-c:v", codec.encoder};
    if (name == "h264" || name == "h265")
        a.insert(a.end(), {"-preset", speed, "-crf", quality});
    else if (name == "vp9")
        // Constant quality needs a bitrate of 0; rows in parallel use the cores.
        a.insert(a.end(), {"-deadline", speed, "-cpu-used", speed == "good" ? "4" : speed == "realtime" ? "8" : "0", "-crf", quality,
                           "-b:v", "0", "-row-mt", "1"});
    else if (name == "av1")
        a.insert(a.end(), {"-preset", speed, "-crf", quality});
    else if (name == "prores")
        a.insert(a.end(), {"-profile:v", speed});
    else if (name == "ffv1")
        // Version 3 with slices and their checksums, as archives keep it.
        a.insert(a.end(), {"-level", "3", "-slicecrc", "1", "-g", "1"});
    if (name == "h265")
        a.insert(a.end(), {"-x265-params", "log-level=error"});
    a.insert(a.end(), {"-pix_fmt", codec.pixel_format});
    return a;
}

int encoder_threads(const video_codec& codec, unsigned cores)
{
    if (std::string(codec.name) != "h264")
        return 0;
    // x264 takes half as many threads again as there are cores, counting on
    // them to wait on each other; beside the renderer, which wants the cores
    // too, their wake-ups cost it more than they gain. One for each core: on
    // 15 cores the whole demo at 1440x1080 went from 3.1x real time to 3.4-3.6x,
    // its first 10 s from 2.6x to 3.1-3.2x; fewer lost in the busier parts.
    return static_cast<int>(std::max(1u, cores));
}
