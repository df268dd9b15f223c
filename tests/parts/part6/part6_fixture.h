// The test fixture: a headless context, the fixture pictures and part 6 set up.
#pragma once

#include "parts/parts.h"
#include "tests/parts/part6/part6_scene.h"

#include <gtest/gtest.h>

class part6_frame : public testing::Test {
protected:
    void SetUp() override
    {
        OPEN_TEST_GL(part6_test::width, part6_test::height);
        ASSERT_FALSE(part6_test::enter_fixture_dir().empty());
        part6_test::make_framework();
        ASSERT_EQ(part6_init(), 1);
    }
};
