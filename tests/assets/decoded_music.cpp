/*
 * Decodes an MP3 into separate left and right float samples, with its ID3v2 title and artist. The
 * track is decoded on the first call to music(), and later calls share that result, even a failed
 * one. Check ok before using the samples: it is true only if decoding reached the end of the
 * stream.
 */
#include "decoded_music.h"

#include "asset_files.h"

#include <mpg123.h>

namespace asset_test {

decoded decode(const std::string& path)
{
    decoded d;
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    if (!h)
        return d;
    mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // Clearing the accepted formats first leaves stereo floats as the only output, which the cast
    // and the pairing below rely on.
    mpg123_format_none(h);
    mpg123_format(h, 44100, MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(h, path.c_str()) != MPG123_OK) {
        mpg123_delete(h);
        return d;
    }
    int encoding = 0;
    mpg123_getformat(h, &d.rate, &d.channels, &encoding);
    std::vector<unsigned char> buffer(1 << 16);
    size_t done = 0;
    int err;
    // A read can return samples together with an end or error code; those are kept before the loop
    // breaks.
    while ((err = mpg123_read(h, buffer.data(), buffer.size(), &done)) == MPG123_OK || err == MPG123_NEW_FORMAT || done > 0) {
        const float* f = reinterpret_cast<const float*>(buffer.data());
        for (size_t i = 0; i + 1 < done / sizeof(float); i += 2) {
            d.left.push_back(f[i]);
            d.right.push_back(f[i + 1]);
        }
        if (err != MPG123_OK && err != MPG123_NEW_FORMAT)
            break;
    }
    mpg123_id3v1* v1 = nullptr;
    mpg123_id3v2* v2 = nullptr;
    if (mpg123_id3(h, &v1, &v2) == MPG123_OK && v2) {
        if (v2->title) d.title = v2->title->p;
        if (v2->artist) d.artist = v2->artist->p;
    }
    d.ok = err == MPG123_DONE;
    mpg123_close(h);
    mpg123_delete(h);
    return d;
}

const decoded& music()
{
    static const decoded d = decode(run_dir() + "/quiradel.mp3");
    return d;
}

} // namespace asset_test
