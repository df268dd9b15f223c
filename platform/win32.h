// Everything the demo's code calls of the platform, in one include.
#pragma once

#include "platform/c_random.h"
#include "platform/process.h"
#include "platform/timer.h"
#include "platform/wgl.h"
#include "platform/win32_types.h"
#include "platform/win32_window.h"
