// Each of the scene's three objects drawn by itself in front of a camera of the
// test's own, over the white clear colour: where its picture's quadrants lie,
// how often the picture repeats, and where the object ends.
#include "parts/part3/pyramid_scene.h"
#include "tests/parts/part3/pyramid_scene_fixture.h"

#include <cmath>
#include <string>

using fixture::bottom_left;
using fixture::bottom_right;
using fixture::top_left;
using fixture::top_right;
using pyramid_fixture::point;
using pyramid_fixture::quadrant_colour;
using pyramid_fixture::white;

namespace {

// The four faces: apex, second and third vertex, and the way each faces.
struct face {
    point second, third;
    point outward;
};
constexpr point apex = {0, 3, 0};
constexpr face faces[] = {
    {{2, 0, 2}, {2, 0, -2}, {1, 0, 0}},
    {{2, 0, 2}, {-2, 0, 2}, {0, 0, 1}},
    {{-2, 0, 2}, {-2, 0, -2}, {-1, 0, 0}},
    {{-2, 0, -2}, {2, 0, -2}, {0, 0, -1}},
};

// The point of a face with texture coordinates (s, t) as the face shows them:
// the apex at (0.5, 0), the second vertex at (0, 1) and the third at (1, 1),
// all doubled by the texture matrix.
point on_face(const face& f, double s, double t)
{
    const double a = 1 - t / 2;
    const double c = (s - a) / 2;
    const double b = 1 - a - c;
    return {a * apex.x + b * f.second.x + c * f.third.x, a * apex.y + b * f.second.y + c * f.third.y,
            a * apex.z + b * f.second.z + c * f.third.z};
}

std::string at(double s, double t)
{
    return "(s, t) = (" + std::to_string(s) + ", " + std::to_string(t) + ")";
}

} // namespace

TEST_F(pyramid_scene, each_face_shows_its_picture_twice_across_and_twice_down)
{
    struct sample {
        double s, t;
        int quadrant;   // -1: beyond the face, the clear colour
    };
    // Close to the quadrants' edges, so that a shifted corner or another
    // repeat count moves a sample across one.
    const sample samples[] = {
        {0.42, 1.88, bottom_left}, {0.58, 1.88, bottom_right}, {0.92, 1.88, bottom_right},
        {1.08, 1.88, bottom_left}, {1.42, 1.88, bottom_left},  {1.58, 1.88, bottom_right},
        {0.58, 1.42, top_right},   {1.42, 1.42, top_left},     {0.92, 1.08, top_right},
        {1.08, 1.08, top_left},    {0.92, 0.92, bottom_right}, {1.08, 0.92, bottom_left},
        {0.9, 0.4, top_right},     {1.1, 0.4, top_left},
        // Either side of the face's edges: over the apex, under the base, and
        // by each side edge halfway up and near the base corners.
        {1.0, -0.2, -1},           {1.0, 2.2, -1},             {0.1, 1.5, -1},
        {1.9, 1.5, -1},            {0.15, 1.9, bottom_left},   {-0.05, 1.9, -1},
        {1.85, 1.9, bottom_right}, {2.05, 1.9, -1},
    };
    for (const face& f : faces) {
        const std::string which = "face seen from (" + std::to_string(f.outward.x) + ", " +
                                  std::to_string(f.outward.z) + ") ";
        look({4.5 * f.outward.x, 1.5, 4.5 * f.outward.z}, {0, 1.5, 0});
        draw_pyramid();
        for (const sample& p : samples)
            expect_seen(on_face(f, p.s, p.t),
                        p.quadrant < 0 ? white : quadrant_colour(pyramid_fixture::pyramid_file, p.quadrant),
                        which + at(p.s, p.t));
    }
    // The ground and the sky that follow are drawn unscaled.
    GLfloat texture_matrix[16];
    glGetFloatv(GL_TEXTURE_MATRIX, texture_matrix);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(texture_matrix[i], i % 5 == 0 ? 1.0f : 0.0f) << "texture matrix element " << i;
}

TEST_F(pyramid_scene, ground_shows_its_picture_once_across_upright_from_above)
{
    // Seen from high above, -z at the top of the frame.
    look({0, 60, 0}, {0, 0, 0}, {0, 0, -1});
    draw_ground();

    const double across[] = {-48, -16, 16, 48};
    const int seen_from_above[4][4] = {
        {top_left, top_left, top_right, top_right},
        {top_left, top_left, top_right, top_right},
        {bottom_left, bottom_left, bottom_right, bottom_right},
        {bottom_left, bottom_left, bottom_right, bottom_right},
    };
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            expect_seen({across[column], 0, across[row]},
                        quadrant_colour(pyramid_fixture::ground_file, seen_from_above[row][column]),
                        "ground at x = " + std::to_string(across[column]) +
                            ", z = " + std::to_string(across[row]));
    // The square ends 64 units out.
    expect_seen({60, 0, 16}, quadrant_colour(pyramid_fixture::ground_file, bottom_right), "inside its edge");
    expect_seen({-60, 0, -16}, quadrant_colour(pyramid_fixture::ground_file, top_left), "inside its edge");
    expect_seen({68, 0, 16}, white, "beyond its edge");
    expect_seen({-68, 0, -16}, white, "beyond its edge");
}

TEST_F(pyramid_scene, sky_wall_shows_its_picture_once_around_foot_at_the_top_of_the_picture)
{
    // A wall vertex i lies at angle i * 0.314159 on the circle of radius 16 and
    // has s = i * 0.05; a height y on the wall has t = y / 16. Most samples are
    // taken at vertices, where the wall is exactly on the circle.
    struct sample {
        point eye;
        double vertex;
        double y;
        int quadrant;   // -1: above the wall, the clear colour
        double alpha;   // the lower band is drawn at 0.9 over the clear colour
    };
    const point middle = {0, 8, 0};
    // Close to the wall, below the picture's middle height: the wall's radius
    // moves what the eye sees there across the picture's middle.
    const point near_5 = {10, 0.5, 0};
    const point near_15 = {-10, 0.5, 0};
    const sample samples[] = {
        {middle, 3, 4, top_left, 1},       {middle, 9, 4, top_left, 1},
        {middle, 11, 4, top_right, 1},     {middle, 17, 4, top_right, 1},
        {middle, 3, 12, bottom_left, 1},   {middle, 9, 12, bottom_left, 1},
        {middle, 11, 12, bottom_right, 1}, {middle, 17, 12, bottom_right, 1},
        // The last segment closes the wall (s = 0.975).
        {middle, 19.5, 4, top_right, 1},
        {near_5, 5, 7.5, top_left, 1},     {near_5, 5, 8.5, bottom_left, 1},
        {near_15, 15, 7.5, top_right, 1},  {near_15, 15, 8.5, bottom_right, 1},
        // The two bands meet at 2.4; the wall ends at 16.
        {near_5, 5, 2.8, top_left, 1},     {near_5, 5, 2.0, top_left, 0.9},
        {near_15, 15, 1.0, top_right, 0.9},
        {near_5, 5, 15.5, bottom_left, 1}, {near_5, 5, 16.5, -1, 1},
    };
    for (const sample& p : samples) {
        const double a = p.vertex * 0.314159;
        const point on_wall = {16 * std::sin(a), p.y, 16 * std::cos(a)};
        look(p.eye, on_wall);
        draw_sky_wall();
        const fixture::colour want =
            p.quadrant < 0 ? white
                           : pyramid_fixture::over(quadrant_colour(pyramid_fixture::sky_file, p.quadrant),
                                                   p.alpha, white);
        expect_seen(on_wall, want,
                    "wall at vertex " + std::to_string(p.vertex) + ", y = " + std::to_string(p.y));
    }
}
