// Both sides of each bound of the capture's options, written as numbers: a
// side of 8192 pixels, 1 to 1000 frames a second, three decimals of seconds.
#include "tools/capture/capture_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct edge_case {
    std::vector<const char*> arguments;
    bool taken;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its arguments
// instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const edge_case& c)
{
    for (const char* a : c.arguments)
        out << a << " ";
    return out << (c.taken ? "taken" : "refused");
}

class option_edge : public testing::TestWithParam<edge_case> {};

TEST_P(option_edge, is_taken_within_and_refused_beyond)
{
    std::vector<const char*> arguments = GetParam().arguments;
    // The program's name takes the place of argv[0], which the cases leave out.
    arguments.insert(arguments.begin(), "quiradel-capture");
    capture_options options;
    std::string error;
    EXPECT_EQ(parse_capture_options(static_cast<int>(arguments.size()), arguments.data(), &options, &error),
              GetParam().taken)
        << error;
}

// Each refused size has just one side over 8192, so width and height are tested separately, and
// 8193x2 shows that the side counts, not the area. The fractions test the rate as a quotient:
// 30/30 is exactly 1, 999/1000 falls just below it, and 2001/2 is 1000.5, half a frame over the
// upper bound.
INSTANTIATE_TEST_SUITE_P(
    capture, option_edge,
    testing::Values(edge_case{{"--size", "8192x8192", "--frames", "d"}, true},
                    edge_case{{"--size", "8194x8192", "--frames", "d"}, false},
                    edge_case{{"--size", "8192x8194", "--frames", "d"}, false},
                    edge_case{{"--size", "8193x2", "--frames", "d"}, false},
                    edge_case{{"--size", "2x8193", "--frames", "d"}, false},
                    edge_case{{"--fps", "1"}, true},
                    edge_case{{"--fps", "30/30"}, true},
                    edge_case{{"--fps", "999/1000"}, false},
                    edge_case{{"--fps", "1000"}, true},
                    edge_case{{"--fps", "1001"}, false},
                    edge_case{{"--fps", "2001/2"}, false},
                    edge_case{{"--from", "1.234"}, true},
                    edge_case{{"--from", "1.2345"}, false}));

} // namespace
