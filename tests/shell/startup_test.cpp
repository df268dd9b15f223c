#include "platform/fake/fake_platform.h"
#include "shell/win_main.h"

#include <gtest/gtest.h>

TEST(startup, placeholder)
{
    fake::reset();
    SUCCEED();
}
