// The pictures the parts' inits load, part by part, for the read-ahead.
#pragma once

#include "platform/picture_plan.h"

// Part 1's pictures, then part 3's, part 6's and part 7's, each part's in the
// order its init asks for them.
const picture_plan& demo_picture_plan();
