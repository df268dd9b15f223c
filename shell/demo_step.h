// The part sequencer: parts 1, 3, 6 and 7 in order, then the closing message.
#pragma once

struct part_functions {
    int (*init)();   // nonzero when the part is ready
    int (*draw)();   // one frame; exactly 1 when the part is over
};

// Parts 1, 3, 6 and 7, in playing order. Tests may put parts of their own here.
extern part_functions part_table[4];

// 0 before anything started; 1, 3, 6, 7 while that part runs; 8 when all are played.
extern int demo_state;

void demo_step();
