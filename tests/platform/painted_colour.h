// The painter's colours printed, for the picture tests.
#pragma once

#include "platform/common/classic_look.h"

#include <ostream>

namespace classic {

inline std::ostream& operator<<(std::ostream& out, rgb c)
{
    return out << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}

} // namespace classic
