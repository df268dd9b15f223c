#!/usr/bin/env bash
# Xvfb offers one display mode, so fullscreen at 800 x 600 is refused: the demo
# asks whether to go windowed, and Yes gives a window of the chosen size.
source "$(dirname "$0")/lib.sh"
start_xvfb 1280x1024x24
start_demo
answer_dialog "Return"                # fullscreen, 800 x 600
send_keys "Qosa GL" Return || fail "no question: $(cat "$demo_log")"   # Yes
grep -q "^Qosa GL: The Requested Fullscreen Mode Is Not Supported By" "$demo_log" || fail "question not on stderr"
id=$(wait_window "$demo_title" 20) || fail "no demo window: $(cat "$demo_log")"
size=$(window_size "$id")
[ "$size" = 800x600 ] || fail "window is $size, not 800x600"
[ "$(screen_mode)" = 1280x1024 ] || fail "the display mode changed to $(screen_mode)"
escape_demo
note "refused mode asked, Yes gave a $size window"
