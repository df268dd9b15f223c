// FluidSynth renderer: one synthesiser, no audio driver, one thread, its
// reverb on, its chorus off (it turns single notes anti-phase between the
// channels, which a mono speaker loses); the score's events are fed
// between writes.
#include "music/render.h"

#include <fluidsynth.h>

#include <cmath>
#include <cstdio>

namespace assetgen {

// Turns a score into samples offline: render alternates between sending the events that are due
// and writing audio up to the next one. The count of samples written is the only clock, so events
// must be sorted by time; an early event behind a later one would wait for it. The settings are
// filled before the synthesiser is created from them, and both are deleted on either way out, the
// synthesiser first.
const char* const default_soundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

namespace {

void apply(fluid_synth_t* synth, const midi_event& e)
{
    switch (e.kind) {
    case event_kind::note_on: fluid_synth_noteon(synth, e.channel, e.a, e.b); break;
    case event_kind::note_off: fluid_synth_noteoff(synth, e.channel, e.a); break;
    case event_kind::program: fluid_synth_program_change(synth, e.channel, e.a); break;
    case event_kind::control: fluid_synth_cc(synth, e.channel, e.a, e.b); break;
    }
}

} // namespace

bool render(const score& s, double seconds, const std::string& soundfont, stereo& out)
{
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", double(sample_rate));
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_settings_setint(settings, "synth.polyphony", 512);
    fluid_settings_setnum(settings, "synth.gain", 0.4);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (fluid_synth_sfload(synth, soundfont.c_str(), 1) == FLUID_FAILED) {
        std::fprintf(stderr, "assetgen: cannot load the soundfont %s\n", soundfont.c_str());
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        return false;
    }
    // A large hall, not too bright.
    fluid_synth_set_reverb_group_roomsize(synth, -1, 0.78);
    fluid_synth_set_reverb_group_damp(synth, -1, 0.35);
    fluid_synth_set_reverb_group_width(synth, -1, 0.15);
    fluid_synth_set_reverb_group_level(synth, -1, 0.75);

    const long total = long(std::lround(seconds * sample_rate));
    out.left.assign(std::size_t(total), 0.0f);
    out.right.assign(std::size_t(total), 0.0f);
    long written = 0;
    std::size_t next = 0;
    while (written < total) {
        // Apply every event due at this sample, then write up to the next.
        while (next < s.events.size() && std::lround(s.events[next].time * sample_rate) <= written)
            apply(synth, s.events[next++]);
        long until = total;
        if (next < s.events.size())
            until = std::min(total, std::max(written + 1, long(std::lround(s.events[next].time * sample_rate))));
        const int n = int(until - written);
        fluid_synth_write_float(synth, n, out.left.data() + written, 0, 1, out.right.data() + written, 0, 1);
        written = until;
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return true;
}

} // namespace assetgen
