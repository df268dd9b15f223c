// The music of a stretch of the demo as a WAV file, sample for sample what the
// MP3 holds from a given moment on (decoded with libmpg123, gapless).
#pragma once

#include <string>

// Writes the music from start_ms into the MP3 on (a negative start puts that
// much silence first) as 16-bit PCM at the file's own rate and channels.
// length_ms < 0 takes the music to its end; otherwise the WAV lasts exactly
// that long, with silence after the music if it ends sooner.
bool write_music_wav(const std::string& mp3, long long start_ms, long long length_ms,
                     const std::string& wav, std::string* error);

// How long the MP3 plays, in ms (gapless, as decoded); -1 when it cannot be read.
long long music_length_ms(const std::string& mp3);

// The bytes of the WAV that write_music_wav makes for length_ms of the music;
// -1 when the music cannot be read.
long long music_wav_bytes(const std::string& mp3, long long length_ms);
// The most a WAV file holds: it counts its bytes in 32 bits.
constexpr long long largest_wav_bytes = 0xFFFFFFFFLL;
