// Stand-in until the scene is written: a black frame until the part's length passes.
#include "framework/korvane.h"
#include "parts/parts.h"

int part1_init()
{
    return 1;
}

int part1_draw()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    framework->end_frame();
    return framework->elapsed > 60000 ? 1 : 0;
}
