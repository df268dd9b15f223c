// An OpenGL context with no display: EGL on Mesa's surfaceless platform, the
// desktop GL API with a compatibility profile, drawing into a framebuffer
// object of any size that can be read back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace headless {

// Creates the context (once per process) and a framebuffer of the given size,
// and makes both current. Returns false, with the reason in *error, where EGL
// cannot give one.
bool open_gl(int width, int height, std::string* error = nullptr);

// Resizes the framebuffer, keeping the context.
void resize_gl(int width, int height);

// Releases the current context from this thread; open_gl makes it current again.
void release_gl();
bool gl_is_open();

int gl_width();
int gl_height();

// The framebuffer's pixels as RGBA, rows from the top of the picture down.
std::vector<std::uint8_t> read_pixels();
// The same into a caller's buffer of gl_width() * gl_height() * 4 bytes.
void read_pixels_into(std::uint8_t* rgba);

} // namespace headless
