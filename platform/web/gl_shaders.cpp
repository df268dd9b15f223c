// The shaders of the web backend's GL subset, generated for the switches in
// use: the fixed-function vertex stage (the projection of a position already
// in eye space, the colour clamped to [0, 1]; the modelview and texture
// matrices are applied as the vertices are batched) and fragment stage (GL_MODULATE
// texturing, GL_EXP fog on the eye's distance |z|, computed per fragment as
// Mesa's fixed function does). One program per combination, all made when the
// context is (so that no part waits for a compile at its first frame); a
// shader that does not compile or a program that does not link is said on
// stderr, and the context is then refused.
#include "platform/web/gl_state.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <string>

namespace webgl {

namespace {

std::string vertex_source(bool texturing, bool fog)
{
    std::string s = "precision highp float;\n"
                    "attribute vec3 position;\nattribute vec4 colour;\n"
                    "uniform mat4 projection;\n"
                    "varying vec4 v_colour;\n";
    if (texturing)
        s += "attribute vec2 tex_coord;\nvarying vec2 v_tex;\n";
    if (fog)
        s += "varying float v_distance;\n";
    s += "void main() {\n"
         "  gl_Position = projection * vec4(position, 1.0);\n"
         "  v_colour = clamp(colour, 0.0, 1.0);\n";
    if (texturing)
        s += "  v_tex = tex_coord;\n";
    if (fog)
        s += "  v_distance = abs(position.z);\n";
    return s + "}\n";
}

std::string fragment_source(bool texturing, bool fog)
{
    std::string s = "precision highp float;\nvarying vec4 v_colour;\n";
    if (texturing)
        s += "uniform sampler2D sampler;\nvarying vec2 v_tex;\n";
    if (fog)
        s += "uniform float fog_density;\nuniform vec4 fog_colour;\nvarying float v_distance;\n";
    s += "void main() {\n  vec4 c = v_colour;\n";
    if (texturing)
        s += "  c *= texture2D(sampler, v_tex);\n";
    if (fog)
        s += "  float f = clamp(exp(-fog_density * v_distance), 0.0, 1.0);\n"
             "  c.rgb = mix(fog_colour.rgb, c.rgb, f);\n";
    return s + "  gl_FragColor = c;\n}\n";
}

// The shader, or 0 (said on stderr) where it does not compile.
GLuint compile(GLenum type, const std::string& source)
{
    const GLuint shader = ::glCreateShader(type);
    const char* text = source.c_str();
    ::glShaderSource(shader, 1, &text, nullptr);
    ::glCompileShader(shader);
    GLint ok = 0;
    ::glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return shader;
    char log[1024] = {};
    ::glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "quiradel: a generated shader does not compile: %s\n%s", log, text);
    ::glDeleteShader(shader);
    return 0;
}

// The program, with id 0 where a shader does not compile or it does not link.
program make(bool texturing, bool fog)
{
    program p;
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertex_source(texturing, fog));
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragment_source(texturing, fog));
    if (vertex == 0 || fragment == 0) {
        ::glDeleteShader(vertex);
        ::glDeleteShader(fragment);
        return p;
    }
    p.id = ::glCreateProgram();
    ::glAttachShader(p.id, vertex);
    ::glAttachShader(p.id, fragment);
    // The position on attribute 0, which WebGL wants enabled for every draw.
    ::glBindAttribLocation(p.id, 0, "position");
    ::glLinkProgram(p.id);
    // The program keeps what it was linked from.
    ::glDeleteShader(vertex);
    ::glDeleteShader(fragment);
    GLint linked = 0;
    ::glGetProgramiv(p.id, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        ::glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        std::fprintf(stderr,
                     "quiradel: the generated shaders (texturing %d, fog %d) do not link: %s\n",
                     texturing ? 1 : 0, fog ? 1 : 0, log);
        ::glDeleteProgram(p.id);
        p.id = 0;
        return p;
    }
    p.position = ::glGetAttribLocation(p.id, "position");
    p.colour = ::glGetAttribLocation(p.id, "colour");
    p.tex_coord = ::glGetAttribLocation(p.id, "tex_coord");
    p.projection = ::glGetUniformLocation(p.id, "projection");
    p.sampler = ::glGetUniformLocation(p.id, "sampler");
    p.fog_density = ::glGetUniformLocation(p.id, "fog_density");
    p.fog_colour = ::glGetUniformLocation(p.id, "fog_colour");
    return p;
}

program programs[2][2];
bool made = false;

} // namespace

bool make_programs()
{
    made = true;
    bool all = true;
    for (int t = 0; t < 2; ++t)
        for (int f = 0; f < 2; ++f) {
            ::glDeleteProgram(programs[t][f].id);
            programs[t][f] = make(t != 0, f != 0);
            all = all && programs[t][f].id != 0;
        }
    return all;
}

const program& program_for(bool texturing, bool fog)
{
    // A context made without wglCreateContext gets them at its first draw.
    if (!made)
        make_programs();
    return programs[texturing][fog];
}

} // namespace webgl
