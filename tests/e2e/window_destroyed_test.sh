#!/usr/bin/env bash
# also under: weston
# Another X client destroys a window of the demo (xdotool windowclose calls
# XDestroyWindow): the setup dialog, the windowed demo, the fullscreen demo.
# Each time the demo ends by itself with status 1 and says that the display
# refused a request; fullscreen, the display's mode comes back first. (The
# limit is only what a loaded machine needs to schedule the demo's exit.)
source "$(dirname "$0")/lib.sh"
command -v xdotool >/dev/null || skip "xdotool is not installed"

# Destroys the window; sets took (ms until the demo ended, or "timeout"
# after 30 s) and exit_code.
destroy_window() {
  local start
  start=$(date +%s%3N)
  xdotool windowclose "$1"
  wait_exit "$demo_pid" 30 >/dev/null
  took=$(($(date +%s%3N) - start))
  [ "$exit_code" != timeout ] || took=timeout
}

expect_ended() {
  local where=$1
  [ "$took" != timeout ] || fail "with the $where destroyed, the demo did not end within 30 s"
  [ "$exit_code" = 1 ] || fail "with the $where destroyed, exit status $exit_code: $(cat "$demo_log")"
  grep -q "^quiradel: the display refused a request" "$demo_log" ||
    fail "with the $where destroyed, nothing said: $(cat "$demo_log")"
  note "$where destroyed by another client: status 1 after $took ms"
}

start_xvfb 1024x768x24
start_demo
id=$(wait_window "$dialog_title" 20) || fail "no setup dialog: $(cat "$demo_log")"
wait_viewable "$id" 20 || fail "the setup dialog was never shown"
destroy_window "$id"
expect_ended "setup dialog"

start_demo
answer_dialog "alt+f Return"
id=$(wait_window "$demo_title" 20) || fail "no demo window: $(cat "$demo_log")"
destroy_window "$id"
expect_ended "windowed demo"

if command -v Xorg >/dev/null && [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]; then
  start_dummy_xorg
  [ "$(screen_mode)" = 1024x768 ] || skip "the dummy server started at $(screen_mode)"
  start_demo
  answer_dialog "Return"                # fullscreen, 800 x 600
  id=$(wait_window "$demo_title" 20) || fail "no demo window: $(cat "$demo_log")"
  for _ in $(seq 50); do
    [ "$(screen_mode)" = 800x600 ] && break
    sleep 0.1
  done
  [ "$(screen_mode)" = 800x600 ] || fail "the display stayed at $(screen_mode)"
  destroy_window "$id"
  expect_ended "fullscreen demo"
  [ "$(screen_mode)" = 1024x768 ] || fail "the display was left at $(screen_mode)"
else
  note "no Xorg dummy driver here: fullscreen not tried"
fi
