// The read-ahead's plan against the parts themselves: in a folder that holds
// a picture under every name the plan gives, the four inits run one after the
// other, the worker given its time between them as the parts before would
// give it, and every picture they load comes from the worker. A picture the
// plan misses, names in another part or reads for another use would be read
// on the spot.
#include "framework/korvane.h"
#include "parts/demo_pictures.h"
#include "parts/parts.h"
#include "platform/common/read_ahead.h"
#include "tests/resources/texture_probe.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/quadrant_picture.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(read_ahead_plan, gives_every_picture_the_parts_load_in_the_part_that_loads_it)
{
    OPEN_TEST_GL(64, 48);
    const std::string dir = probe::temp_path("plan");
    mkdir(dir.c_str(), 0700);
    mkdir((dir + "/data").c_str(), 0700);
    const picture_plan& plan = demo_picture_plan();
    int pictures = 0;
    for (std::size_t stage = 0; stage < plan.count; ++stage) {
        for (std::size_t i = 0; i < plan.stages[stage].count; ++i) {
            const planned_picture& p = plan.stages[stage].pictures[i];
            const fixture::picture made =
                fixture::quadrant_picture(8, 8, fixture::quadrants_for(pictures % fixture::quadrant_files));
            const std::string path = dir + "/" + p.name;
            ASSERT_TRUE(p.kind == picture_kind::bmp ? fixture::write_bmp(path, made)
                                                    : fixture::write_png(path, made))
                << path;
            ++pictures;
        }
    }
    if (!framework)
        framework = new korvane();
    framework->width = 64;
    framework->height = 48;

    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    read_ahead::start(plan);
    int (*const inits[])() = {part1_init, part3_init, part6_init, part7_init};
    int ready = 0;
    for (int (*init)() : inits) {
        read_ahead::wait_until_idle();
        ready += init();
    }
    const read_ahead::tally tally = read_ahead::so_far();
    read_ahead::stop();
    ASSERT_EQ(chdir(here), 0);

    EXPECT_EQ(ready, 4);
    EXPECT_EQ(tally.on_the_spot, 0) << "pictures the plan does not give where the parts load them";
    EXPECT_EQ(tally.taken, pictures);
    EXPECT_EQ(pictures, 67);
}

} // namespace
