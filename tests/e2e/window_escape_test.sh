#!/usr/bin/env bash
# also under: openbox
# also under: weston
# The demo window appears with its title; Escape ends the demo with exit code 0.
source "$(dirname "$0")/lib.sh"
start_xvfb 1024x768x24
start_demo
answer_dialog "alt+f Return"          # windowed, 800 x 600
id=$(wait_window "$demo_title" 20) || fail "no demo window: $(cat "$demo_log")"
size=$(window_size "$id")
[ "$size" = 800x600 ] || fail "window is $size, not 800x600"
sleep 1
kill -0 "$demo_pid" || fail "the demo ended by itself: $(cat "$demo_log")"
escape_demo
! grep -q "ERROR" "$demo_log" || fail "unexpected message: $(cat "$demo_log")"
note "window $size, Escape gave exit code 0"
