// Music files opened by name and decoded to 16-bit PCM, for the sound
// libraries of the live and headless backends, so that both open, check and
// refuse a file alike.
//
// - MPEG audio through libmpg123, at the file's own rate and channel count.
//   Opening scans the whole file, so a file that ends before the frame count
//   its LAME/Info header announces is refused at once, not in mid-song.
// - WAV through SDL (any format SDL reads, turned into 16-bit samples).
// - Module songs (MOD, S3M, XM, IT and the rest libopenmpt knows), rendered in
//   stereo at the rate asked for when opening, played once.
//
// An open that fails gives the sound library's code: 9 the file is not there
// (or is no regular file), 10 it is not of the kind asked for, 11 it is, but
// breaks while loading. Limits: MPEG files without such a header are taken as
// far as they decode; a change of rate in mid-stream is not followed.
#pragma once

#include <cstdint>

namespace sound_file {

enum class kind { mpeg, wav, module };

struct source;

// Opens the file, or gives null and the code in *error.
source* open_mpeg(const char* name, int* error);
source* open_wav(const char* name, int* error);
source* open_module(const char* name, int render_rate, int* error);
// Any of the three; render_rate is used by module songs only.
source* open(kind what, const char* name, int render_rate, int* error);

// What read gives: frames per second and interleaved channels per frame.
int rate(const source* from);
int channels(const source* from);

// Decodes up to `frames` frames into `out`; fewer only at the end, 0 after it.
int read(source* from, std::int16_t* out, int frames);

void close(source* from);

// The codes an open gives.
constexpr int not_found = 9;
constexpr int wrong_format = 10;
constexpr int broken = 11;

// 0 when a regular file of that name can be read, else not_found.
int check_exists(const char* name);
// Why a file check_exists refuses cannot be read ("no such file", "not a
// regular file", "a symbolic link to no file", the system's words), or null
// when it can be.
const char* why_unreadable(const char* name);

} // namespace sound_file
