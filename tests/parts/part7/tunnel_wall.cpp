/*
 * Works out by ray casting what each pixel of the tunnel should look like and compares the current
 * frame with it. wall_through turns a screen point into a ray, carries it into world space and
 * keeps the nearest wall it meets; check_wall calls it for each pixel and for the pixel's
 * neighbours, then turns the hit into a fogged colour. Nothing is kept between calls, but the
 * frame must already be drawn with the same look and size.
 */
#include "tests/parts/part7/tunnel_wall.h"

#include "tests/parts/part7/finale_fixture.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/quadrant_picture.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace finale_test {

namespace {

const double pi = std::acos(-1.0);
const double focal = 1.0 / std::tan(10.0 * pi / 180.0);     // 20 degree field of view
constexpr double tube_depth = 10.0;
constexpr double repeats_along = 4.0;
constexpr double fog_density = 0.55;

} // namespace

wall_view wall_through(const tunnel_look& look, double x, double y, int width, int height)
{
    const double aspect = static_cast<double>(width) / height;
    // At 128 by 128, x = 64 gives 0 and x = 128 gives 1 / focal, about 0.176, the tangent of the
    // half angle. The ray is left unnormalised so that lambda below is a depth and not a slant
    // distance.
    const point eye_ray{(2.0 * x / width - 1.0) * aspect / focal, (1.0 - 2.0 * y / height) / focal,
                        -1.0};
    const transform to_world = inverse(look.camera);
    const point o = apply(to_world, {0, 0, 0});
    const point d = turn(to_world, eye_ray);

    wall_view best;
    // Twelve sectors close the circle; a thirteenth would only repeat the first.
    for (int i = 0; i < 12; ++i) {
        const double a0 = i * pi / 6.0;
        const double a1 = (i + 1) * pi / 6.0;
        const double r0 = look.radii[i % 4];
        // The index wraps, so sector 3 runs from radii[3] back to radii[0].
        const double r1 = look.radii[(i + 1) % 4];
        const double p0x = r0 * std::cos(a0), p0y = r0 * std::sin(a0);
        const double ex = r1 * std::cos(a1) - p0x, ey = r1 * std::sin(a1) - p0y;
        // o + lambda d = p0 + s e, in x and y.
        const double det = d.x * -ey - d.y * -ex;
        // The ray runs parallel to this flat wall as seen along the tube, and dividing by det
        // would blow up.
        if (std::fabs(det) < 1e-12)
            continue;
        const double bx = p0x - o.x, by = p0y - o.y;
        const double lambda = (bx * -ey - by * -ex) / det;
        const double s = (d.x * by - d.y * bx) / det;
        const double z = o.z + lambda * d.z;
        if (lambda <= 0 || s < 0 || s > 1 || z > 0 || z < -tube_depth)
            continue;
        if (best.hit && lambda >= best.eye_depth)
            continue;
        best.hit = true;
        best.sector = i;
        best.s = s;
        // One repeat takes 2.5 units of depth: z = -5 gives scroll + 2.
        best.t = look.scroll + repeats_along * -z / tube_depth;
        best.eye_depth = lambda;    // the eye ray's z step is -1
        best.grey = r0 + (r1 - r0) * -z / tube_depth;
    }
    return best;
}

wall_check check_wall(const tunnel_look& look, int width, int height, int tolerance)
{
    const auto pixels = test_gl::frame();
    const fixture::quadrants file0 = fixture::quadrants_for(0);
    wall_check result;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const wall_view w = wall_through(look, i + 0.5, j + 0.5, width, height);
            if (!w.hit)
                continue;
            const int quadrant = quadrant_at(w.s, w.t);
            bool clear = true;
            // Texture filtering and sector edges may mix colours, so one differing or missing
            // neighbour rules the pixel out.
            for (int dy = -1; dy <= 1 && clear; ++dy)
                for (int dx = -1; dx <= 1 && clear; ++dx) {
                    const wall_view n =
                        wall_through(look, i + dx + 0.5, j + dy + 0.5, width, height);
                    clear = n.hit && n.sector == w.sector && quadrant_at(n.s, n.t) == quadrant;
                }
            if (!clear)
                continue;
            ++result.checked;

            const fixture::colour texel = file0[static_cast<std::size_t>(quadrant)];
            const double fog = look.fogged ? std::exp(-fog_density * w.eye_depth) : 1.0;
            const double wanted[3] = {texel.r * w.grey, texel.g * w.grey, texel.b * w.grey};
            const std::size_t at = (static_cast<std::size_t>(j) * width + i) * 4;
            bool same = true;
            double expected[3];
            for (int c = 0; c < 3; ++c) {
                // Texels run to 255 but fog_level to 1, hence the scaling.
                expected[c] = fog * wanted[c] + (1.0 - fog) * look.fog_level * 255.0;
                same = same && std::abs(pixels[at + c] - expected[c]) <= tolerance;
            }
            if (same)
                continue;
            // Every mismatch is counted, but only the first five are described.
            if (++result.differing <= 5) {
                std::ostringstream out;
                out << "pixel (" << i << ", " << j << "), sector " << w.sector << " s " << w.s
                    << " t " << w.t << " at depth " << w.eye_depth << ": got ("
                    << int(pixels[at]) << ", " << int(pixels[at + 1]) << ", "
                    << int(pixels[at + 2]) << "), wanted (" << expected[0] << ", "
                    << expected[1] << ", " << expected[2] << ")";
                result.first_differing.push_back(out.str());
            }
        }
    return result;
}

} // namespace finale_test
