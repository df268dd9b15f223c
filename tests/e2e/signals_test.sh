#!/usr/bin/env bash
# also under: weston
# A terminating signal ends the demo by that signal (status 128 + n, and a
# line on stderr) wherever it is: in the setup dialog, in the running demo,
# windowed, and fullscreen, where the display's mode comes back first.
source "$(dirname "$0")/lib.sh"

# The demo itself, not the shell that waits for it.
demo_process() {
  pgrep -P "$demo_pid" -x quiradel
}

# Sends the signal and expects the demo to end by it.
expect_ended_by() {
  local signal=$1 where=$2 code want
  kill -"$signal" "$(demo_process)"
  code=$(wait_exit "$demo_pid" 5)
  want=$((128 + $(kill -l "$signal")))
  [ "$code" = "$want" ] || fail "SIG$signal $where: status $code, not $want: $(cat "$demo_log")"
  grep -q "ended by signal $(kill -l "$signal") (SIG$signal)" "$demo_log" ||
    fail "nothing said of SIG$signal $where: $(cat "$demo_log")"
  note "SIG$signal $where: status $code"
}

start_xvfb
for signal in INT TERM HUP USR1; do
  start_demo
  wait_window "$dialog_title" 20 >/dev/null || fail "no setup dialog: $(cat "$demo_log")"
  expect_ended_by "$signal" "in the setup dialog"
done
for signal in INT TERM HUP; do
  start_demo
  enter_demo
  expect_ended_by "$signal" "in the windowed demo"
done

# Fullscreen on a server that really switches modes.
if command -v Xorg >/dev/null && [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]; then
  start_dummy_xorg
  [ "$(screen_mode)" = 1024x768 ] || skip "the dummy server started at $(screen_mode)"
  for signal in HUP TERM; do
    start_demo
    answer_dialog "Return"                # fullscreen, 800 x 600
    wait_window "$demo_title" 20 >/dev/null || fail "no demo window: $(cat "$demo_log")"
    for _ in $(seq 50); do
      [ "$(screen_mode)" = 800x600 ] && break
      sleep 0.1
    done
    [ "$(screen_mode)" = 800x600 ] || fail "the display stayed at $(screen_mode)"
    expect_ended_by "$signal" "in the fullscreen demo"
    [ "$(screen_mode)" = 1024x768 ] || fail "SIG$signal left the display at $(screen_mode)"
  done
else
  note "no Xorg dummy driver here: fullscreen not tried"
fi
