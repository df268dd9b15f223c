// The frame clock here is the capture's: frame n is drawn at
// floor(n * 1000 / fps) ms, and a part's clock restarted after n frames
// have been shown reads from frame n's time.
#include "music/picture_clock.h"

#include <cmath>

namespace assetgen {

// The parts' lengths, as their draw steps compare them.
const picture_part picture_sequence[picture_parts] = {
    {0.0, 60000},    // the opening
    {60.0, 24000},   // the pyramid
    {84.0, 20000},   // the forest
    {104.0, 20000},  // the finale
};

long picture_clock::frame_ms(long frame) const { return long(frame * 1000L / long(fps_)); }

picture_clock::picture_clock(unsigned fps) : fps_(fps)
{
    long frame = 0;
    for (int p = 0; p < picture_parts; ++p) {
        first_frame_[p] = frame;
        start_ms_[p] = frame_ms(frame);
        const long length = picture_sequence[p].length_ms;
        if (p + 1 < picture_parts) {
            // Shown, then compared: the next part starts on the frame after.
            while (frame_ms(frame) - start_ms_[p] <= length) ++frame;
            ++frame;
        } else {
            // Compared before it is shown.
            ++frame;
            while (frame_ms(frame - 1) - start_ms_[p] < length) ++frame;
            closing_frame_ = frame;
        }
    }
}

double picture_clock::shown_at(int part, int elapsed_ms) const
{
    if (part == picture_parts - 1 && elapsed_ms >= picture_sequence[part].length_ms)
        return double(closing_frame_) / fps_;
    if (elapsed_ms <= 0)
        return double(first_frame_[part]) / fps_;
    // Frame k > first is drawn with frame_ms(k - 1) - start.
    long k = first_frame_[part] + 1;
    while (frame_ms(k - 1) - start_ms_[part] < elapsed_ms) ++k;
    return double(k) / fps_;
}

namespace {

int part_of(double t)
{
    int p = 0;
    while (p + 1 < picture_parts && t >= picture_sequence[p + 1].nominal_start - 1e-9) ++p;
    return p;
}

} // namespace

double picture_clock::seen(double t) const
{
    const int p = part_of(t);
    return shown_at(p, int(std::lround((t - picture_sequence[p].nominal_start) * 1000.0)));
}

double picture_clock::part_delay(double t) const
{
    if (t >= nominal_closing - 1e-9)
        return double(closing_frame_) / fps_ - nominal_closing;
    const int p = part_of(t);
    return double(first_frame_[p]) / fps_ - picture_sequence[p].nominal_start;
}

} // namespace assetgen
