// The video as the capture's output: ffmpeg found and the file's place
// checked before the demo starts, the video made under a hidden name beside
// its place and renamed when whole.
#include "tools/capture/capture_output.h"
#include "tools/capture/capture_paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

std::string container_of(const std::string& file)
{
    const auto dot = file.find_last_of('.');
    std::string extension = dot == std::string::npos ? "" : file.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (extension == "mkv")
        return "matroska";
    return extension == "mov" ? "mov" : "mp4";
}

bool prepare(capture_output& output, capture_options& options, std::string* error)
{
    output.ffmpeg = find_program("ffmpeg");
    if (output.ffmpeg.empty()) {
        *error = "ffmpeg is not installed, and the video is made with it: install the Debian "
                 "package ffmpeg (sudo apt-get install ffmpeg), or write PNG frames with "
                 "--frames DIR";
        return false;
    }
    const std::string& file = options.output;
    const std::string dir = parent_dir(file);
    if (is_dir(file)) {
        *error = "cannot write the video to " + file + ": it is a directory";
        return false;
    }
    if (!is_dir(dir)) {
        *error = "cannot write the video to " + file + ": there is no directory " + dir;
        return false;
    }
    if (exists(file) && !options.overwrite) {
        *error = file + " already exists: give -y to replace it, or another name with -o";
        return false;
    }
    // The video is made under a hidden name beside its place and renamed when
    // whole, so the folder must take new files even to replace one.
    if (access(dir.c_str(), W_OK) != 0) {
        *error = "cannot write the video to " + file + ": " + std::strerror(errno);
        return false;
    }
    options.output = absolute_path(file);
    output.where = options.output;
    output.container = container_of(options.output);
    output.video_part = partial_name(options.output);
    return true;
}

bool start(capture_output& output, const output_start& start, std::string* error)
{
    video_writer& video = output.video;
    size_queue(video.queue, video.queue.capacity, start.frame_bytes);
    video_plan plan;
    plan.ffmpeg = output.ffmpeg;
    plan.file = output.video_part;
    plan.container = output.container;
    plan.width = start.shape.frame_width;
    plan.height = start.shape.frame_height;
    plan.shape = start.shape;
    plan.rate = start.rate;
    plan.music = start.music;
    plan.music_start_ms = start.music_start_ms;
    plan.length_ms = start.length_ms;
    return start_video(video, plan, error);
}

frame_queue& queue(capture_output& output)
{
    return output.video.queue;
}

std::string trouble(capture_output& output)
{
    return output.video.broken ? "ffmpeg stopped taking frames (its own message is above)" : "";
}

bool finish(capture_output& output, output_end& end, std::string* error)
{
    bool ok = finish_video(output.video, error);
    bool failed = end.failed || !ok;
    // A whole video takes its name; a failed one leaves nothing, and what
    // was there before stays.
    if (output.started && !failed && std::rename(output.video_part.c_str(), output.where.c_str()) != 0) {
        *error = "cannot name the video " + output.where + ": " + std::strerror(errno);
        ok = false;
        failed = true;
    }
    if (failed || !output.started)
        std::remove(output.video_part.c_str());
    return ok;
}

} // namespace

const output_kind video_target = {"to", prepare, start, queue, trouble, finish};
