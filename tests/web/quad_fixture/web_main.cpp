// The quad fixture drawn through the web's GL layer on the demo's own WebGL 1
// context (no antialiasing, a depth buffer, opaque), its pixels left
// for the page as window.quadFixture: {width, height, rgba (base64, top row
// first)}, or {error} where no context is given.
#include "platform/web/gl_context.h"
#include "tests/web/quad_fixture/quads.h"

#include <GL/gl.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <vector>

EM_JS(void, hand_to_page, (const std::uint8_t* rgba, int size, int width, int height), {
    var bytes = HEAPU8.subarray(rgba, rgba + size), text = String();
    for (var i = 0; i < bytes.length; i += 8192)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    window.quadFixture = {width: width, height: height, rgba: btoa(text)};
});

EM_JS(void, say_no_context, (), { window.quadFixture = {error: "no WebGL context"}; });

int main()
{
    if (webgl::make_context("#screen") <= 0) {
        say_no_context();
        return 0;
    }
    quad_fixture::draw();
    const int w = quad_fixture::width, h = quad_fixture::height;
    std::vector<std::uint8_t> bottom_up(static_cast<std::size_t>(w * h * 4));
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    std::vector<std::uint8_t> rgba(bottom_up.size());
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        const auto from = static_cast<long>(row * static_cast<std::size_t>(h - 1 - y));
        const auto to = static_cast<long>(row * static_cast<std::size_t>(y));
        std::copy_n(bottom_up.begin() + from, row, rgba.begin() + to);
    }
    hand_to_page(rgba.data(), static_cast<int>(rgba.size()), w, h);
    return 0;
}
