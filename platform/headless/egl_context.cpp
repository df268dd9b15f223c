// Headless GL: EGL_PLATFORM_SURFACELESS_MESA, eglBindAPI(EGL_OPENGL_API), a
// compatibility-profile context and a colour + depth framebuffer object.
// The config asks for EGL_SURFACE_TYPE 0: the default asks for window surfaces,
// which a surfaceless display never matches.
// Limits: one context per process, made once and kept; the framebuffer is
// RGBA8 with a 24-bit depth buffer and no stencil. Dependencies: Mesa's EGL
// (surfaceless platform) and GL 3.0 framebuffer objects.
#include "platform/headless/egl_context.h"

// Must stand before the GL headers: it makes glext.h declare the framebuffer functions, which are
// called directly below.
#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

namespace headless {

namespace {

EGLDisplay display = EGL_NO_DISPLAY;
EGLContext context = EGL_NO_CONTEXT;
// 0 means not generated yet; the three names are made together and then kept for every later size.
GLuint framebuffer = 0;
GLuint colour_buffer = 0;
GLuint depth_buffer = 0;
int current_width = 0;
int current_height = 0;

// Returns false whatever happens, so that a failing step can report and leave in one statement; a
// null error drops the text.
bool say(std::string* error, const char* text)
{
    if (error)
        *error = text;
    return false;
}

bool create_context(std::string* error)
{
    // An extension function, so its address is asked for at run time; this works before any
    // display is open.
    auto get_platform_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!get_platform_display)
        return say(error, "EGL has no eglGetPlatformDisplayEXT");
    display = get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        return say(error, "EGL cannot open Mesa's surfaceless platform");
    // eglCreateContext makes a context for the API bound at that moment, and EGL starts with
    // OpenGL ES, so this has to come first.
    if (!eglBindAPI(EGL_OPENGL_API))
        return say(error, "EGL offers no desktop OpenGL");

    const EGLint config_attributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                        EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be checked as well.
    if (!eglChooseConfig(display, config_attributes, &config, 1, &count) || count == 0)
        return say(error, "EGL has no config for desktop OpenGL");

    const EGLint context_attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                         EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, context_attributes);
    // On failure context stays EGL_NO_CONTEXT, so the next open_gl goes through all of these steps
    // again.
    if (context == EGL_NO_CONTEXT)
        return say(error, "EGL cannot create a compatibility-profile context");
    return true;
}

// Needs the context current. Giving the renderbuffers new storage discards the old picture, so the
// caller has to draw again; the framebuffer is left bound for drawing and reading.
void make_framebuffer(int width, int height)
{
    if (!framebuffer) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colour_buffer);
        glGenRenderbuffers(1, &depth_buffer);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colour_buffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_buffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_buffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_buffer);
    current_width = width;
    current_height = height;
    // With no window surface there is no size for GL to take a first viewport from, so it is set
    // here and follows each resize.
    glViewport(0, 0, width, height);
}

} // namespace

bool open_gl(int width, int height, std::string* error)
{
    if (context == EGL_NO_CONTEXT && !create_context(error))
        return false;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
        return say(error, "EGL cannot make the context current without a surface");
    // Comes after eglMakeCurrent because GL calls need a current context. It runs even when the
    // size is unchanged, so reopening also starts with undefined contents.
    make_framebuffer(width, height);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return say(error, "the offscreen framebuffer is incomplete");
    return true;
}

void resize_gl(int width, int height)
{
    // Zero or negative sizes are ignored, and an unchanged size is skipped, which keeps the
    // picture already drawn.
    if (width > 0 && height > 0 && (width != current_width || height != current_height))
        make_framebuffer(width, height);
}

void release_gl()
{
    // The context, framebuffer and recorded size survive the release; before the first open_gl
    // there is no display and nothing to do.
    if (display != EGL_NO_DISPLAY)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

bool gl_is_open()
{
    // The current context belongs to the calling thread, so another thread gets false. The first
    // test matters because with no context at all both sides of the comparison would be
    // EGL_NO_CONTEXT.
    return context != EGL_NO_CONTEXT && eglGetCurrentContext() == context;
}

int gl_width()
{
    return current_width;
}

int gl_height()
{
    return current_height;
}

void read_pixels_into(std::uint8_t* rgba)
{
    // Four bytes a pixel: at 800x600 a row is 3200 bytes and the picture 1,920,000.
    const std::size_t row = static_cast<std::size_t>(current_width) * 4;
    std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(current_height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Waits for the drawing to finish, as the pixels go straight to memory. No pixel-pack buffer
    // may be bound, or the pointer would be taken as an offset into it.
    glReadPixels(0, 0, current_width, current_height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    // GL's first row is the bottom one, so rows are copied in reverse: at height 600, row 0 of the
    // result comes from row 599.
    for (int y = 0; y < current_height; ++y)
        std::memcpy(rgba + row * static_cast<std::size_t>(y),
                    bottom_up.data() + row * static_cast<std::size_t>(current_height - 1 - y), row);
}

std::vector<std::uint8_t> read_pixels()
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(current_width) * current_height * 4);
    read_pixels_into(rgba.data());
    return rgba;
}

} // namespace headless
