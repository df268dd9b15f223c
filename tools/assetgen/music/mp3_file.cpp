// LAME encoder into memory, then one write of the whole file.
#include "music/mp3_file.h"

#include "output/file_bytes.h"

#include <lame/lame.h>

#include <vector>

namespace assetgen {

// Encodes the audio through one LAME handle in chunks and gathers tags and frames in memory, so an
// encoder failure returns false before anything reaches the disk. Settings must precede
// lame_init_params; then come the ID3v2 tag, the frames, the flush and the ID3v1 tag. The size of
// the first tag is kept because it locates the frame that is overwritten at the end.
bool write_mp3(const std::string& path, const stereo& audio, const mp3_tags& tags)
{
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, sample_rate);
    lame_set_out_samplerate(lame, sample_rate);
    lame_set_num_channels(lame, 2);
    lame_set_mode(lame, JOINT_STEREO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, 192);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 1);
    // Both tags are fetched by hand below, so LAME must not add them to the stream as well.
    lame_set_write_id3tag_automatic(lame, 0);
    id3tag_init(lame);
    id3tag_add_v2(lame);
    id3tag_set_title(lame, tags.title.c_str());
    id3tag_set_artist(lame, tags.artist.c_str());
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    std::vector<unsigned char> file;
    // ID3v2 first: its size is where the first audio frame begins.
    std::vector<unsigned char> tag(65536);
    std::size_t id3v2 = lame_get_id3v2_tag(lame, tag.data(), tag.size());
    file.insert(file.end(), tag.begin(), tag.begin() + long(id3v2));

    const int chunk = 8192;
    // LAME's worst case for one call is 1.25 times the samples plus 7200 bytes: 17440 for a chunk
    // of 8192. The flush reuses the buffer.
    std::vector<unsigned char> buffer(std::size_t(1.25 * chunk + 7200));
    for (std::size_t at = 0; at < audio.left.size(); at += chunk) {
        const int n = int(std::min<std::size_t>(chunk, audio.left.size() - at));
        const int bytes = lame_encode_buffer_ieee_float(lame, audio.left.data() + at, audio.right.data() + at, n, buffer.data(), int(buffer.size()));
        if (bytes < 0) {
            lame_close(lame);
            return false;
        }
        file.insert(file.end(), buffer.begin(), buffer.begin() + bytes);
    }
    const int tail = lame_encode_flush(lame, buffer.data(), int(buffer.size()));
    if (tail < 0) {
        lame_close(lame);
        return false;
    }
    file.insert(file.end(), buffer.begin(), buffer.begin() + tail);

    std::size_t id3v1 = lame_get_id3v1_tag(lame, tag.data(), tag.size());
    file.insert(file.end(), tag.begin(), tag.begin() + long(id3v1));

    // The LAME/Xing frame replaces the placeholder first frame.
    std::size_t frame = lame_get_lametag_frame(lame, tag.data(), tag.size());
    lame_close(lame);
    // A size of zero means there is no such frame; the other test keeps the copy inside the bytes
    // gathered.
    if (frame == 0 || id3v2 + frame > file.size())
        return false;
    std::copy(tag.begin(), tag.begin() + long(frame), file.begin() + long(id3v2));

    return write_file(path, file);
}

} // namespace assetgen
