// A fixture picture of quads whose two possible cuts into triangles look
// different: each corner of a different colour, some seen at a slant in
// perspective, a quad strip among them; once as immediate-mode calls, once
// from display lists (Mesa cuts a quad along one diagonal in the one and along
// the other in the other). Drawn with the calls the demo makes, so that the
// web's GL layer and Mesa draw it alike.
#pragma once

namespace quad_fixture {

constexpr int width = 640;
constexpr int height = 240;

// Draws the picture into the current context's framebuffer of width x height.
void draw();

} // namespace quad_fixture
