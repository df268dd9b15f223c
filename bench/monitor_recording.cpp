// The stream asks for interpolated timing with automatic updates, and a
// thread of ours asks for a fresh reply every 20 ms besides, since libpulse's
// own updates thin out to one in 1.5 s. Each reply dates the stream by the
// server's clock; a reply whose write index libpulse marks corrupt is left out.
// Dependencies: libpulse.
#include "bench/monitor_recording.h"

#include "bench/clock_ms.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <unistd.h>

namespace {

// Records a sound source on libpulse's own loop thread while a second thread keeps asking for
// timing. start_recording connects the context, then the stream, sleeping on the loop until the
// state callbacks wake it, and starts the asking thread last. From then on on_read appends samples
// and on_timing appends dates and sets flowing, which wait_for_flow polls. Both vectors are filled
// on the loop thread, so another thread should read them under the loop's lock or after
// stop_recording, which ends both threads and keeps the data.
constexpr int frame_bytes = 4;   // 16-bit stereo
constexpr int fragment_frames = recording_rate / 100;
constexpr useconds_t ask_every_us = 20000;
// An idle null sink mixes up to 2 s ahead; until it has played that out, it
// takes no new sound, and a stream started then is held back by the rest.
constexpr pa_usec_t caught_up_usec = 50000;

pa_threaded_mainloop* loop_of(monitor_recording* r) { return static_cast<pa_threaded_mainloop*>(r->loop); }
pa_stream* stream_of(monitor_recording* r) { return static_cast<pa_stream*>(r->stream); }
pa_context* context_of(monitor_recording* r) { return static_cast<pa_context*>(r->context); }

void on_read(pa_stream* stream, std::size_t, void* data)
{
    auto* r = static_cast<monitor_recording*>(data);
    const void* bytes = nullptr;
    std::size_t length = 0;
    // Loops until peek reports length 0, since several fragments may be queued. A null pointer
    // with a length is a gap, filled with zeros so that sample positions still match the server's
    // write index.
    while (pa_stream_peek(stream, &bytes, &length) == 0 && length > 0) {
        const auto* first = static_cast<const std::int16_t*>(bytes);
        if (bytes)
            r->samples.insert(r->samples.end(), first, first + length / sizeof(std::int16_t));
        else
            r->samples.insert(r->samples.end(), length / sizeof(std::int16_t), 0);   // a hole
        pa_stream_drop(stream);
    }
}

void on_timing(pa_stream* stream, void* data)
{
    auto* r = static_cast<monitor_recording*>(data);
    const pa_timing_info* i = pa_stream_get_timing_info(stream);
    if (!i || i->write_index_corrupt)
        return;
    // For example, a write index of 176400 bytes is frame 44100; with nothing waiting in the
    // source and 20000 us in the sink, date_of takes off 882 and dates frame 43218.
    r->dates.push_back(date_of({monotonic_ns(), i->transport_usec, i->write_index, i->source_usec, i->sink_usec}));
    if (i->write_index > 0 && i->sink_usec < caught_up_usec)
        r->flowing = true;
}

void on_state(pa_context*, void* data) { pa_threaded_mainloop_signal(loop_of(static_cast<monitor_recording*>(data)), 0); }
void on_stream_state(pa_stream*, void* data) { pa_threaded_mainloop_signal(loop_of(static_cast<monitor_recording*>(data)), 0); }

void ask(monitor_recording* r)
{
    while (!r->stopping) {
        pa_threaded_mainloop_lock(loop_of(r));
        // No callback is needed here, since the reply arrives through on_timing. Dropping the
        // reference does not cancel the request.
        if (pa_operation* o = pa_stream_update_timing_info(stream_of(r), nullptr, nullptr))
            pa_operation_unref(o);
        pa_threaded_mainloop_unlock(loop_of(r));
        usleep(ask_every_us);
    }
}

// Call it with the loop's lock held. The error text is read first because stop_recording frees the
// context, and the lock is released because the loop cannot be stopped by a thread that holds it.
bool fail(monitor_recording* r, const std::string& what)
{
    r->error = what + ": " + pa_strerror(pa_context_errno(context_of(r)));
    pa_threaded_mainloop_unlock(loop_of(r));
    stop_recording(r);
    return false;
}

} // namespace

// Needs a fresh struct for each recording, because stopping stays true after the first and would
// end the asking thread at once. The callbacks keep r, so it must outlive the recording.
bool start_recording(const std::string& server, const std::string& source, monitor_recording* r)
{
    pa_threaded_mainloop* loop = pa_threaded_mainloop_new();
    if (!loop) {
        r->error = "no sound main loop";
        return false;
    }
    r->loop = loop;
    pa_context* context = pa_context_new(pa_threaded_mainloop_get_api(loop), "quiradel-bench");
    r->context = context;
    pa_context_set_state_callback(context, on_state, r);
    // Held from before the loop starts: a state change can then only be signalled while the wait
    // below has released the lock, so no wake-up is lost.
    pa_threaded_mainloop_lock(loop);
    if (pa_threaded_mainloop_start(loop) < 0 ||
        pa_context_connect(context, server.c_str(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return fail(r, "cannot reach the sound server " + server);
    for (pa_context_state_t s; (s = pa_context_get_state(context)) != PA_CONTEXT_READY;) {
        if (!PA_CONTEXT_IS_GOOD(s))
            return fail(r, "cannot reach the sound server " + server);
        pa_threaded_mainloop_wait(loop);
    }
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_S16LE;
    spec.rate = recording_rate;
    spec.channels = 2;
    pa_stream* stream = pa_stream_new(context, "what the demo played", &spec, nullptr);
    if (!stream)
        return fail(r, "cannot make a record stream");
    r->stream = stream;
    pa_stream_set_state_callback(stream, on_stream_state, r);
    pa_stream_set_read_callback(stream, on_read, r);
    pa_stream_set_latency_update_callback(stream, on_timing, r);
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    // 441 frames of 4 bytes, 1764 bytes, ask for a delivery about every 10 ms.
    attributes.fragsize = static_cast<std::uint32_t>(fragment_frames * frame_bytes);
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE |
                                                      PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_record(stream, source.c_str(), &attributes, flags) < 0)
        return fail(r, "cannot record " + source);
    for (pa_stream_state_t s; (s = pa_stream_get_state(stream)) != PA_STREAM_READY;) {
        if (!PA_STREAM_IS_GOOD(s))
            return fail(r, "cannot record " + source);
        pa_threaded_mainloop_wait(loop);
    }
    pa_threaded_mainloop_unlock(loop);
    r->asker = std::thread(ask, r);
    return true;
}

bool wait_for_flow(monitor_recording* r, int within_ms)
{
    for (int waited = 0; !r->flowing && waited < within_ms; waited += 10)
        usleep(10000);
    return r->flowing;
}

// The order matters: the asking thread uses the loop and stream, so it is joined first; stopping
// the loop then ends the callbacks, and only after that are stream, context and loop released. It
// also copes with a start that failed halfway, and a second call returns early on the null loop.
void stop_recording(monitor_recording* r)
{
    r->stopping = true;
    if (r->asker.joinable())
        r->asker.join();
    if (!r->loop)
        return;
    pa_threaded_mainloop_stop(loop_of(r));
    if (r->stream) {
        pa_stream_disconnect(stream_of(r));
        pa_stream_unref(stream_of(r));
    }
    if (r->context) {
        pa_context_disconnect(context_of(r));
        pa_context_unref(context_of(r));
    }
    pa_threaded_mainloop_free(loop_of(r));
    r->loop = r->stream = r->context = nullptr;
}
