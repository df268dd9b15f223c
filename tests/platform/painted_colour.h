// The painter's colours compared and printed, for the picture tests.
#pragma once

#include "platform/live/dialog_paint.h"

#include <ostream>

namespace live {

inline bool operator==(rgb a, rgb b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

inline std::ostream& operator<<(std::ostream& out, rgb c)
{
    return out << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}

} // namespace live
