#!/usr/bin/env bash
# Xvfb lists one mode and keeps it for any fullscreen window: a mode that the
# display refuses only when the window is shown gives a window of that size.
source "$(dirname "$0")/lib.sh"
start_xvfb 1024x768x24
"$QUIRADEL_BUILD_DIR/tests/platform/fullscreen_at_show_tests" || fail "the window did not fall back"
note "640x480 not taken when shown: windowed at 640x480"
