// quiradel-av-probe: the real demo on the live backend (SDL window, SDL
// sound), as the viewer gets it, with the moments that place the picture
// against the music: when the music was started (part 1's init returns and
// the sequencer starts it at once) and when each part's first frame was
// swapped. It prints them as "name value" lines, CLOCK_MONOTONIC in ns, and
// ends as the last part ends, before the closing message, which would wait
// for a key. Beside them, what makes up the picture's lag at a part change:
// how far the part before ran past its length (it ends at the first frame
// past it), the part's load and its first frame's drawing. The bench runs
// it under Xvfb with a sound server of its own.
// So that the bench sees each part's first frame on the screen itself, the
// probe paints a marker over it as soon as it is swapped: a square at the
// window's top left in a colour of the part's own, drawn into the front
// buffer and flushed, so that it reaches the X server right behind the frame.
// The next frame covers it.
// To check the bench's dating against a known offset, QUIRADEL_AV_SOUND_DELAY_MS
// starts the music that much after the demo asks for it (the demo's picture
// is unchanged): the linker sends the demo's FSOUND_Stream_Play here.
#include "bench/av_screen.h"
#include "bench/clock_ms.h"
#include "framework/korvane.h"
#include "platform/heap_reuse.h"
#include "platform/sound_library.h"
#include "shell/demo_step.h"
#include "shell/win_main.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include <time.h>

// The sound library's call has C++ linkage; these are its wrapped names.
extern "C" int __real__Z18FSOUND_Stream_PlayiP13FSOUND_STREAM(int channel, FSOUND_STREAM* stream);
extern "C" int __wrap__Z18FSOUND_Stream_PlayiP13FSOUND_STREAM(int channel, FSOUND_STREAM* stream);

namespace {


constexpr int part_length_ms[4] = {60000, 24000, 20000, 20000};

part_functions real[4];
std::int64_t music_started_ns = 0;
std::int64_t init_ns[4][2] = {};
std::int64_t first_frame_ns[4] = {};
double first_draw_ms[4] = {};
int overshoot_ms[4] = {};   // the part's clock at its end, past its length
long frames[4] = {};
double marker_ms[4] = {};   // the frame's swap to the marker's flush

void report_and_end()
{
    std::printf("music_started_ns %lld\n", static_cast<long long>(music_started_ns));
    for (int k = 0; k < 4; ++k) {
        const char* part = k == 0 ? "part1" : k == 1 ? "part3" : k == 2 ? "part6" : "part7";
        std::printf("%s.first_frame_ns %lld\n", part, static_cast<long long>(first_frame_ns[k]));
        std::printf("%s.init_ms %.3f\n", part, ms_between(init_ns[k][0], init_ns[k][1]));
        std::printf("%s.frames %ld\n", part, frames[k]);
        std::printf("%s.first_draw_ms %.3f\n", part, first_draw_ms[k]);
        std::printf("%s.overshoot_ms %d\n", part, overshoot_ms[k]);
        std::printf("%s.marker_ms %.3f\n", part, marker_ms[k]);
    }
    std::fflush(stdout);
    std::exit(0);
}

constexpr int marker_size = 16;

void paint_marker(int k)
{
    const std::int64_t start = monotonic_ns();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint draw_buffer = GL_BACK;
    glGetIntegerv(GL_DRAW_BUFFER, &draw_buffer);
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    GLint scissor[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    const GLboolean scissoring = glIsEnabled(GL_SCISSOR_TEST);
    glDrawBuffer(GL_FRONT);
    glEnable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glScissor(viewport[0], viewport[1] + viewport[3] - marker_size, marker_size, marker_size);
    glClearColor(av_marker_colour[k][0] / 255.0f, av_marker_colour[k][1] / 255.0f, av_marker_colour[k][2] / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
    glDrawBuffer(static_cast<GLenum>(draw_buffer));
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    if (!scissoring)
        glDisable(GL_SCISSOR_TEST);
    marker_ms[k] = ms_between(start, monotonic_ns());
}

template <int k>
int timed_init()
{
    init_ns[k][0] = monotonic_ns();
    const int ready = real[k].init();
    init_ns[k][1] = monotonic_ns();
    // The sequencer starts the music as part 1's init returns.
    if (k == 0) {
        music_started_ns = init_ns[k][1];
        // Said at once too, for whoever watches a run that does not end.
        std::printf("music_started_ns %lld\n", static_cast<long long>(music_started_ns));
        std::fflush(stdout);
    }
    return ready;
}

template <int k>
int timed_draw()
{
    const std::int64_t start = monotonic_ns();
    const int over = real[k].draw();
    if (frames[k]++ == 0) {
        first_frame_ns[k] = monotonic_ns();
        first_draw_ms[k] = ms_between(start, first_frame_ns[k]);
        paint_marker(k);
    }
    if (over == 1)
        overshoot_ms[k] = framework->elapsed - part_length_ms[k];
    if (k == 3 && over == 1)
        report_and_end();
    return over;
}

} // namespace

int __wrap__Z18FSOUND_Stream_PlayiP13FSOUND_STREAM(int channel, FSOUND_STREAM* stream)
{
    const char* delay = std::getenv("QUIRADEL_AV_SOUND_DELAY_MS");
    const long delay_ms = delay ? std::atol(delay) : 0;
    if (delay_ms <= 0)
        return __real__Z18FSOUND_Stream_PlayiP13FSOUND_STREAM(channel, stream);
    // From the call on, by the same clock as the moments, so that only the
    // thread's waking is added to the delay.
    timespec at {};
    clock_gettime(CLOCK_MONOTONIC, &at);
    at.tv_sec += delay_ms / 1000;
    at.tv_nsec += (delay_ms % 1000) * 1000000;
    if (at.tv_nsec >= 1000000000) {
        at.tv_nsec -= 1000000000;
        ++at.tv_sec;
    }
    std::thread([=] {
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
        }
        __real__Z18FSOUND_Stream_PlayiP13FSOUND_STREAM(channel, stream);
    }).detach();
    return channel < 0 ? 0 : channel;
}

int main()
{
    keep_freed_memory_for_reuse();
    for (int k = 0; k < 4; ++k)
        real[k] = part_table[k];
    part_table[0] = {timed_init<0>, timed_draw<0>};
    part_table[1] = {timed_init<1>, timed_draw<1>};
    part_table[2] = {timed_init<2>, timed_draw<2>};
    part_table[3] = {timed_init<3>, timed_draw<3>};
    WinMain(nullptr, nullptr, nullptr, 0);
    std::fprintf(stderr, "quiradel-av-probe: the demo ended before its last part did\n");
    return 1;
}
