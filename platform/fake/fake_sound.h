// The fake sound library's controls, for unit tests of the music track.
//
// Every call is recorded in fake::sound_calls() (kept apart from the window
// and message calls of fake::current().calls), e.g.
// "FSOUND_Init(44100, 32, 0)", "FSOUND_Stream_OpenMpeg(quiradel.mp3, 43)",
// "FSOUND_Stream_Play(-1, stream)", "FMUSIC_LoadSong(tune.xm)",
// "FMUSIC_PlaySong(song)", "FSOUND_GetError"; handles print as "stream" and
// "song" (null as "null").
//
// By default every call succeeds: FSOUND_Init gives 1, an open a handle,
// FSOUND_Stream_Play channel 0, FMUSIC_PlaySong 1, and FSOUND_GetError the
// code of the last failure (0 before any). fake::fail(name) makes a call fail
// as the library would, with a usual code: FSOUND_Init 3, the opens 9, the
// play calls 5. fake::reset() clears all of this.
#pragma once

#include <string>
#include <vector>

namespace fake {

// The sound library calls made since the last reset, in order.
const std::vector<std::string>& sound_calls();

// From now on the named call gives `result` (for an open, 0 is null and any
// other value a handle) and, if `error_code` is not 0, leaves that code for
// FSOUND_GetError.
void script_sound(const std::string& function, int result, int error_code = 0);

// From now on the named call fails as the library would (FSOUND_Init 0, an
// open null, FSOUND_Stream_Play and FMUSIC_PlaySong -1) with this code.
void fail_sound(const std::string& function, int error_code);

// Forgets every script, the recorded calls and the last error code;
// fake::reset() calls it.
void reset_sound();

} // namespace fake
