/*
 * Holds the scene's shared state; part3_init fills it before drawing.
 */
#include "parts/part3/pyramid_scene.h"

GLuint pyramid_texture = 0;
GLuint ground_texture = 0;
GLuint sky_texture = 0;
GLuint pyramid_list = 0;
camera_orbit orbit = orbit_start;
