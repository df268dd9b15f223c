// A keyframed path in 3-D: a table of cubic Hermite weights for 1000 steps of
// a segment, Catmull-Rom evaluation from four control values, and the lookup
// of a time on the fixed keyframe table.
#pragma once

struct path_key {
    float x;
    float y;
    float z;
    int time;  // ms
};

constexpr int spline_steps = 1000;
constexpr int path_key_count = 9;

extern const float hermite_matrix[4][4];
extern const path_key path_keys[path_key_count];

// spline_steps entries of (w0, w1, w2, w3); null until the first build.
extern float (*spline_basis)[4];

void build_spline_basis();
float spline_eval(float p0, float p1, float p2, float p3, int index);
void path_position(int time, float& x, float& y, float& z);
