// The four scenes, each an initialisation and a per-frame draw step.
#pragma once

int part1_init();
int part1_draw();
int part3_init();
int part3_draw();
int part6_init();
int part6_draw();
int part7_init();
int part7_draw();
