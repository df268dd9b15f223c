// Tells whether what SDL's disk audio driver wrote is the music: finds where
// the MP3's samples begin in the 16-bit stereo device file and checks every
// written sample from there on against the MP3 decoded with libmpg123.
//   pcm_match MUSIC.mp3 DEVICE.pcm MIN_SECONDS
// Exit 0: at least MIN_SECONDS of the music written, sample for sample (and
// nothing but silence once the music is over); 1: not so; 2: cannot compare
// (the MP3 is not 44100 Hz stereo, or bad arguments).
#include "tests/music/sound_fixtures.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: pcm_match MUSIC.mp3 DEVICE.pcm MIN_SECONDS\n");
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
