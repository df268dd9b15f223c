// Tells whether what SDL's disk audio driver wrote is the music: finds where
// the MP3's samples begin in the 16-bit stereo device file and checks every
// written sample from there on against the MP3 decoded with libmpg123.
//   pcm_match MUSIC.mp3 DEVICE.pcm MIN_SECONDS [--recorded]
// Exit 0: at least MIN_SECONDS of the music written, sample for sample (and
// nothing but silence once the music is over); 1: not so; 2: cannot compare
// (the MP3 is not 44100 Hz stereo, or bad arguments).
// --recorded is for what a sound server played, recorded as it played: the
// music's frames in order, but with silent frames between them where the
// stream ran dry (an underrun), skips forward where the server dropped what
// came late for a moment it had already played, and silence once the player
// has gone. It says how many gaps and skips there were.
#include "tests/music/sound_fixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool silent_frame(const fixtures::pcm& p, std::size_t at)
{
    return p[at] == 0 && p[at + 1] == 0;
}

// The music frame at or after m from which the next frames of the recording
// (from w) follow, within ten seconds; music.size() when there is none.
std::size_t resumed_at(const fixtures::pcm& music, const fixtures::pcm& written, std::size_t m,
                       std::size_t w, int rate)
{
    const std::size_t run = 2 * 441;   // 10 ms of frames must agree
    if (w + run > written.size())
        return music.size();
    const std::size_t last = std::min(music.size(), m + 2 * static_cast<std::size_t>(rate) * 10);
    for (std::size_t at = m; at + run <= last; at += 2)
        if (std::equal(written.begin() + static_cast<std::ptrdiff_t>(w),
                       written.begin() + static_cast<std::ptrdiff_t>(w + run),
                       music.begin() + static_cast<std::ptrdiff_t>(at)))
            return at;
    return music.size();
}

int match_recording(const fixtures::pcm& music, const fixtures::pcm& written, std::size_t from,
                    double min_seconds, int rate)
{
    std::size_t m = 0;   // the next music sample
    int gaps = 0;
    int skips = 0;
    bool in_gap = false;
    for (std::size_t w = from; w + 1 < written.size(); w += 2) {
        if (m + 1 < music.size() && written[w] == music[m] && written[w + 1] == music[m + 1]) {
            m += 2;
            in_gap = false;
        } else if (silent_frame(written, w)) {
            gaps += !in_gap;
            in_gap = true;
        } else if (const std::size_t later = resumed_at(music, written, m, w, rate); later < music.size()) {
            // The server drops what a late client writes for a moment it has
            // already played: the music goes on further along, still in order.
            ++skips;
            m = later + 2;
            in_gap = false;
        } else {
            std::fprintf(stderr, "pcm_match: frame %zu of the recording is not the music's frame %zu, "
                                 "nor the start of a later stretch of it\n",
                         w / 2, m / 2);
            return 1;
        }
    }
    const double seconds = static_cast<double>(m / 2) / rate;
    // The silence after the player's end is one more stretch, not a gap.
    std::printf("%.2f s of music recorded in order, with %d silent gap%s and %d skip%s forward\n",
                seconds, gaps > 0 ? gaps - in_gap : 0, gaps - in_gap == 1 ? "" : "s", skips,
                skips == 1 ? "" : "s");
    return seconds >= min_seconds ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const bool recorded = argc == 5 && std::strcmp(argv[4], "--recorded") == 0;
    if (argc != 4 && !recorded) {
        std::fprintf(stderr, "usage: pcm_match MUSIC.mp3 DEVICE.pcm MIN_SECONDS [--recorded]\n");
        return 2;
    }
    int rate = 0;
    int channels = 0;
    const fixtures::pcm music = fixtures::decode_mp3(argv[1], &rate, &channels);
    if (rate != 44100 || channels != 2 || music.empty()) {
        std::fprintf(stderr, "pcm_match: %s is not 44100 Hz stereo MP3 (%d Hz, %d channels)\n",
                     argv[1], rate, channels);
        return 2;
    }
    const fixtures::pcm written = fixtures::read_pcm(argv[2]);
    const long start = fixtures::music_start(written, music, 2);
    if (start < 0) {
        std::fprintf(stderr, "pcm_match: no music in %s (%zu samples)\n", argv[2], written.size());
        return 1;
    }
    const std::size_t from = static_cast<std::size_t>(start) * 2;
    if (recorded)
        return match_recording(music, written, from, std::atof(argv[3]), rate);
    const std::size_t count = written.size() - from;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int16_t expected = i < music.size() ? music[i] : 0;
        if (written[from + i] != expected) {
            std::fprintf(stderr, "pcm_match: sample %zu of the music differs: %d written, %d decoded\n",
                         i, written[from + i], expected);
            return 1;
        }
    }
    const double seconds = static_cast<double>(count / 2) / rate;
    std::printf("%.2f s of music written from frame %ld on, sample for sample\n", seconds, start);
    return seconds >= std::atof(argv[3]) ? 0 : 1;
}
