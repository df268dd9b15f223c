#!/usr/bin/env bash
# With no display the demo says so, first, and ends with exit code 1, instead
# of playing invisibly on an offscreen driver.
source "$(dirname "$0")/lib.sh"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
start_demo
wait_exit "$demo_pid" 30 >/dev/null
[ "$exit_code" = 1 ] || fail "exit code $exit_code: $(cat "$demo_log")"
grep -q "no display" "$demo_log" || fail "no word of the missing display: $(cat "$demo_log")"
grep -q "^ERROR: " "$demo_log" || fail "no message box text: $(cat "$demo_log")"
note "$(tr '\n' ' ' <"$demo_log")"
