#!/usr/bin/env bash
# also under: openbox
# also under: weston
# Closing the demo window (the window manager's close) ends it like Escape.
source "$(dirname "$0")/lib.sh"
start_xvfb 1024x768x24
start_demo
answer_dialog "alt+f Return"
id=$(wait_window "$demo_title" 20) || fail "no demo window: $(cat "$demo_log")"
sleep 0.5
"${QUIRADEL_CLOSE_WINDOW:?}" "$id"
wait_exit "$demo_pid" 20 >/dev/null
[ "$exit_code" = 0 ] || fail "exit code $exit_code after closing: $(cat "$demo_log")"
note "close gave exit code 0"
