// Where the finale's figures stand in front of the eye: rigid transforms built
// as glTranslatef and glRotatef build them, and the swaying camera worked out
// from its phases, so that a test can say where a point of the scene lands.
#pragma once

namespace finale_test {

struct point {
    double x, y, z;
};

// rotation, then translation: p -> r p + t.
struct transform {
    double r[3][3];
    point t;
};

transform identity();
// As the GL calls do, each multiplies on the right: the last one made acts
// first on a point.
transform translated(const transform& m, point by);
transform rotated(const transform& m, double degrees, point axis);
point apply(const transform& m, point p);
point turn(const transform& m, point direction);     // the rotation alone
transform inverse(const transform& m);

// glTranslatef(tx, ty, tz), then turns of rx, ry and rz degrees about x, y
// and z, in that order: the view of the camera, the flare and the sparks.
transform view(double tx, double ty, double tz, double rx, double ry, double rz);

// The camera's phases (radians) and its roll drift (degrees).
struct sway {
    double pitch_phase, yaw_phase, roll_phase, drift;
};

// The sway after a frame that came frame_time ms after the one before.
sway advanced(const sway& s, int frame_time);
// Writes the phases and the drift into the finale's state.
void set_sway(const sway& s);

struct camera {
    double pitch, yaw, roll;    // degrees
    double tx, ty;
};
camera camera_of(const sway& s);
transform camera_view(const camera& c);
// The wings keep the camera's pitch and yaw but not its roll.
transform wing_view(const camera& c);

} // namespace finale_test
