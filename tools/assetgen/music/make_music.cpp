// "quiradel.mp3": the score rendered, mastered to -16 LUFS with peaks under
// -1 dBFS, and encoded.
#include "music/make_music.h"

#include "music/loudness.h"
#include "music/master.h"
#include "music/mp3_file.h"
#include "music/render.h"
#include "music/score.h"

namespace assetgen {

music_report make_music(const std::string& path)
{
    stereo audio;
    if (!render(compose(), music_length, default_soundfont, audio))
        return {false, 0, 0, 0};
    master(audio, master_settings{});
    const levels l = measure(audio.left, audio.right, sample_rate);
    const bool ok = write_mp3(path, audio, {"quiradel", "vek"});
    return {ok, double(audio.left.size()) / sample_rate, l.integrated_lufs, true_peak_dbfs(audio.left, audio.right)};
}

} // namespace assetgen
