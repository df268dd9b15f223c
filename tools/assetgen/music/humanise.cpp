// The humaniser: a small table of how each part is played, and a hash of
// each note for its own deviations.
#include "music/humanise.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace assetgen {

namespace {

struct part_feel {
    int channel;
    double spread_ms;  // standard deviation of the timing
    double lean_ms;    // positive: behind the beat
    double velocity_spread;
    int accent;        // added on the bar line, half of it on the third beat
};

// Sustained parts loose and a little late, the rhythm section tight, the
// lines between. The reversed cymbals are all cues, timed to peak on one.
const part_feel parts[] = {
    {ch::pad, 4.0, 3.0, 2.0, 0},        {ch::strings, 4.0, 4.0, 2.0, 0},    {ch::choir, 4.0, 4.0, 2.0, 0},
    {ch::drone, 4.0, 0.0, 1.0, 0},      {ch::bells, 2.5, 0.0, 3.0, 2},      {ch::arp, 3.0, 1.0, 4.0, 6},
    {ch::bass, 2.0, 0.0, 3.0, 6},       {ch::pluck, 3.0, 0.0, 4.0, 6},      {ch::lead, 2.5, 1.0, 3.0, 3},
    {ch::lead_layer, 3.0, 2.0, 3.0, 3}, {ch::melody, 3.0, 2.0, 3.0, 3},     {ch::melody_layer, 3.0, 3.0, 3.0, 3},
    {ch::counter, 3.5, 3.0, 3.0, 3},    {ch::timpani, 2.5, 0.0, 4.0, 4},    {ch::drums, 2.0, 0.0, 4.0, 8},
};

constexpr double swing_ms = 11.0;  // the hats' off-beat sixteenths, late
constexpr double push_ms = -3.0;   // the hats ride just ahead of the beat
constexpr double hat_spread_ms = 1.5;
constexpr double clip = 2.5;       // the random part stays within 2.5 deviations

bool is_hat(int channel, int key)
{
    return channel == ch::drums && (key == drum::closed_hat || key == drum::pedal_hat || key == drum::open_hat ||
                                    key == drum::tambourine || key == drum::shaker);
}

std::uint64_t mix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

struct dice {
    std::uint64_t state;
    double uniform()
    {
        state = mix(state);
        return double(state >> 11) * 0x1.0p-53;
    }
    // Near-normal with a deviation of 1 (a sum of four uniforms), clipped.
    double normal()
    {
        const double x = (uniform() + uniform() + uniform() + uniform() - 2.0) * std::sqrt(3.0);
        return std::clamp(x, -clip, clip);
    }
};

bool near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// The accent for a note's place in the bar: full on the bar line, half on
// the third beat, nothing on the other beats, less off the beat.
int accent_at(double t, int accent)
{
    const double p = std::fmod(t + 1e-7, bar) - 1e-7;
    if (near(p, 0.0)) return accent;
    if (near(p, 2 * beat)) return accent / 2;
    if (near(std::fmod(p + 1e-7, beat) - 1e-7, 0.0)) return 0;
    if (near(std::fmod(p + 1e-7, beat / 2) - 1e-7, 0.0)) return -accent / 4;
    return -accent / 2;
}

// Off-beat sixteenths: the second and fourth of each beat.
bool off_sixteenth(double t)
{
    const double p = std::fmod(t + 1e-7, beat / 2) - 1e-7;
    return near(p, beat / 4);
}

const part_feel* feel_of(int channel)
{
    for (const part_feel& p : parts)
        if (p.channel == channel) return &p;
    return nullptr;
}

} // namespace

void humanise(score& s, std::uint64_t seed)
{
    // When each channel's instrument changes.
    std::map<int, std::vector<double>> programs;
    for (const midi_event& e : s.events)
        if (e.kind == event_kind::program) programs[e.channel].push_back(e.time);
    for (auto& p : programs) std::sort(p.second.begin(), p.second.end());

    for (std::size_t i = 0; i + 1 < s.events.size(); ++i) {
        midi_event& on = s.events[i];
        if (on.kind != event_kind::note_on) continue;
        midi_event& off = s.events[i + 1];
        const part_feel* f = feel_of(on.channel);
        if (on.cue || !f) continue;
        dice d{seed};
        d.state = mix(d.state ^ std::uint64_t(on.channel));
        d.state = mix(d.state ^ std::uint64_t(on.a));
        d.state = mix(d.state ^ std::uint64_t(std::llround(on.time * 1e6)));
        double ms = is_hat(on.channel, on.a) ? push_ms + (off_sixteenth(on.time) ? swing_ms : 0.0) + hat_spread_ms * d.normal()
                                             : f->lean_ms + f->spread_ms * d.normal();
        ms = std::clamp(ms, -max_offset_seconds * 1000.0, max_offset_seconds * 1000.0);
        double t = std::max(0.0, on.time + ms / 1000.0);
        const auto pc = programs.find(on.channel);
        if (pc != programs.end()) {
            const auto after = std::upper_bound(pc->second.begin(), pc->second.end(), on.time + 1e-9);
            if (after != pc->second.begin()) t = std::max(t, *(after - 1));
        }
        const int change = accent_at(on.time, f->accent) + int(std::lround(f->velocity_spread * d.normal()));
        on.b = std::clamp(on.b + std::clamp(change, -max_velocity_change, max_velocity_change), 1, 127);
        off.time = t + (off.time - on.time);
        on.time = t;
    }

    // A note that now ends after the next strike of its key ends there.
    end_before_next_strike(s);
}

} // namespace assetgen
