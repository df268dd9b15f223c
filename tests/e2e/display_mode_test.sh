#!/usr/bin/env bash
# On an X server that really switches modes, fullscreen at 800 x 600 switches
# the display, and Escape gives the desktop's 1024 x 768 back.
source "$(dirname "$0")/lib.sh"
start_dummy_xorg
[ "$(screen_mode)" = 1024x768 ] || skip "the dummy server started at $(screen_mode)"
start_demo
answer_dialog "Return"                # fullscreen, 800 x 600
id=$(wait_window "$demo_title" 20) || fail "no demo window: $(cat "$demo_log")"
mode=""
for _ in $(seq 50); do
  mode=$(screen_mode)
  [ "$mode" = 800x600 ] && break
  sleep 0.1
done
[ "$mode" = 800x600 ] || fail "the display stayed at $mode: $(cat "$demo_log")"
escape_demo
[ "$(screen_mode)" = 1024x768 ] || fail "the display did not come back: $(screen_mode)"
note "switched to 800x600 and back to 1024x768"
