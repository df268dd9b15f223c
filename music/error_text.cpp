/*
 * Turns a sound library error code into readable text by using the code as an index into a fixed
 * table, so the order of the messages must match the library's numbering.
 */
#include "music/sound_track.h"

namespace {

// The sound library's messages, by error code.
constexpr const char* error_texts[] = {
    "No errors",
    "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first.",
    "This command failed because FSOUND_Init was not called",
    "Error initializing output device.",
    "The output device is already in use and cannot be reused.",
    "Playing the sound failed.",
    "Soundcard does not support the features needed for this soundsystem (16bit stereo output)",
    "Error setting cooperative level for hardware.",
    "Error creating hardware sound buffer.",
    "File not found",
    "Unknown file format",
    "Error loading file",
    "Not enough memory ",
    "The version number of this file format is not supported",
    "Incorrect mixer selected",
    "An invalid parameter was passed to this function",
    "Tried to use an EAX command on a non EAX enabled channel or output.",
    "Tried to use an advanced EAX2 command on a non EAX2 enabled channel or output.",
    "Failed to allocate a new channel",
    "Recording not supported on this device",
};

} // namespace

// Both paths return a string literal, which callers may keep but must not free.
const char* error_text(int code)
{
    // Taken from the table itself, so the bound follows when messages are added: with 20 entries,
    // code 19 is the last one looked up and 20 gets the fallback.
    constexpr int count = sizeof error_texts / sizeof error_texts[0];
    if (code < 0 || code >= count)
        return "Unknown error";
    return error_texts[code];
}
