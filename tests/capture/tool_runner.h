// What the capture's tool tests share: running a capture program in a scratch
// directory, the marker music, and reading its PNG and WAV output back.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct tool_run {
    int status = -1;
    std::string errors;   // everything it wrote to stderr
    long peak_kib = 0;    // its largest resident size
};

// A fresh empty directory under the temporary directory.
std::string scratch_dir();

using environment = std::vector<std::pair<std::string, std::string>>;

// Runs program in dir with the arguments and, added to the environment, env.
tool_run run_tool(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& dir, const environment& env = {});

// The same, in the background: started, then waited for (after a signal, say).
struct running_tool {
    int pid = -1;
    std::string errors_file;
};
running_tool start_tool(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& dir, const environment& env = {},
                        bool stdin_closed = false);
tool_run wait_tool(running_tool& tool);

// The same with stderr on a terminal of its own (a pseudo-terminal, 80
// columns), as a user at a shell sees it: errors is all it wrote there.
tool_run run_tool_on_terminal(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& dir);

// dir/quiradel.mp3: stereo 44.1 kHz, 4 s of silence but for a 1 kHz tone from
// exactly marker_ms to marker_ms + 500. Made with the lame tool; false without it.
constexpr int marker_ms = 1000;
bool make_marker_music(const std::string& dir);

// A test with a scratch folder holding the marker music (skipped without the
// lame tool), removed afterwards unless KEEP_CAPTURE_TEST_DIR is set.
class marker_music_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string dir;
};

struct picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};
bool read_png(const std::string& file, picture* out);
// One pixel, RGB packed as 0xRRGGBB... read as the stand-in parts write them:
// the bytes low to high in red, green, blue.
std::uint32_t pixel_value(const picture& p, int x, int y);

// Mono samples (channels mixed) and rate of a 16-bit PCM WAV file.
bool read_wav(const std::string& file, std::vector<int>* samples, int* rate);
// The first sample louder than a twentieth of full scale; -1 if none.
long first_loud_sample(const std::vector<int>& samples);

std::vector<std::string> files_in(const std::string& dir);
std::string file_bytes(const std::string& file);
// Two capture folders hold the same count of files, by the same names, each
// with the same bytes (a test failure otherwise).
void expect_same_files(const std::string& first, const std::string& second, std::size_t count);
bool have_program(const std::string& name);

// Where each stream of a video starts and ends, in seconds, by its packets,
// as ffprobe reads them, sorted by type ("audio", "video"); empty when it cannot.
struct stream_span {
    std::string type;
    double start = 0.0;
    double end = 0.0;
};
std::vector<stream_span> stream_spans(const std::string& dir, const std::string& video);
// The part files beside a video that a capture makes it in (".NAME.*.part",
// or ".NAME.part" as older captures named it).
std::vector<std::string> part_files(const std::string& dir, const std::string& video);
