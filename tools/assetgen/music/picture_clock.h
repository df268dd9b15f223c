// When the demo's pictures really change, as its sequencer runs them at a
// steady frame rate with the music started at 0: each part's clock starts
// once it is ready to draw, right after the last frame of the part before
// was shown, so every part begins a frame or two after its nominal time,
// and the delays add up. A frame is drawn with the elapsed time read at the
// end of the frame before (the part's first with 0). The opening, the
// pyramid and the forest end on the first frame whose new elapsed time
// passes their length, and that frame is shown; the finale ends on the
// first frame drawn at or past its length, which is not shown: the closing
// message comes in its place.
#pragma once

namespace assetgen {

constexpr int picture_parts = 4;  // the opening, the pyramid, the forest, the finale

struct picture_part {
    double nominal_start;  // s of music, where the score writes the part's change
    int length_ms;
};
extern const picture_part picture_sequence[picture_parts];
// Where the score writes the closing message.
constexpr double nominal_closing = 124.0;

class picture_clock {
public:
    explicit picture_clock(unsigned fps);

    // Seconds from the music's start to the first frame of a part drawn
    // with at least `elapsed_ms` of its time; past the finale's end, the
    // closing message.
    double shown_at(int part, int elapsed_ms) const;

    // Where a moment written in the score at nominal time t is seen: the
    // part whose nominal span holds it, at the same elapsed time.
    double seen(double t) const;
    // How far the part holding t (the closing message from its nominal
    // time on) begins after its nominal start.
    double part_delay(double t) const;

private:
    unsigned fps_;
    long first_frame_[picture_parts];  // the frame that shows the part's first picture
    long start_ms_[picture_parts];     // the clock when the part's clock was restarted
    long closing_frame_;

    long frame_ms(long frame) const;
};

} // namespace assetgen
