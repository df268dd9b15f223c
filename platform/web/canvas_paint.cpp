// The classic painter's drawing target on the page's dialog canvas: rectangles
// and the caption's shading as canvas fills, text with fillText in the page's
// dialog face (DejaVu Sans, shipped with the site) at 8 points and 96 dpi, the
// canvas's clip region as the painter's clip. The painting itself, frame and
// controls and icons, is platform/common/classic_paint.cpp's.
// Depends on Emscripten (EM_JS).
#include "platform/web/canvas_paint.h"

#include "platform/common/classic_paint.h"

#include <emscripten.h>

namespace {

EM_JS(void, canvas_begin, (int width, int height), {
    var c = document.getElementById('dialog');
    c.width = width;
    c.height = height;
    c.style.display = 'block';
    var g = c.getContext('2d');
    g.font = '11px quiradel-dialog, "DejaVu Sans", sans-serif';
    g.textBaseline = 'alphabetic';
    quiradel.paint = g;
});

EM_JS(void, canvas_hide, (), { document.getElementById('dialog').style.display = 'none'; });

EM_JS(void, canvas_fill, (int x, int y, int w, int h, int rgb), {
    var g = quiradel.paint;
    g.fillStyle = 'rgb(' + ((rgb >> 16) & 255) + ',' + ((rgb >> 8) & 255) + ',' + (rgb & 255) + ')';
    g.fillRect(x, y, w, h);
});

EM_JS(void, canvas_gradient, (int x, int y, int w, int h, int left, int right), {
    var g = quiradel.paint;
    var css = function(rgb) {
        return 'rgb(' + ((rgb >> 16) & 255) + ',' + ((rgb >> 8) & 255) + ',' + (rgb & 255) + ')';
    };
    var grad = g.createLinearGradient(x, 0, x + w, 0);
    grad.addColorStop(0, css(left));
    grad.addColorStop(1, css(right));
    g.fillStyle = grad;
    g.fillRect(x, y, w, h);
});

EM_JS(void, canvas_text, (const char* text, int x, int y, int rgb, int bold), {
    var g = quiradel.paint;
    var font = g.font;
    if (bold) g.font = 'bold ' + font;
    g.fillStyle = 'rgb(' + ((rgb >> 16) & 255) + ',' + ((rgb >> 8) & 255) + ',' + (rgb & 255) + ')';
    g.fillText(UTF8ToString(text), x, y);
    g.font = font;
});

// The context's state is saved once, unclipped, and given back before each
// new clip, so clips never nest.
EM_JS(void, canvas_clip, (int x, int y, int w, int h, int on), {
    var g = quiradel.paint;
    g.restore();
    g.save();
    if (on) {
        g.beginPath();
        g.rect(x, y, w, h);
        g.clip();
    }
});

EM_JS(int, canvas_text_width, (const char* text), {
    var g = quiradel.paint || document.getElementById('dialog').getContext('2d');
    g.font = '11px quiradel-dialog, "DejaVu Sans", sans-serif';
    return Math.round(g.measureText(UTF8ToString(text)).width);
});

EM_JS(void, canvas_metrics, (int* ascent, int* height), {
    var g = document.getElementById('dialog').getContext('2d');
    g.font = '11px quiradel-dialog, "DejaVu Sans", sans-serif';
    var m = g.measureText('Hg');
    HEAP32[ascent >> 2] = Math.ceil(m.fontBoundingBoxAscent || 11);
    HEAP32[height >> 2] = Math.ceil((m.fontBoundingBoxAscent || 11) + (m.fontBoundingBoxDescent || 3));
});

int packed(classic::rgb c)
{
    return c.r << 16 | c.g << 8 | c.b;
}

class canvas_target final : public classic::target {
public:
    explicit canvas_target(const web::font_metrics& font) : font_(font) {}

    void fill(const dialog::rect& a, classic::rgb c) override
    {
        if (a.width > 0 && a.height > 0)
            canvas_fill(a.x, a.y, a.width, a.height, packed(c));
    }
    void gradient(const dialog::rect& a, classic::rgb left, classic::rgb right) override
    {
        canvas_gradient(a.x, a.y, a.width, a.height, packed(left), packed(right));
    }
    // fillText places the baseline; the painter gives the line's top.
    void text(const std::string& line, int x, int y, classic::rgb c, bool bold) override
    {
        canvas_text(line.c_str(), x, y + font_.ascent, packed(c), bold ? 1 : 0);
    }
    int text_width(const std::string& line) override { return web::text_width(line); }
    int font_height() override { return font_.height; }
    int font_ascent() override { return font_.ascent; }
    void clip(const dialog::rect* a) override
    {
        if (a)
            canvas_clip(a->x, a->y, a->width, a->height, 1);
        else
            canvas_clip(0, 0, 0, 0, 0);
    }

private:
    web::font_metrics font_;
};

} // namespace

namespace web {

font_metrics dialog_font()
{
    int ascent = 0, height = 0;
    canvas_metrics(&ascent, &height);
    // The classic base units: the average width of the 52 letters, rounded up
    // by half, and the line height.
    const int letters = canvas_text_width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {(letters / 26 + 1) / 2, height, height, ascent};
}

int text_width(const std::string& text)
{
    return text.empty() ? 0 : canvas_text_width(text.c_str());
}

void paint_window(const dialog::box& dialog, const std::string& title)
{
    canvas_begin(classic::window_width(dialog, classic::page_frame),
                 classic::window_height(dialog, classic::page_frame));
    canvas_target to{dialog_font()};
    classic::paint_window(dialog, title, classic::page_frame, to);
}

void hide_window()
{
    canvas_hide();
}

} // namespace web
