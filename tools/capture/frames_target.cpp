// PNG frames and music.wav as the capture's output: the folder made or
// checked before the demo starts, the frames written by a few threads, the
// music cut to the frames' stretch at the end. Where an earlier capture's
// frames are to be replaced (-y), the new ones are made in a hidden folder of
// ours inside and take the old ones' place only when the capture has ended
// well or was stopped; a failure leaves the old ones as they were.
#include "tools/capture/capture_output.h"
#include "tools/capture/capture_paths.h"
#include "tools/capture/frame_budget.h"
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

constexpr const char* staging_prefix = ".quiradel-capture.";

// "frame_" and six or more digits, then ".png": a name the capture gives.
bool is_frame_name(const std::string& name, const char* start, const char* end)
{
    const std::size_t a = std::strlen(start);
    const std::size_t b = std::strlen(end);
    if (name.size() < a + 6 + b || name.compare(0, a, start) != 0 || name.compare(name.size() - b, b, end) != 0)
        return false;
    for (std::size_t i = a; i < name.size() - b; ++i)
        if (name[i] < '0' || name[i] > '9')
            return false;
    return true;
}

// What an earlier capture leaves in a frames folder, by the names it gives
// only: its frames, its music, and the hidden pieces of a run that was
// killed. A user's "frame_cover.png" is none of them.
bool is_capture_output(const std::string& name)
{
    if (name == music_wav_name || name == std::string(".") + music_wav_name + ".part")
        return true;
    return is_frame_name(name, "frame_", ".png") || is_frame_name(name, ".frame_", ".png.part");
}

// Those of them that are plain files of ours: never a link, a folder or
// another user's file.
std::vector<std::string> capture_output_in(const std::string& dir)
{
    std::vector<std::string> found;
    if (DIR* listing = opendir(dir.c_str())) {
        while (const dirent* entry = readdir(listing)) {
            struct stat info {};
            if (is_capture_output(entry->d_name) &&
                lstat((dir + "/" + entry->d_name).c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                info.st_uid == geteuid())
                found.push_back(entry->d_name);
        }
        closedir(listing);
    }
    return found;
}

std::vector<std::string> names_in(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* listing = opendir(dir.c_str())) {
        while (const dirent* entry = readdir(listing))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.push_back(entry->d_name);
        closedir(listing);
    }
    return names;
}

void remove_staging(const std::string& staging)
{
    for (const auto& name : names_in(staging))
        std::remove((staging + "/" + name).c_str());
    rmdir(staging.c_str());
}

// The new frames take the old ones' place: the old removed, the new moved in.
bool replace_earlier(capture_output& output, std::string* error)
{
    for (const auto& name : capture_output_in(output.where))
        if (std::remove((output.where + "/" + name).c_str()) != 0) {
            *error = "cannot remove " + output.where + "/" + name + ": " + std::strerror(errno);
            return false;
        }
    for (const auto& name : names_in(output.staging))
        if (std::rename((output.staging + "/" + name).c_str(), (output.where + "/" + name).c_str()) != 0) {
            *error = "cannot move " + name + " into " + output.where + ": " + std::strerror(errno);
            return false;
        }
    rmdir(output.staging.c_str());
    return true;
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
    options.frames_dir = absolute_path(dir);
    output.where = options.frames_dir;
    if (!earlier.empty()) {
        // Left by a killed run of ours: hidden, and never taken for frames.
        for (const auto& name : names_in(output.where))
            if (name.rfind(staging_prefix, 0) == 0 && name.size() == std::strlen(staging_prefix) + 6) {
                struct stat info {};
                if (lstat((output.where + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
                    info.st_uid == geteuid())
                    remove_staging(output.where + "/" + name);
            }
        std::string pattern = output.where + "/" + staging_prefix + "XXXXXX";
        if (!mkdtemp(pattern.data())) {
            *error = "cannot make a folder in " + dir + ": " + std::strerror(errno);
            return false;
        }
        output.staging = pattern;
    }
    return true;
}

bool start(capture_output& output, const output_start& start, std::string* error)
{
    // The music's WAV is written last: one that cannot be is refused first.
    if (!start.music.empty() && start.music_ms >= 0) {
        const long long length = start.length_ms >= 0 ? start.length_ms : start.music_ms - start.music_start_ms;
        if (music_wav_bytes(start.music, length) > largest_wav_bytes) {
            *error = "the music for " + output.where + "/" + music_wav_name +
                     " would pass 4 GiB, more than a WAV file can hold: capture a shorter stretch (--to)";
            return false;
        }
    }
    frames_writer& frames = output.frames;
    const std::size_t written_bytes = static_cast<std::size_t>(start.shape.frame_width) * start.shape.frame_height * 4;
    const frame_budget budget = frames_frame_budget(
        start.frame_bytes, written_bytes, frame_writer_count(start.frame_bytes, std::thread::hardware_concurrency()));
    frames.shape = start.shape;
    start_frames(frames, output.staging.empty() ? output.where : output.staging, budget.writers, budget.queue_frames);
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
    if (!output.started) {
        if (!output.staging.empty())
            remove_staging(output.staging);
        return true;
    }
    bool ok = finish_frames(output.frames, error);
    const bool cut = end.cut || !ok;
    // A stopped capture's frames are the whole frames written; without --to
    // reached, the music plays on to its end after the last frame.
    if (cut)
        end.written = output.frames.whole;
    const long long length = cut ? static_cast<long long>(frame_ms(end.first_written + end.written, end.rate) -
                                                          frame_ms(end.first_written, end.rate))
                                 : -1;
    const std::string& into = output.staging.empty() ? output.where : output.staging;
    std::string music_error;
    const bool music_ok = end.music.empty() ||
                          write_music_wav(end.music, end.music_start_ms, length, into + "/" + music_wav_name, &music_error);
    if (!music_ok && ok) {
        *error = music_error;
        ok = false;
    }
    output.music_written = !end.music.empty() && music_ok;
    end.kept = true;
    if (output.staging.empty())
        return ok;
    // Earlier frames give way only to a capture that ended well or was stopped.
    if (ok && !end.failed && !end.given_up) {
        ok = replace_earlier(output, error);
        if (ok)
            return true;
    }
    remove_staging(output.staging);
    end.kept = false;
    output.music_written = false;
    return ok;
}

std::string place(const capture_output& output)
{
    return std::string("as PNG frames") + (output.music_written ? " (and music.wav)" : "") + " in " + output.where;
}

} // namespace

const output_kind frames_target = {place, prepare, start, queue, trouble, finish};
