// PNG frames and music.wav as the capture's output: the folder made or
// checked before the demo starts, the frames written by a few threads, the
// music cut to the frames' stretch at the end.
#include "tools/capture/capture_output.h"
#include "tools/capture/capture_paths.h"
#include "tools/capture/music_wav.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* music_wav_name = "music.wav";

// What an earlier capture leaves in a frames folder: its frames, its music,
// and the hidden pieces of a run that was killed.
bool is_capture_output(const std::string& name)
{
    const auto ends = [&](const std::string& end) {
        return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    if (name == music_wav_name || name == std::string(".") + music_wav_name + ".part")
        return true;
    const bool frame = name.rfind("frame_", 0) == 0 && ends(".png");
    const bool piece = name.rfind(".frame_", 0) == 0 && ends(".png.part");
    return frame || piece;
}

std::vector<std::string> capture_output_in(const std::string& dir)
{
    std::vector<std::string> found;
    if (DIR* listing = opendir(dir.c_str())) {
        while (const dirent* entry = readdir(listing))
            if (is_capture_output(entry->d_name))
                found.push_back(entry->d_name);
        closedir(listing);
    }
    return found;
}

bool prepare(capture_output& output, capture_options& options, std::string* error)
{
    const std::string& dir = options.frames_dir;
    if (exists(dir) && !is_dir(dir)) {
        *error = "cannot write frames into " + dir + ": it is a file, not a directory";
        return false;
    }
    if (!exists(dir) && mkdir(dir.c_str(), 0777) != 0) {
        *error = "cannot make the directory " + dir + ": " + std::strerror(errno);
        return false;
    }
    if (access(dir.c_str(), W_OK) != 0) {
        *error = "cannot write into " + dir + ": " + std::strerror(errno);
        return false;
    }
    // Frames of another run mixed with these would make a wrong video.
    const auto earlier = capture_output_in(dir);
    if (!earlier.empty() && !options.overwrite) {
        *error = dir + " already holds frames or a " + music_wav_name + " (" + earlier.front() +
                 (earlier.size() > 1 ? " and " + std::to_string(earlier.size() - 1) + " more" : "") +
                 "): give -y to replace them, or choose another folder";
        return false;
    }
    for (const auto& name : earlier)
        if (std::remove((dir + "/" + name).c_str()) != 0) {
            *error = "cannot remove " + dir + "/" + name + ": " + std::strerror(errno);
            return false;
        }
    options.frames_dir = absolute_path(dir);
    output.where = options.frames_dir;
    return true;
}

bool start(capture_output& output, const output_start& start, std::string*)
{
    frames_writer& frames = output.frames;
    const unsigned threads = frame_writer_count(start.frame_bytes, std::thread::hardware_concurrency());
    frames.shape = start.shape;
    start_frames(frames, output.where, threads);
    size_queue(frames.queue, threads * 2, start.frame_bytes);
    return true;
}

frame_queue& queue(capture_output& output)
{
    return output.frames.queue;
}

std::string trouble(capture_output& output)
{
    return output.frames.broken ? output.frames.error : "";
}

bool finish(capture_output& output, output_end& end, std::string* error)
{
    if (!output.started)
        return true;
    const bool ok = finish_frames(output.frames, error);
    const bool cut = end.cut || !ok;
    // A stopped capture's frames are the whole frames written; without --to
    // reached, the music plays on to its end after the last frame.
    if (cut)
        end.written = output.frames.whole;
    const long long length = cut ? static_cast<long long>(frame_ms(end.first_written + end.written, end.rate) -
                                                          frame_ms(end.first_written, end.rate))
                                 : -1;
    std::string music_error;
    if (!end.music.empty() && !write_music_wav(end.music, end.music_start_ms, length,
                                               output.where + "/" + music_wav_name, &music_error)) {
        if (ok)
            *error = music_error;
        return false;
    }
    return ok;
}

} // namespace

const output_kind frames_target = {"as PNG frames (and music.wav) in", prepare, start, queue, trouble, finish};
