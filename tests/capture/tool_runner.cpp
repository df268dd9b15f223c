/*
 * Runs programs as child processes and turns what they leave behind into values a test can
 * compare. A run passes through start_tool, which forks the child with stderr sent to a file, and
 * wait_tool, which reaps it, reads that file and deletes it; run_tool does both in turn, while the
 * terminal variant reads a pseudo-terminal instead. The marker fixture builds on run_tool: it
 * writes a WAV byte by byte and has lame encode it. The PNG and WAV readers report failure by
 * their return value. Scratch directories and stderr files share one folder per test program.
 */
#include "tests/capture/tool_runner.h"

#include "tests/support/scratch_folder.h"
#include "tools/capture/child_process.h"

#include <gtest/gtest.h>

#include <png.h>
#include <pty.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Everything a test program writes goes below one folder of its own, removed
// when the program ends, whatever a test left in it.
const scratch_folder& program_folder()
{
    // Built on the first call and destroyed at normal exit. Forked children leave through _exit,
    // which skips static destructors, so a child that fails to exec does not remove the folder
    // under its parent.
    static const scratch_folder folder("quiradel-capture-test");
    return folder;
}

} // namespace

std::string scratch_dir()
{
    // mkdtemp replaces the X's in place, so pattern itself becomes the finished path. On failure
    // the result is empty, which SetUp checks for.
    std::string pattern = program_folder().file("run.XXXXXX");
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

namespace {

// exec's argument vector over all, which must outlive it.
std::vector<char*> argument_vector(std::vector<std::string>& all)
{
    std::vector<char*> argv;
    // The pointers lead into the strings of all, so all must not grow or change until exec has
    // run.
    for (auto& a : all)
        argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    return argv;
}

} // namespace

running_tool start_tool(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& dir, const environment& env, bool stdin_closed)
{
    // Kept outside dir, which may be the run directory itself.
    running_tool tool;
    tool.errors_file = program_folder().file("stderr.XXXXXX");
    // mkstemp fills in a unique name, so tools running at the same time do not share a file. Only
    // the name is wanted here: the child opens the file again by its path.
    const int made = mkstemp(tool.errors_file.data());
    if (made >= 0)
        close(made);
    std::vector<std::string> all = {program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = argument_vector(all);
    // If fork fails, pid stays -1; wait_tool then skips the wait and reports status -1.
    tool.pid = fork();
    if (tool.pid == 0) {
        // A process group of its own, as a shell gives a job: a signal to the
        // group is what a Ctrl-C at a terminal sends.
        setpgid(0, 0);
        const int fd = open(tool.errors_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The file is opened before chdir, but execv runs after it, so a relative program path is
        // looked up from dir. As in a shell, 126 means the setup failed and 127 that the program
        // could not be executed.
        if (fd < 0 || dup2(fd, STDERR_FILENO) < 0 || chdir(dir.c_str()) != 0)
            _exit(126);
        if (stdin_closed)
            close(STDIN_FILENO);
        // The last argument of 1 lets env replace variables inherited from the test program.
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return tool;
}

tool_run wait_tool(running_tool& tool)
{
    tool_run run;
    int status = 0;
    struct rusage usage {};
    // wait4 rather than waitpid, because it also returns the resource usage of this one child.
    if (tool.pid > 0 && wait4(tool.pid, &status, 0, &usage) == tool.pid) {
        // A death by signal is reported as a shell does: SIGINT (2) gives 130, SIGKILL (9) gives
        // 137.
        if (WIFEXITED(status))
            run.status = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            run.status = 128 + WTERMSIG(status);
    }
    // Marks the child as reaped, so a second call cannot wait for a pid the system may have given
    // to another process.
    tool.pid = -1;
    // Linux counts ru_maxrss in KiB. It is 0 here if there was no child to wait for.
    run.peak_kib = usage.ru_maxrss;
    run.errors = file_bytes(tool.errors_file);
    unlink(tool.errors_file.c_str());
    return run;
}

tool_run run_tool(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& dir, const environment& env)
{
    running_tool tool = start_tool(program, arguments, dir, env);
    return wait_tool(tool);
}

tool_run run_tool_on_terminal(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& dir)
{
    std::vector<std::string> all = {program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = argument_vector(all);
    winsize size {};
    size.ws_col = 80;
    size.ws_row = 24;
    int terminal = -1;
    // In the child, forkpty makes the new terminal stdin, stdout and stderr at once, which is why
    // the first two are then pointed elsewhere.
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, &size);
    tool_run run;
    if (pid < 0)
        return run;
    if (pid == 0) {
        // Only stderr on the terminal; stdout and stdin away from it.
        const int null = open("/dev/null", O_RDWR);
        if (null < 0 || dup2(null, STDIN_FILENO) < 0 || dup2(null, STDOUT_FILENO) < 0 || chdir(dir.c_str()) != 0)
            _exit(126);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    char buffer[4096];
    // The terminal is drained before waitpid: a child that fills its buffer would block on writing
    // and never exit.
    for (;;) {
        const ssize_t got = read(terminal, buffer, sizeof buffer);
        if (got > 0)
            run.errors.append(buffer, static_cast<std::size_t>(got));
        else if (got < 0 && errno == EINTR)
            continue;
        else
            break;   // EIO once the tool and its children have closed the terminal
    }
    close(terminal);
    int status = 0;
    // waitpid gives no usage figures, so peak_kib stays 0 for runs on a terminal.
    if (waitpid(pid, &status, 0) == pid)
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

void marker_music_test::SetUp()
{
    dir = scratch_dir();
    ASSERT_FALSE(dir.empty());
    if (!make_marker_music(dir))
        GTEST_SKIP() << "the lame tool is needed to make the test's music";
}

void marker_music_test::TearDown()
{
    // GoogleTest calls TearDown even after SetUp has failed or skipped, so dir may be empty here.
    if (!dir.empty() && !std::getenv("KEEP_CAPTURE_TEST_DIR"))
        std::filesystem::remove_all(dir);
}

namespace {

// Appends the low bytes of value, lowest first, as RIFF requires on any host: 44100 (0xAC44) in 4
// bytes becomes 44 AC 00 00.
void put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

bool make_marker_music(const std::string& dir)
{
    if (!have_program("lame"))
        return false;
    constexpr int rate = 44100;
    constexpr int length = 4 * rate;
    std::string wav = "RIFF";
    // Length counts stereo frames of 4 bytes: 176400 frames make 705600 bytes of data. The RIFF
    // size adds the 36 header bytes that follow this field: 4 for "WAVE", 24 for the fmt chunk and
    // 8 for the data chunk's header.
    put(wav, 36 + length * 4, 4);
    wav += "WAVEfmt ";
    // The fmt body has 16 bytes: format 1 (PCM), 2 channels, sample rate, bytes per second, bytes
    // per frame and bits per sample.
    put(wav, 16, 4);
    put(wav, 1, 2);
    put(wav, 2, 2);
    put(wav, rate, 4);
    put(wav, rate * 4, 4);
    put(wav, 4, 2);
    put(wav, 16, 2);
    wav += "data";
    put(wav, length * 4, 4);
    const int start = marker_ms * rate / 1000;
    for (int i = 0; i < length; ++i) {
        double v = 0.0;
        // Phase is counted from start, so the tone begins at zero but rises fast: its second
        // sample is about 2326, already above the 1638 that first_loud_sample looks for.
        if (i >= start && i < start + rate / 2)
            v = 0.5 * std::sin(2.0 * M_PI * 1000.0 * (i - start) / rate);
        // Going through int16_t gives negative samples their two's complement form; the mask then
        // drops the extended sign bits.
        const auto sample = static_cast<std::uint32_t>(static_cast<std::int16_t>(v * 32767.0)) & 0xFFFF;
        put(wav, sample, 2);
        put(wav, sample, 2);
    }
    const std::string wav_file = dir + "/marker.wav";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // lame opens it.
    std::ofstream(wav_file, std::ios::binary) << wav;
    const tool_run run = run_tool(find_program("lame"),
                                  {"--quiet", "-b", "192", wav_file, dir + "/quiradel.mp3"}, dir);
    unlink(wav_file.c_str());
    return run.status == 0;
}

bool read_png(const std::string& file, picture* out)
{
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    // With no error handlers given, libpng reports an error by jumping back here with a nonzero
    // value. ok is set only after the last call that can jump, so it is still false on that path.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, in);
        png_read_info(png, info);
        out->width = static_cast<int>(png_get_image_width(png, info));
        out->height = static_cast<int>(png_get_image_height(png, info));
        // Only 8-bit RGB is accepted. For other formats the result is false, with width and height
        // already filled in.
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8) {
            out->rgb.resize(static_cast<std::size_t>(out->width) * out->height * 3);
            for (int y = 0; y < out->height; ++y)
                png_read_row(png, out->rgb.data() + static_cast<std::size_t>(y) * out->width * 3, nullptr);
            ok = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    return ok;
}

std::uint32_t pixel_value(const picture& p, int x, int y)
{
    // x and y must lie inside the picture; nothing checks them. An elapsed time of 60016 (0xEA70)
    // is stored as red 0x70, green 0xEA, blue 0 and comes back as 60016.
    const std::uint8_t* at = p.rgb.data() + (static_cast<std::size_t>(y) * p.width + x) * 3;
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16);
}

bool read_wav(const std::string& file, std::vector<int>* samples, int* rate)
{
    const std::string bytes = file_bytes(file);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    // The casts to uint8_t matter because char may be signed, and a byte above 0x7F would
    // otherwise spread its sign over the result.
    auto u16 = [&](std::size_t at) {
        return static_cast<int>(static_cast<std::uint8_t>(bytes[at]) |
                                (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
    };
    auto u32 = [&](std::size_t at) {
        return static_cast<std::size_t>(u16(at)) | (static_cast<std::size_t>(u16(at + 2)) << 16);
    };
    // Chunks one after the other: "fmt " first, others (such as LIST) may come
    // before "data".
    int channels = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = u32(at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            channels = u16(body + 2);
            *rate = static_cast<int>(u32(body + 4));
        } else if (id == "data" && channels > 0) {
            samples->clear();
            // A data size larger than the file is cut to the bytes present; the loop then drops an
            // incomplete last frame.
            const std::size_t end = std::min(bytes.size(), body + size);
            for (std::size_t s = body; s + 2 * channels <= end; s += 2 * channels) {
                int sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<std::int16_t>(u16(s + 2 * c));
                samples->push_back(sum / channels);
            }
            return true;
        }
        // RIFF pads chunks to an even length without counting the pad byte: a size of 27 moves on
        // by 28.
        at = body + size + (size & 1);
    }
    return false;
}

long first_loud_sample(const std::vector<int>& samples)
{
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (std::abs(samples[i]) > 32767 / 20)
            return static_cast<long>(i);
    return -1;
}

std::vector<std::string> files_in(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        // Skipping names with a leading dot drops "." and "..", and also the part files, which
        // part_files lists instead.
        while (dirent* entry = readdir(d))
            if (entry->d_name[0] != '.')
                names.push_back(entry->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void expect_same_files(const std::string& first, const std::string& second, std::size_t count)
{
    const auto names = files_in(first);
    // The names are compared first, so the loop below opens files present in both folders. A
    // failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(names, files_in(second));
    ASSERT_EQ(names.size(), count);
    for (const auto& name : names)
        EXPECT_EQ(file_bytes(first + "/" + name), file_bytes(second + "/" + name)) << name;
}

std::string file_bytes(const std::string& file)
{
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

bool have_program(const std::string& name)
{
    return !find_program(name).empty();
}

std::vector<stream_span> stream_spans(const std::string& dir, const std::string& video)
{
    // ffprobe writes to a file because run_tool captures stderr but not stdout.
    const std::string listing = dir + "/packets.csv";
    const tool_run probe = run_tool(find_program("ffprobe"),
                                    {"-v", "error", "-show_entries", "packet=codec_type,pts_time,duration_time",
                                     "-of", "csv=p=0", "-o", listing, video},
                                    dir);
    std::vector<stream_span> spans;
    if (probe.status != 0)
        return spans;
    std::istringstream lines(file_bytes(listing));
    std::remove(listing.c_str());
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string type, pts, duration;
        if (!std::getline(fields, type, ',') || !std::getline(fields, pts, ',') || !std::getline(fields, duration, ','))
            continue;
        const double start = std::atof(pts.c_str());
        const double end = start + std::atof(duration.c_str());
        auto known = std::find_if(spans.begin(), spans.end(), [&](const stream_span& e) { return e.type == type; });
        if (known == spans.end()) {
            spans.push_back({type, start, end});
        } else {
            // Packets may be stored out of presentation order, so the span is widened in both
            // directions rather than taken from the first and last packet.
            known->start = std::min(known->start, start);
            known->end = std::max(known->end, end);
        }
    }
    std::sort(spans.begin(), spans.end(), [](const stream_span& a, const stream_span& b) { return a.type < b.type; });
    return spans;
}

std::vector<std::string> part_files(const std::string& dir, const std::string& video)
{
    std::vector<std::string> parts;
    const std::string prefix = "." + video + ".";
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* entry = readdir(d)) {
            const std::string name = entry->d_name;
            // Needs at least one character between prefix and ".part". For a.mp4, ".a.mp4.x.part"
            // has 13 characters and passes the limit of 12; ".a.mp4.part" has 11 and is matched by
            // the second test below.
            const bool random_name = name.size() > prefix.size() + 5 && name.compare(0, prefix.size(), prefix) == 0 &&
                                     name.compare(name.size() - 5, 5, ".part") == 0;
            if (random_name || name == "." + video + ".part")
                parts.push_back(name);
        }
        closedir(d);
    }
    std::sort(parts.begin(), parts.end());
    return parts;
}
