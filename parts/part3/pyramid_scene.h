// The pyramid scene's objects and what it keeps from init to its last frame.
#pragma once

#include "parts/part3/camera_orbit.h"

#include <GL/gl.h>

// The part's own textures (no slot of the shared table) and display list.
extern GLuint pyramid_texture;
extern GLuint ground_texture;
extern GLuint sky_texture;
extern GLuint pyramid_list;
extern camera_orbit orbit;

// Compiles the pyramid, its texture bound inside, into pyramid_list.
void compile_pyramid();
// The pyramid with its picture repeated twice across each face.
void draw_pyramid();
void draw_ground();
void draw_sky_wall();
