// The video as the capture's output: ffmpeg and its encoder found and the
// file's place checked before the demo starts, the video made under a hidden
// name beside its place and renamed when whole; or, with -o -, streamed as
// Matroska to standard output.
#include "tools/capture/capture_output.h"
#include "tools/capture/capture_paths.h"
#include "tools/capture/capture_signals.h"
#include "tools/capture/frame_budget.h"
#include "tools/capture/part_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

std::string ending_of(const std::string& file)
{
    const auto dot = file.find_last_of('.');
    std::string extension = dot == std::string::npos ? "" : file.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

std::string container_of(const std::string& ending)
{
    if (ending == "mkv")
        return "matroska";
    if (ending == "webm" || ending == "mov")
        return ending;
    return "mp4";
}

// ffmpeg's list of encoders names each one after its flags: " V....D libx264 ...".
bool has_encoder(const std::string& listing, const std::string& encoder)
{
    return listing.find(" " + encoder + " ") != std::string::npos;
}

bool check_encoders(capture_output& output, std::string* error)
{
    std::string listing;
    if (!child_output(output.ffmpeg, {output.ffmpeg, "-hide_banner", "-nostdin", "-encoders"}, &listing,
                      [] { return stop_signal() != 0; })) {
        *error = stop_signal() ? "stopped by " + signal_name(stop_signal()) + " while " + output.ffmpeg +
                                     " was asked for its encoders"
                               : "ffmpeg (" + output.ffmpeg +
                                     ") could not list its encoders (its own message, if any, is above)";
        return false;
    }
    std::vector<std::string> wanted = {output.codec->encoder};
    const auto audio = audio_encoder(*output.codec, output.ending);
    wanted.push_back(audio[1]);
    for (const auto& encoder : wanted)
        if (!has_encoder(listing, encoder)) {
            *error = "this ffmpeg has no " + encoder + " encoder, which --codec " + output.codec->name +
                     (output.ending.empty() ? "" : " in ." + output.ending) +
                     " needs: choose another --codec (or another ffmpeg first in PATH)";
            return false;
        }
    return true;
}

bool prepare_stream(capture_output& output, std::string* error)
{
    // Frames of video on a terminal are only noise.
    if (isatty(STDOUT_FILENO) == 1) {
        *error = "-o - writes the video to standard output, which is a terminal here: pipe it on "
                 "(| ffplay -, | ffmpeg -i - ...) or give a file name";
        return false;
    }
    output.where = "standard output";
    output.container = "matroska";
    output.ending = "mkv";
    return check_encoders(output, error);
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
    output.codec = find_video_codec(options.codec);
    output.crf = options.crf;
    output.preset = options.preset;
    output.verbose = options.verbose;
    if (options.to_stdout())
        return prepare_stream(output, error);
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
        *error = file + (options.never_overwrite ? " already exists, and -n keeps it"
                                                 : " already exists: give -y to replace it, or another name with -o");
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
    output.overwrite = options.overwrite;
    output.ending = ending_of(options.output);
    output.container = container_of(output.ending);
    if (!check_encoders(output, error))
        return false;
    remove_stale_parts(output.where);
    return true;
}

bool start(capture_output& output, const output_start& start, std::string* error)
{
    video_writer& video = output.video;
    const bool stream = output.where == "standard output";
    if (!stream) {
        if (!make_part_file(output.where, &output.video_part, error))
            return false;
        guard_file(output.video_part);
    }
    const std::size_t written_bytes = static_cast<std::size_t>(start.shape.frame_width) * start.shape.frame_height * 4;
    set_capacity(video.queue, video_frame_budget(start.frame_bytes, written_bytes).queue_frames);
    video_plan plan;
    plan.ffmpeg = output.ffmpeg;
    plan.file = stream ? "pipe:1" : output.video_part;
    plan.container = output.container;
    plan.ending = output.ending;
    plan.codec = output.codec;
    plan.crf = output.crf;
    plan.preset = output.preset;
    plan.verbose = output.verbose;
    // A stream cannot be cut again afterwards: its sound ends with its frames.
    plan.shortest = stream;
    plan.width = start.shape.frame_width;
    plan.height = start.shape.frame_height;
    plan.shape = start.shape;
    plan.rate = start.rate;
    plan.music = start.music;
    plan.music_start_ms = start.music_start_ms;
    plan.length_ms = start.length_ms;
    if (!start_video(video, plan, error))
        return false;
    guard_child(video.ffmpeg.pid);
    return true;
}

frame_queue& queue(capture_output& output)
{
    return output.video.queue;
}

std::string trouble(capture_output& output)
{
    return output.video.broken ? "ffmpeg stopped taking frames (its own message is above)" : "";
}

void discard(const std::string& part)
{
    std::remove(part.c_str());
    forget_file(part);
}

// The music was muxed to its end or to --to: a video cut shorter is copied
// once more with the music cut where its frames end.
bool cut_audio(capture_output& output, long long length_ms, std::string* error)
{
    std::string cut;
    if (!make_part_file(output.where, &cut, error))
        return false;
    guard_file(cut);
    video_plan plan = output.video.plan;
    plan.file = cut;
    plan.length_ms = length_ms;
    // Copied, the video keeps its own times, while the muxer makes room for the
    // new sound's encoder delay once more: Matroska would show the picture
    // that much late. Its start is taken back out first.
    std::string start;
    const std::string ffprobe = find_program(parent_dir(plan.ffmpeg) + "/ffprobe");
    if (!ffprobe.empty() &&
        child_output(ffprobe, {ffprobe, "-v", "error", "-select_streams", "v:0", "-show_entries",
                               "stream=start_time", "-of", "csv=p=0", output.video_part},
                     &start, [] { return give_up_signal() != 0; }))
        start = start.substr(0, start.find_first_of("\r\n"));
    child_process ffmpeg;
    if (!start_child(plan.ffmpeg, audio_cut_arguments(plan, output.video_part, start), false, &ffmpeg, error)) {
        discard(cut);
        return false;
    }
    guard_child(ffmpeg.pid);
    const pid_t pid = ffmpeg.pid;
    const int status = finish_child(&ffmpeg);
    forget_child(pid);
    if (status != 0) {
        *error = "ffmpeg could not cut the music to the stopped video (exit status " +
                 std::to_string(status) + "; its own message is above)";
        discard(cut);
        return false;
    }
    discard(output.video_part);
    output.video_part = cut;
    return true;
}

bool finish(capture_output& output, output_end& end, std::string* error)
{
    const pid_t pid = output.video.ffmpeg.pid;
    bool ok = finish_video(output.video, error);
    forget_child(pid);
    if (output.video_part.empty()) {
        end.kept = ok && output.started;
        return ok;
    }
    // What ffmpeg finished is kept, up to a stop or the demo's error; a
    // video given up or broken leaves nothing, and what was there before stays.
    bool keep = ok && !end.given_up && end.written > 0;
    const long long length_ms = static_cast<long long>(frame_ms(end.first_written + end.written, end.rate) -
                                                       frame_ms(end.first_written, end.rate));
    if (keep && end.cut && !output.video.plan.music.empty() && output.video.plan.length_ms != length_ms)
        keep = ok = cut_audio(output, length_ms, error);
    if (keep && !put_in_place(output.video_part, output.where, output.overwrite, error))
        keep = ok = false;
    if (keep)
        forget_file(output.video_part);
    else
        discard(output.video_part);
    end.kept = keep;
    return ok;
}

std::string place(const capture_output& output)
{
    return "to " + output.where;
}


} // namespace

const output_kind video_target = {place, prepare, start, queue, trouble, finish};
