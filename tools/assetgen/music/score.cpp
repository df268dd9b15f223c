// Score helpers and the whole piece.
#include "music/score.h"

#include "music/humanise.h"
#include "music/picture_clock.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen {

// Builds the piece as a flat list of events and prepares it for playing. Each note pushes its
// note_on and note_off side by side, and later steps find a note's end at the next index, so that
// pairing must last until the final sort. compose() takes the written score, works out the shifts
// that align it with the pictures, humanises it, applies the shifts by index, trims overlapping
// notes and only then sorts by time.
void score::note(double t, int channel, int key, int velocity, double length)
{
    events.push_back({t, channel, event_kind::note_on, key, std::clamp(velocity, 1, 127)});
    events.push_back({t + length, channel, event_kind::note_off, key, 0});
}

void score::chord(double t, int channel, const std::vector<int>& keys, int velocity, double length)
{
    for (int k : keys)
        note(t, channel, k, velocity, length);
}

void score::cue(double t, int channel, int key, int velocity, double length)
{
    note(t, channel, key, velocity, length);
    // The note just pushed is the last two events; both are marked, so its end carries the same
    // aim as its start.
    for (std::size_t i = events.size() - 2; i < events.size(); ++i) {
        events[i].cue = true;
        events[i].aim = t;
    }
}

void score::cue_chord(double t, int channel, const std::vector<int>& keys, int velocity, double length)
{
    for (int k : keys)
        cue(t, channel, k, velocity, length);
}

void score::program(double t, int channel, int prog) { events.push_back({t, channel, event_kind::program, prog, 0}); }

void score::control(double t, int channel, int controller, int value)
{
    events.push_back({t, channel, event_kind::control, controller, std::clamp(value, 0, 127)});
}

void score::sweep(double t0, double t1, int channel, int controller, int v0, int v1)
{
    // About one event every 20 ms, and at least one step so that k never divides by zero. Both
    // ends are sent: a sweep of 1 s makes 50 steps and 51 events.
    const int steps = std::max(1, int(std::lround((t1 - t0) / 0.02)));
    for (int i = 0; i <= steps; ++i) {
        const double k = double(i) / double(steps);
        control(t0 + (t1 - t0) * k, channel, controller, int(std::lround(v0 + (v1 - v0) * k)));
    }
}

void score::cymbal_swell(double target, int velocity)
{
    // The soundfont's reversed cymbal reaches its loudest 1.3 s after it starts.
    cue(target - 1.3, ch::fx, 60, velocity, 1.35);
    // cue() aimed at the sound's start; the moment to match is its peak, so both events are
    // re-aimed there. The shift is then looked up for target, even when the start 1.3 s earlier
    // falls in the part before.
    events[events.size() - 2].aim = target;
    events[events.size() - 1].aim = target;
}

score written_score()
{
    score s;
    // The mix: levels, places in the stereo field and reverb sends; no
    // chorus anywhere.
    struct channel_setup {
        int channel, volume, pan, reverb;
    };
    const channel_setup mix[] = {
        {ch::pad, 92, 64, 90},     {ch::bells, 84, 74, 100},  {ch::strings, 96, 56, 85},
        {ch::arp, 80, 44, 80},     {ch::bass, 104, 64, 20},   {ch::lead, 84, 70, 70},
        {ch::melody, 92, 60, 80},  {ch::choir, 88, 64, 100},  {ch::timpani, 100, 64, 60},
        {ch::drums, 104, 64, 35},  {ch::pluck, 84, 84, 60},   {ch::fx, 80, 64, 90},
        {ch::drone, 96, 64, 70},   {ch::lead_layer, 80, 66, 80}, {ch::melody_layer, 84, 58, 80},
        {ch::counter, 84, 76, 75},
    };
    // Pushed ahead of the sections, so where a section sets the same controller at the same time,
    // the stable sort leaves the section's value last.
    for (const channel_setup& c : mix) {
        s.control(0.0, c.channel, cc::volume, c.volume);
        s.control(0.0, c.channel, cc::pan, c.pan);
        s.control(0.0, c.channel, cc::reverb, c.reverb);
        s.control(0.0, c.channel, cc::chorus, 0);
        s.control(0.0, c.channel, cc::expression, 127);
    }
    compose_sea(s);
    compose_pyramid(s);
    compose_forest(s);
    compose_finale(s);
    return s;
}

namespace {

// How far each event moves to meet the pictures: a note with its end by
// its own written start, a cue onto its event's first frame.
std::vector<double> picture_shifts(const score& s, const picture_clock& clock)
{
    std::vector<double> shift(s.events.size(), 0.0);
    for (std::size_t i = 0; i < s.events.size(); ++i) {
        const midi_event& e = s.events[i];
        shift[i] = e.cue ? clock.seen(e.aim) - e.aim : clock.part_delay(e.time);
        // The end takes its start's shift, which keeps the note's length. A note from 59.5 to 60.5
        // would otherwise have its end moved by the next part's delay. The extra increment below
        // then skips that end.
        if (e.kind == event_kind::note_on && i + 1 < s.events.size())
            shift[i + 1] = shift[i];
        if (e.kind == event_kind::note_on) ++i;
    }
    return shift;
}

} // namespace

// Strikes are grouped by channel and key and ordered by their present times, as list order need
// not be time order. A note from 1.0 to 2.0 whose key is struck again at 1.8 ends at 1.8; a note
// that ends earlier is left alone.
void end_before_next_strike(score& s)
{
    std::map<std::pair<int, int>, std::vector<std::size_t>> by_key;
    for (std::size_t i = 0; i + 1 < s.events.size(); ++i)
        if (s.events[i].kind == event_kind::note_on) by_key[{s.events[i].channel, s.events[i].a}].push_back(i);
    for (auto& k : by_key) {
        std::vector<std::size_t>& v = k.second;
        std::stable_sort(v.begin(), v.end(), [&](std::size_t a, std::size_t b) { return s.events[a].time < s.events[b].time; });
        for (std::size_t j = 0; j + 1 < v.size(); ++j) {
            midi_event& off = s.events[v[j] + 1];
            off.time = std::min(off.time, s.events[v[j + 1]].time);
        }
    }
}

score compose()
{
    score s = written_score();
    // Taken before humanise(), so that a note written right on a part's border is assigned by its
    // written time, not its played one. The indices still match afterwards because humanise()
    // keeps the order.
    const std::vector<double> shift = picture_shifts(s, picture_clock(cue_frame_rate));
    humanise(s, default_feel_seed);
    for (std::size_t i = 0; i < s.events.size(); ++i)
        s.events[i].time += shift[i];
    // Has to follow the shifts, which can bring two strikes closer together, and precede the sort,
    // which breaks up the pairs.
    end_before_next_strike(s);
    std::stable_sort(s.events.begin(), s.events.end(), [](const midi_event& x, const midi_event& y) {
        if (x.time != y.time)
            return x.time < y.time;
        // A trimmed note_off has exactly the time of the strike that cut it, so the order of the
        // kinds decides which is applied first.
        return int(x.kind) < int(y.kind);
    });
    return s;
}

} // namespace assetgen
