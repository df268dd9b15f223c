// The score as written and as played: the sections where the parts change,
// the humaniser's deviations (bounded, seeded, never on a cue), the cues on
// the pictures' events, the pyramid's sitar in tune with the drone, no
// synth lead left on its own, and the music developing rather than
// repeating.
#include "music/humanise.h"
#include "music/picture_clock.h"
#include "music/score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <vector>

using namespace assetgen;

namespace {

struct played_note {
    double on, off;
    int channel, key, velocity;
    bool cue;
};

// The notes of a score still in its written order (each note_on followed
// by its note_off).
std::vector<played_note> notes_of(const score& s)
{
    std::vector<played_note> out;
    for (std::size_t i = 0; i + 1 < s.events.size(); ++i)
        if (s.events[i].kind == event_kind::note_on) {
            const midi_event& on = s.events[i];
            const midi_event& off = s.events[i + 1];
            EXPECT_EQ(off.kind, event_kind::note_off);
            EXPECT_EQ(off.a, on.a);
            out.push_back({on.time, off.time, on.channel, on.a, on.b, on.cue});
        }
    return out;
}

// Each channel's program changes, to tell which instrument plays a note.
struct instruments {
    std::map<int, std::vector<std::pair<double, int>>> changes;  // by channel, in time order
    explicit instruments(const score& s)
    {
        for (const midi_event& e : s.events)
            if (e.kind == event_kind::program) changes[e.channel].push_back({e.time, e.a});
        for (auto& c : changes)
            std::stable_sort(c.second.begin(), c.second.end(), [](auto& x, auto& y) { return x.first < y.first; });
    }
    // The program at time t (a change at t counts), -1 before any.
    int at(int channel, double t) const
    {
        const auto c = changes.find(channel);
        int program = -1;
        if (c != changes.end())
            for (const auto& p : c->second)
                if (p.first <= t + 1e-9) program = p.second;
        return program;
    }
};

bool on_grid(double t, double step) { return std::fabs(t / step - std::round(t / step)) < 1e-9; }

const score& written()
{
    static const score s = written_score();
    return s;
}

score played_in_written_order(std::uint64_t seed)
{
    score s = written();
    humanise(s, seed);
    return s;
}

TEST(score, sections_begin_where_the_parts_change)
{
    // Every section sets its instruments when its part's first picture is
    // shown; the last chord is struck with the closing message and nothing
    // is played after it.
    const score s = compose();
    const picture_clock clock(cue_frame_rate);
    for (double start : {60.0, 84.0, 104.0}) {
        const bool changes = std::any_of(s.events.begin(), s.events.end(), [&](const midi_event& e) {
            return e.kind == event_kind::program && std::fabs(e.time - clock.seen(start)) < 1e-9;
        });
        EXPECT_TRUE(changes) << start;
    }
    double last_on = 0.0, last_off = 0.0;
    for (const midi_event& e : s.events) {
        if (e.kind == event_kind::note_on) last_on = std::max(last_on, e.time);
        if (e.kind == event_kind::note_off) last_off = std::max(last_off, e.time);
    }
    EXPECT_DOUBLE_EQ(last_on, clock.seen(124.0));
    EXPECT_LT(last_off, music_length - 1.5);
    EXPECT_TRUE(std::is_sorted(s.events.begin(), s.events.end(), [](const midi_event& a, const midi_event& b) {
        return a.time < b.time;
    }));
}

TEST(humaniser, moves_played_notes_a_few_milliseconds_and_cues_not_at_all)
{
    const std::vector<played_note> w = notes_of(written()), p = notes_of(played_in_written_order(default_feel_seed));
    ASSERT_EQ(w.size(), p.size());
    double sum = 0.0, square = 0.0;
    std::size_t played = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double shift = p[i].on - w[i].on;
        if (w[i].cue) {
            EXPECT_EQ(p[i].on, w[i].on) << "a cue moved, key " << w[i].key << " at " << w[i].on;
            EXPECT_EQ(p[i].off, w[i].off);
            EXPECT_EQ(p[i].velocity, w[i].velocity);
            continue;
        }
        EXPECT_LE(std::fabs(shift), max_offset_seconds + 1e-12) << "channel " << w[i].channel << " at " << w[i].on;
        EXPECT_LE(std::abs(p[i].velocity - w[i].velocity), max_velocity_change) << "channel " << w[i].channel << " at " << w[i].on;
        // The length is kept, or cut short where the key is struck again.
        EXPECT_LE(p[i].off - p[i].on, w[i].off - w[i].on + 1e-9);
        if (p[i].off - p[i].on < w[i].off - w[i].on - 1e-9) {
            EXPECT_TRUE(std::any_of(p.begin(), p.end(), [&](const played_note& q) {
                return q.channel == p[i].channel && q.key == p[i].key && q.on == p[i].off;
            })) << "channel " << w[i].channel << " key " << w[i].key << " at " << w[i].on << " ends early";
        }
        EXPECT_GT(p[i].off, p[i].on);
        sum += shift;
        square += shift * shift;
        ++played;
    }
    // No note is still held when its key is struck again on its channel:
    // its release would cut the new one short.
    std::map<std::pair<int, int>, std::vector<const played_note*>> by_key;
    for (const played_note& n : p) by_key[{n.channel, n.key}].push_back(&n);
    for (auto& k : by_key) {
        std::sort(k.second.begin(), k.second.end(), [](const played_note* x, const played_note* y) { return x->on < y->on; });
        for (std::size_t j = 0; j + 1 < k.second.size(); ++j)
            EXPECT_LE(k.second[j]->off, k.second[j + 1]->on) << "channel " << k.first.first << " key " << k.first.second << " at " << k.second[j]->on;
    }
    ASSERT_GT(played, 1000u);
    const double mean = sum / double(played), spread = std::sqrt(square / double(played) - mean * mean);
    EXPECT_GT(spread, 0.002) << "hardly humanised";
    EXPECT_LT(spread, 0.008) << "sloppy";
    EXPECT_LT(std::fabs(mean), 0.004) << "the band drags or rushes";
}

TEST(humaniser, plays_alike_with_its_seed_and_otherwise_with_another)
{
    const score a = played_in_written_order(default_feel_seed), b = played_in_written_order(default_feel_seed);
    const score c = played_in_written_order(default_feel_seed + 1);
    ASSERT_EQ(a.events.size(), b.events.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.events.size(); ++i) {
        EXPECT_EQ(a.events[i].time, b.events[i].time);
        EXPECT_EQ(a.events[i].b, b.events[i].b);
        differ += a.events[i].time != c.events[i].time;
    }
    EXPECT_GT(differ, a.events.size() / 4);
    // And the piece as the generator plays it is this performance, every
    // event the same, in time order.
    const score played = compose();
    auto what = [](const score& x) {
        std::multiset<std::tuple<int, int, int, int>> m;
        for (const midi_event& e : x.events) m.insert({e.channel, int(e.kind), e.a, e.b});
        return m;
    };
    EXPECT_EQ(what(played), what(a));
    EXPECT_TRUE(std::is_sorted(played.events.begin(), played.events.end(), [](const midi_event& x, const midi_event& y) {
        return x.time != y.time ? x.time < y.time : int(x.kind) < int(y.kind);
    }));
}

TEST(humaniser, swings_the_hats_and_accents_the_bar)
{
    const std::vector<played_note> w = notes_of(written()), p = notes_of(played_in_written_order(default_feel_seed));
    const std::set<int> hats = {drum::closed_hat, drum::open_hat, drum::pedal_hat, drum::tambourine};
    const std::set<int> rhythm = {ch::drums, ch::bass, ch::arp, ch::pluck};
    double on_beat = 0, off_beat = 0, bar_lines = 0, elsewhere = 0;
    int n_on = 0, n_off = 0, n_bar = 0, n_else = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (w[i].cue) continue;
        if (w[i].channel == ch::drums && hats.count(w[i].key)) {
            const double shift = p[i].on - w[i].on;
            if (on_grid(w[i].on, beat / 2)) {
                on_beat += shift;
                ++n_on;
            } else if (on_grid(w[i].on - beat / 4, beat / 2)) {
                off_beat += shift;
                ++n_off;
            }
        }
        if (rhythm.count(w[i].channel)) {
            const int change = p[i].velocity - w[i].velocity;
            if (on_grid(w[i].on, bar)) {
                bar_lines += change;
                ++n_bar;
            } else if (!on_grid(w[i].on, beat)) {
                elsewhere += change;
                ++n_else;
            }
        }
    }
    ASSERT_GT(n_on, 100);
    ASSERT_GT(n_off, 100);
    EXPECT_LT(on_beat / n_on, 0.0) << "the hats ride ahead of the beat";
    EXPECT_GT(off_beat / n_off - on_beat / n_on, 0.006) << "the off-beat sixteenths swing late";
    ASSERT_GT(n_bar, 50);
    ASSERT_GT(n_else, 50);
    EXPECT_GT(bar_lines / n_bar - elsewhere / n_else, 4.0) << "the bar line is accented";
}

TEST(humaniser, never_plays_a_note_with_the_instrument_before_its_own)
{
    const instruments programs(written());
    const std::vector<played_note> w = notes_of(written()), p = notes_of(played_in_written_order(default_feel_seed));
    for (std::size_t i = 0; i < w.size(); ++i)
        if (p[i].on < w[i].on) {
            EXPECT_EQ(programs.at(p[i].channel, p[i].on), programs.at(w[i].channel, w[i].on))
                << "channel " << w[i].channel << " at " << w[i].on;
        }
}

TEST(cues, every_picture_event_is_struck_exactly_on_time)
{
    struct event {
        double t;
        const char* what;
    };
    const event events[] = {
        {0.0, "the first caption"}, {5.0, "the second caption"}, {18.0, "the title at its brightest"},
        {19.0, "the fourth caption"}, {24.0, "the streaming starts"}, {27.0, "the logo"},
        {38.0, "the logo gone"}, {40.0, "the fifth caption"}, {46.0, "the sixth caption"},
        {60.0, "the pyramid"}, {84.0, "the forest"}, {104.0, "the finale"},
        {114.0, "the fog's second climb"}, {124.0, "the closing message"},
    };
    // Struck on the first frame that shows the event at the cue frame rate.
    const score s = compose();
    const picture_clock clock(cue_frame_rate);
    for (const event& e : events)
        EXPECT_TRUE(std::any_of(s.events.begin(), s.events.end(), [&](const midi_event& m) {
            return m.kind == event_kind::note_on && m.cue && m.time == clock.seen(e.t);
        })) << "no hit on " << e.what << " at " << clock.seen(e.t) << " s";
    // Every cue written on a sixteenth and played where it is seen; a
    // reversed cymbal peaks there.
    for (const midi_event& m : s.events)
        if (m.kind == event_kind::note_on && m.cue) {
            EXPECT_TRUE(on_grid(m.aim, beat / 4)) << "channel " << m.channel << " at " << m.aim;
            EXPECT_NEAR(m.time + (m.channel == ch::fx ? 1.3 : 0.0), clock.seen(m.aim), 1e-9) << "channel " << m.channel << " at " << m.aim;
        }
}

TEST(cues, the_title_crash_falls_when_the_title_shines_brightest)
{
    // The title fades in from 15 s for three seconds.
    const score s = compose();
    std::vector<double> crashes;
    for (const midi_event& m : s.events)
        if (m.kind == event_kind::note_on && m.channel == ch::drums && m.a == drum::crash && m.time > 10.0 && m.time < 22.0)
            crashes.push_back(m.aim);
    EXPECT_EQ(crashes, std::vector<double>{18.0});
}

TEST(pyramid, the_sitar_keeps_to_the_drones_mode_and_rubs_nothing_on_the_beat)
{
    // D with a flat second and a raised third: D Eb F# G A Bb C.
    const std::set<int> mode = {2, 3, 6, 7, 9, 10, 0};
    const std::vector<played_note> w = notes_of(written());
    const std::map<int, const char*> others = {{ch::drone, "drone"}, {ch::bass, "bass"}, {ch::pad, "pad"}, {ch::melody, "oboe"}};
    int beats = 0;
    for (const played_note& f : w) {
        if (f.channel != ch::pluck || f.on < 60.0 || f.on >= 84.0) continue;
        EXPECT_TRUE(mode.count(f.key % 12)) << "key " << f.key << " at " << f.on;
        if (!on_grid(f.on - 60.0, beat)) continue;
        ++beats;
        for (const played_note& o : w) {
            if (!others.count(o.channel) || o.on > f.on + 1e-9 || o.off <= f.on + 1e-9) continue;
            const int interval = ((f.key - o.key) % 12 + 12) % 12;
            EXPECT_TRUE(interval != 1 && interval != 11)
                << "sitar " << f.key << " against " << others.at(o.channel) << " " << o.key << " at " << f.on;
        }
    }
    EXPECT_EQ(beats, 48);  // one on every beat of the twelve bars
}

TEST(sound, no_synth_lead_plays_alone)
{
    // A square or saw lead (the General MIDI synth leads, 80 to 87) is
    // always doubled, in unison or octaves, by another kind of voice.
    const instruments programs(written());
    const std::vector<played_note> w = notes_of(written());
    std::size_t leads = 0;
    for (const played_note& n : w) {
        const int program = programs.at(n.channel, n.on);
        if (n.channel == ch::drums || program < 80 || program > 87) continue;
        ++leads;
        EXPECT_TRUE(std::any_of(w.begin(), w.end(), [&](const played_note& d) {
            const int other = programs.at(d.channel, d.on);
            return d.channel != ch::drums && (other < 80 || other > 87) && d.on == n.on && (d.key - n.key) % 12 == 0;
        })) << "channel " << n.channel << " key " << n.key << " at " << n.on << " alone";
    }
    EXPECT_GT(leads, 100u);
}

// The notes of a channel in one bar, as (place in the bar, rank of the key
// among the bar's keys, velocity): the same figure through another chord
// is still the same figure.
std::vector<std::tuple<long, int, int>> bar_pattern(const std::vector<played_note>& w, int channel, int b)
{
    std::vector<const played_note*> in_bar;
    std::set<int> keys;
    for (const played_note& n : w)
        if (n.channel == channel && n.on >= at_bar(b) - 1e-9 && n.on < at_bar(b + 1) - 1e-9) {
            in_bar.push_back(&n);
            keys.insert(n.key);
        }
    std::vector<std::tuple<long, int, int>> out;
    for (const played_note* n : in_bar)
        out.emplace_back(std::lround((n->on - at_bar(b)) * 1000.0), int(std::distance(keys.begin(), keys.find(n->key))), n->velocity);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(development, the_accompaniment_changes_within_every_four_bars)
{
    const std::vector<played_note> w = notes_of(written());
    const std::map<int, const char*> parts = {{ch::arp, "harp, piano and electric piano"}, {ch::bass, "bass"},
                                              {ch::pluck, "sitar"}, {ch::drums, "drums"}};
    for (const auto& part : parts)
        for (int b = 0; b + 4 <= 62; ++b) {
            const auto first = bar_pattern(w, part.first, b);
            if (first.empty()) continue;
            bool changes = false;
            for (int k = 1; k < 4; ++k)
                changes = changes || bar_pattern(w, part.first, b + k) != first;
            EXPECT_TRUE(changes) << part.second << " repeats bars " << b << " to " << b + 3;
        }
}

TEST(development, melodies_are_shaped_not_flat)
{
    // Within each section, each melodic voice's velocities follow its phrases.
    const std::vector<played_note> w = notes_of(written());
    const double sections[] = {0.0, 60.0, 84.0, 104.0, 124.0};
    for (int channel : {ch::melody, ch::lead, ch::counter})
        for (int k = 0; k < 4; ++k) {
            std::set<int> velocities;
            for (const played_note& n : w)
                if (n.channel == channel && !n.cue && n.on >= sections[k] && n.on < sections[k + 1]) velocities.insert(n.velocity);
            if (!velocities.empty()) {
                EXPECT_GE(*velocities.rbegin() - *velocities.begin(), 10) << "channel " << channel << " from " << sections[k] << " s";
            }
        }
}

TEST(development, the_finales_second_wave_answers_the_first)
{
    // The second wave brings a voice the first does not have, one that
    // plays a line of its own rather than doubling the tune, and its tune
    // is not the first's.
    const std::vector<played_note> w = notes_of(written());
    std::set<int> first_channels;
    std::set<std::pair<long, int>> first_lead, second_lead;  // (ms into the wave, key)
    for (const played_note& n : w) {
        if (n.on >= 104.0 && n.on < 114.0) {
            first_channels.insert(n.channel);
            if (n.channel == ch::lead) first_lead.insert({std::lround((n.on - 104.0) * 1000.0), n.key});
        }
        if (n.channel == ch::lead && n.on >= 114.0 && n.on < 124.0) second_lead.insert({std::lround((n.on - 114.0) * 1000.0), n.key % 12});
    }
    std::map<int, int> own_notes;  // by channel new in the second wave: notes that double nothing in the tune
    for (const played_note& n : w)
        if (n.on >= 114.0 && n.on < 124.0 && !first_channels.count(n.channel))
            own_notes[n.channel] += !second_lead.count({std::lround((n.on - 114.0) * 1000.0), n.key % 12});
    EXPECT_TRUE(std::any_of(own_notes.begin(), own_notes.end(), [](const auto& c) { return c.second >= 4; }))
        << "the second wave brings no line of its own";
    int changed = 0;
    for (const played_note& n : w)
        if (n.channel == ch::lead && n.on >= 114.0 && n.on < 124.0)
            changed += !first_lead.count({std::lround((n.on - 114.0) * 1000.0), n.key});
    EXPECT_GE(changed, 4) << "the second wave's tune is the first's";
}

TEST(development, the_finales_second_wave_has_harmony_of_its_own)
{
    // Each bar's pitch classes, weighted by how long and how loud they
    // sound (drums left out), against the same bar of the first wave.
    const std::vector<played_note> w = notes_of(written());
    auto chroma = [&](double from) {
        std::vector<double> c(12, 0.0);
        for (const played_note& n : w) {
            if (n.channel == ch::drums) continue;
            const double a = std::max(n.on, from), b = std::min(n.off, from + bar);
            if (b > a) c[std::size_t(n.key % 12)] += (b - a) * n.velocity;
        }
        return c;
    };
    double sum = 0.0;
    for (int b = 0; b < 5; ++b) {
        const std::vector<double> x = chroma(104.0 + at_bar(b)), y = chroma(114.0 + at_bar(b));
        double xy = 0, xx = 0, yy = 0;
        for (std::size_t k = 0; k < 12; ++k) {
            xy += x[k] * y[k];
            xx += x[k] * x[k];
            yy += y[k] * y[k];
        }
        sum += xy / std::sqrt(xx * yy);
    }
    std::printf("the finale's waves, bar by bar: similarity %.2f\n", sum / 5.0);
    EXPECT_LT(sum / 5.0, 0.85);
}

} // namespace
