// The sound library's messages, by code, byte for byte.
#include "music/sound_track.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct case_of {
    // The type is int, so the table can hold negative codes and both ends of the range.
    int code;
    const char* text;
};

// Codes 0 to 19 have their own text; 20 and 21, just past the end, and the negative and extreme
// values share the fallback. The double spaces in 1 and the trailing space in 12 are part of the
// expected bytes. The smallest int is written as a subtraction because 2147483648 does not fit an
// int.
constexpr case_of texts[] = {
    {0, "No errors"},
    {1, "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first."},
    {2, "This command failed because FSOUND_Init was not called"},
    {3, "Error initializing output device."},
    {4, "The output device is already in use and cannot be reused."},
    {5, "Playing the sound failed."},
    {6, "Soundcard does not support the features needed for this soundsystem (16bit stereo output)"},
    {7, "Error setting cooperative level for hardware."},
    {8, "Error creating hardware sound buffer."},
    {9, "File not found"},
    {10, "Unknown file format"},
    {11, "Error loading file"},
    {12, "Not enough memory "},
    {13, "The version number of this file format is not supported"},
    {14, "Incorrect mixer selected"},
    {15, "An invalid parameter was passed to this function"},
    {16, "Tried to use an EAX command on a non EAX enabled channel or output."},
    {17, "Tried to use an advanced EAX2 command on a non EAX2 enabled channel or output."},
    {18, "Failed to allocate a new channel"},
    {19, "Recording not supported on this device"},
    {20, "Unknown error"},
    {21, "Unknown error"},
    {-1, "Unknown error"},
    {-2147483647 - 1, "Unknown error"},
    {2147483647, "Unknown error"},
};

TEST(error_text, gives_each_code_its_message)
{
    // Wrapping the result in std::string compares characters; two char pointers would compare
    // addresses.
    for (const case_of& each : texts)
        EXPECT_EQ(std::string(error_text(each.code)), each.text) << "code " << each.code;
}

} // namespace
