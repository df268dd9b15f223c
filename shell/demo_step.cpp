#include "shell/demo_step.h"

#include "framework/korvane.h"
#include "music/sound_track.h"
#include "parts/parts.h"
#include "platform/fatal_error.h"

part_functions part_table[4] = {
    {part1_init, part1_draw},
    {part3_init, part3_draw},
    {part6_init, part6_draw},
    {part7_init, part7_draw},
};

int demo_state = 0;

namespace {

// One running part: its table entry, and what follows it.
struct sequence_step {
    int state;
    int entry;          // index into part_table
    int next_state;
    const char* next_init_error;  // null: no part follows
};

constexpr sequence_step sequence[] = {
    {1, 0, 3, "error init part 3"},
    {3, 1, 6, "error init part 6"},
    {6, 2, 7, "error init part 7"},
    {7, 3, 8, nullptr},
};

} // namespace

void demo_step()
{
    if (demo_state == 0) {
        if (part_table[0].init() == 0)
            fatal_error("error init part 1");
        if (music->play() == 0)
            fatal_error("sound init error");
        framework->reset_timer();
        demo_state = 1;
        return;
    }
    if (demo_state == 8)
        fatal_error("not final ;)", 0);   // the demo has ended as meant

    for (const sequence_step& step : sequence) {
        if (step.state != demo_state)
            continue;
        if (part_table[step.entry].draw() != 1)
            return;
        if (step.next_init_error) {
            // The next part loads while the screen keeps this last frame, and
            // its clock starts only once it is ready to draw.
            if (part_table[step.entry + 1].init() == 0)
                fatal_error(step.next_init_error);
            demo_state = step.next_state;
            framework->reset_timer();
        } else {
            demo_state = step.next_state;
        }
        return;
    }
}
