// Files that a sound library must refuse, each with the code it must leave,
// shared by the tests of the live and the headless library.
#pragma once

#include <string>
#include <vector>

namespace fixtures {

struct error_case {
    std::string label;
    std::string file;
    int sound_type;   // 1 module song, 2 MPEG stream, 3 WAV stream
    int code;
};

// Makes the files in `dir` (a whole MP3 and WAV and module too, as sources).
std::vector<error_case> make_error_cases(const std::string& dir);

// Keeps a library handle for the rest of the process, as the music track
// keeps its song or stream (the library frees nothing before the end).
void* keep_handle(void* handle);
template <typename T>
T* keep(T* handle)
{
    return static_cast<T*>(keep_handle(handle));
}

// Opens the file as the music track would for its type: 0 when it opened,
// else what FSOUND_GetError gives.
int open_error(int sound_type, const std::string& file);

} // namespace fixtures
