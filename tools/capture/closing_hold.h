// After the demo's last frame the live demo shows the closing box over it
// while the music plays on: the capture writes that picture, frame by frame,
// to the end of the music (or to --to).
#pragma once

struct capture_session;

void hold_closing_box(capture_session& s);
