// The fake sound library: the calls the music track makes, recorded and
// scripted (platform/fake/fake_sound.h). Plays nothing; the last error is kept
// as every backend keeps it (sound_rules).
// Depends on nothing but the C++ library.
#include "platform/fake/fake_sound.h"

#include "platform/common/sound_rules.h"
#include "platform/fake/fake_platform.h"
#include "platform/sound_library.h"

#include <map>

// Calls other than FSOUND_GetError record their text first and then ask outcome() for a result, so
// a failing call is recorded too. outcome() looks for a script, then for the name in
// current().failing, and otherwise gives back the success value it was passed. Scripts and calls
// are file-wide state that carries over from test to test until reset_sound() runs.
struct FSOUND_STREAM {};
struct FMUSIC_MODULE {};

namespace fake {

namespace {

struct script {
    int result;
    int error_code;
};

std::map<std::string, script> scripts;
std::vector<std::string> calls;

// Handles are the addresses of these two objects, so opening twice gives the same pointer and
// there is nothing to free.
FSOUND_STREAM the_stream;
FMUSIC_MODULE the_song;

// What a call fails with when a test only says fake::fail(name).
int usual_code(const std::string& function)
{
    if (function == "FSOUND_Init")
        return sound_error_init;
    if (function == "FSOUND_Stream_Play" || function == "FMUSIC_PlaySong")
        return sound_error_play;
    return sound_error_file_not_found;
}

int failure_result(const std::string& function)
{
    // For FSOUND_Stream_Play 0 is a channel, so failure has to be -1; the 0 below turns into a
    // null handle in the opens.
    if (function == "FSOUND_Stream_Play" || function == "FMUSIC_PlaySong")
        return -1;
    return 0;
}

// The result of a call: its script, a failure asked for with fake::fail, or
// its usual success.
int outcome(const std::string& function, int success)
{
    auto scripted = scripts.find(function);
    if (scripted != scripts.end()) {
        // Code 0 leaves the earlier error standing: script_sound("FSOUND_Stream_Play", 2) makes
        // the call give 2 and notes nothing.
        if (scripted->second.error_code != 0)
            sound_rules::note_error(scripted->second.error_code);
        // Returning here lets a script win over fake::fail for the same name, even a script that
        // succeeds.
        return scripted->second.result;
    }
    for (const std::string& failing : current().failing) {
        if (failing == function) {
            sound_rules::note_error(usual_code(function));
            return failure_result(function);
        }
    }
    return success;
}

void record(const std::string& call)
{
    calls.push_back(call);
}

std::string name_or_null(const char* name)
{
    // Building a std::string from a null pointer is undefined, hence the test.
    return name ? name : "null";
}

} // namespace

void script_sound(const std::string& function, int result, int error_code)
{
    scripts[function] = script{result, error_code};
}

void fail_sound(const std::string& function, int error_code)
{
    scripts[function] = script{failure_result(function), error_code};
}

const std::vector<std::string>& sound_calls()
{
    // The live list, not a snapshot: later calls extend it and reset_sound() empties it.
    return calls;
}

void reset_sound()
{
    scripts.clear();
    calls.clear();
    // The last error is kept by sound_rules, so clearing the containers here would not reset it.
    sound_rules::note_error(sound_error_none);
}

} // namespace fake

signed char FSOUND_Init(int mix_rate, int max_channels, unsigned int flags)
{
    fake::record("FSOUND_Init(" + std::to_string(mix_rate) + ", " + std::to_string(max_channels) +
                 ", " + std::to_string(flags) + ")");
    return static_cast<signed char>(fake::outcome("FSOUND_Init", 1));
}

FSOUND_STREAM* FSOUND_Stream_OpenMpeg(const char* name, unsigned int mode)
{
    fake::record("FSOUND_Stream_OpenMpeg(" + fake::name_or_null(name) + ", " + std::to_string(mode) + ")");
    // Any result but 0 counts as success, so a scripted -1 still gives a handle.
    return fake::outcome("FSOUND_Stream_OpenMpeg", 1) ? &fake::the_stream : nullptr;
}

FSOUND_STREAM* FSOUND_Stream_OpenWav(const char* name, unsigned int mode)
{
    fake::record("FSOUND_Stream_OpenWav(" + fake::name_or_null(name) + ", " + std::to_string(mode) + ")");
    return fake::outcome("FSOUND_Stream_OpenWav", 1) ? &fake::the_stream : nullptr;
}

int FSOUND_Stream_Play(int channel, FSOUND_STREAM* stream)
{
    fake::record("FSOUND_Stream_Play(" + std::to_string(channel) + ", " +
                 (stream ? "stream" : "null") + ")");
    return fake::outcome("FSOUND_Stream_Play", 0);
}

FMUSIC_MODULE* FMUSIC_LoadSong(const char* name)
{
    fake::record("FMUSIC_LoadSong(" + fake::name_or_null(name) + ")");
    return fake::outcome("FMUSIC_LoadSong", 1) ? &fake::the_song : nullptr;
}

signed char FMUSIC_PlaySong(FMUSIC_MODULE* song)
{
    fake::record(std::string("FMUSIC_PlaySong(") + (song ? "song" : "null") + ")");
    // The cast keeps only values from -128 to 127 intact; a scripted 256 would come out as 0.
    return static_cast<signed char>(fake::outcome("FMUSIC_PlaySong", 1));
}

int FSOUND_GetError()
{
    fake::record("FSOUND_GetError");
    // Bypasses outcome(), so a script or fake::fail under this name has no effect.
    return sound_rules::last_error();
}
