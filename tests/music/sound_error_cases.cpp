/*
 * Builds a set of sound files, whole, cut, mislabelled or absent, and pairs each with the loader
 * to try and the error code expected. A test takes the list from make_error_cases and passes each
 * file and type to open_error, whose result is comparable with the listed code. Whatever opens is
 * kept until the process ends.
 */
#include "tests/music/sound_error_cases.h"

#include "platform/sound_library.h"
#include "tests/music/sound_fixtures.h"

#include <sys/stat.h>

namespace fixtures {

std::vector<error_case> make_error_cases(const std::string& dir)
{
    const std::string mp3 = dir + "/whole.mp3";
    const std::string wav = dir + "/whole.wav";
    const std::string mod = dir + "/whole.mod";
    write_mp3(mp3, tone(44100, 2, 0.5, 440), 44100, 2);
    write_wav(wav, tone(44100, 2, 0.1, 440), 44100, 2);
    write_module(mod);

    write_text(dir + "/text.mp3", "these words are no music\n");
    write_text(dir + "/text.wav", "these words are no music\n");
    write_text(dir + "/text.mod", "these words are no music\n");
    write_text(dir + "/empty.mp3", "");
    write_cut(mp3, dir + "/half.mp3", file_size(mp3) / 2);
    // At 128 kbit/s and 44100 Hz a frame takes about 418 bytes, so losing 100 leaves the last one
    // incomplete.
    write_cut(mp3, dir + "/last_frame_cut.mp3", file_size(mp3) - 100);
    // Twelve bytes hold RIFF, the size and WAVE, and no chunk after them.
    write_cut(wav, dir + "/header_only.wav", 12);
    // The format tag sits at byte 1080, so 600 bytes end among the sample headers before it.
    write_cut(mod, dir + "/header_cut.mod", 600);
    mkdir((dir + "/folder.mp3").c_str(), 0755);

    return {
        {"the MP3 itself", mp3, 2, 0},
        {"the WAV itself", wav, 3, 0},
        {"the module itself", mod, 1, 0},
        {"a missing MP3", dir + "/missing.mp3", 2, 9},
        {"a folder named .mp3", dir + "/folder.mp3", 2, 9},
        {"a text file named .mp3", dir + "/text.mp3", 2, 10},
        {"an empty .mp3", dir + "/empty.mp3", 2, 10},
        {"the first half of an MP3", dir + "/half.mp3", 2, 11},
        {"an MP3 cut in its last frame", dir + "/last_frame_cut.mp3", 2, 11},
        {"a missing WAV", dir + "/missing.wav", 3, 9},
        {"a text file named .wav", dir + "/text.wav", 3, 10},
        {"an MP3 opened as WAV", mp3, 3, 10},
        {"a WAV with nothing after its RIFF header", dir + "/header_only.wav", 3, 11},
        {"a missing module", dir + "/missing.mod", 1, 9},
        {"a text file named .mod", dir + "/text.mod", 1, 10},
        {"an MP3 opened as a module", mp3, 1, 10},
        {"a module cut in its header", dir + "/header_cut.mod", 1, 10},
    };
}

void* keep_handle(void* handle)
{
    // The static pointer still reaches the vector at exit, so the handles in it stay reachable
    // too.
    static auto* kept = new std::vector<void*>;   // outlives the static destructors
    kept->push_back(handle);
    return handle;
}

int open_error(int sound_type, const std::string& file)
{
    bool opened = false;
    switch (sound_type) {
    case 1:
        opened = keep(FMUSIC_LoadSong(file.c_str())) != nullptr;
        break;
    case 2:
        opened = keep(FSOUND_Stream_OpenMpeg(file.c_str(), 43)) != nullptr;
        break;
    case 3:
        opened = keep(FSOUND_Stream_OpenWav(file.c_str(), 43)) != nullptr;
        break;
    default:
        break;
    }
    // The error is read only after a failed open; a success gives 0 whatever code the library
    // holds.
    return opened ? 0 : FSOUND_GetError();
}

} // namespace fixtures
