#!/usr/bin/env bash
# ExitProcess in the middle of a frame, as the closing message comes: the
# drawing is finished before the exit handlers close the display, and the
# process ends.
source "$(dirname "$0")/lib.sh"
start_xvfb 1024x768x24
"$QUIRADEL_BUILD_DIR/tests/platform/exit_finishes_drawing_tests" || fail "the drawing was not finished before the exit"
note "glFinish before the exit handlers; exit status 0"
