#include "tests/parts/part6/part6_view.h"

#include <cmath>

namespace part6_test {

namespace {

const double pi = std::acos(-1.0);
const double half_view = std::tan(10.0 * pi / 180.0);  // tangent of half the 20 degrees
constexpr double aspect = double{width} / height;

constexpr double forest_distance = 6.6;
const double sea_tilt = -87.0 * pi / 180.0;

// The direction through the pixel's centre, for a distance of 1 ahead.
void pixel_ray(int px, int py, double& dx, double& dy)
{
    dx = ((px + 0.5) / width * 2.0 - 1.0) * half_view * aspect;
    dy = (1.0 - (py + 0.5) / height * 2.0) * half_view;
}

} // namespace

grid_point forest_point(int px, int py)
{
    double dx = 0.0, dy = 0.0;
    pixel_ray(px, py, dx, dy);
    // The grid's top left corner sits 2 left of and 1.5 above the line of sight.
    return {forest_distance * dx + 2.0, 1.5 - forest_distance * dy};
}

double forest_pixels_per_unit()
{
    return height / 2.0 / (forest_distance * half_view);
}

bool sea_point_at(int px, int py, sea_point& p)
{
    double dx = 0.0, dy = 0.0;
    pixel_ray(px, py, dx, dy);
    // The square's point (a, b) lies at (a, b cos tilt, b sin tilt - 1); the
    // ray reaches it at distance k where b cos tilt = k dy and b sin tilt - 1 = -k.
    const double b = dy / (std::cos(sea_tilt) + dy * std::sin(sea_tilt));
    const double k = 1.0 - b * std::sin(sea_tilt);
    p = {k * dx, b};
    return k > 0.0 && b >= -1.0 && b <= 1.0 && std::abs(p.a) <= 1.0;
}

tex_point sea_texture_point(sea_point p, double u, double v)
{
    return {u + 2.0 * (p.a + 1.0), v + 2.0 * (p.b + 1.0)};
}

} // namespace part6_test
