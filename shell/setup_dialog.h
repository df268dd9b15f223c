// The setup dialog (dialog resource 101): resolution and windowed or fullscreen
// mode, chosen before the demo window exists.
#pragma once

#include "platform/win32_types.h"

constexpr WORD setup_dialog_id = 101;

// Control ids of the dialog's template.
constexpr int id_depth_16 = 1004;
constexpr int id_depth_32 = 1005;
constexpr int id_640x480 = 1006;
constexpr int id_800x600 = 1007;
constexpr int id_1024x768 = 1008;
constexpr int id_fullscreen = 1009;

extern int setup_width;
extern int setup_height;
extern int setup_fullscreen;
extern int quit_requested;

INT_PTR setup_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
