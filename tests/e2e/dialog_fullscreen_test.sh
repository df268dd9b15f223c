#!/usr/bin/env bash
# also under: openbox
# On an X server that really switches modes: "640x480" then "Let's GO!" gives a
# fullscreen 640 x 480 demo, and Escape brings the desktop's 1024 x 768 back.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog_lib.sh"

start_dummy_xorg
[ "$(screen_mode)" = 1024x768 ] || skip "the dummy server started at $(screen_mode)"
start_demo
id=$(wait_dialog) || fail "no setup dialog: $(cat "$demo_log")"
click_control "$id" 640x480
click_control "$id" ok
demo=$(wait_window "$demo_title" 20) || fail "no demo window: $(cat "$demo_log")"
mode=""
for _ in $(seq 50); do
  mode=$(screen_mode)
  [ "$mode" = 640x480 ] && break
  sleep 0.1
done
[ "$mode" = 640x480 ] || fail "the display stayed at $mode: $(cat "$demo_log")"
size=$(window_size "$demo")
[ "$size" = 640x480 ] || fail "the demo window is $size"
escape_demo "$demo"
[ "$(screen_mode)" = 1024x768 ] || fail "the display did not come back: $(screen_mode)"
note "fullscreen 640x480 and back to 1024x768"
