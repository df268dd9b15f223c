// The millisecond clock: milliseconds since an arbitrary start, wrapping at 2^32.
#pragma once

#include "platform/win32_types.h"

DWORD timeGetTime();
