#!/usr/bin/env bash
# Without "quiradel.mp3" the demo stops before its setup dialog with the sound
# library's message: "ERROR!: File not found" on stderr and in an error box
# (answered with Enter), then exit code 1. With no display at all, only the
# stderr line, and exit code 1 as well.
source "$(dirname "$0")/lib.sh"

command -v xdotool >/dev/null || skip "xdotool is not installed"
[ -x "$run_dir/quiradel" ] || skip "no quiradel in $run_dir"

dir=$(demo_dir)
rm -f "$dir/quiradel.mp3"
audio="$work_dir/audio.pcm"

press_enter() {
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool key Return
}

# The one line the demo has to say, and nothing else in its words.
check_said() {
  grep -qx "ERROR!: File not found" "$demo_log" || fail "no \"ERROR!: File not found\" on stderr: $(cat "$demo_log")"
  [ "$(grep -c "ERROR" "$demo_log")" = 1 ] || fail "other messages: $(cat "$demo_log")"
}

export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"

# No display: the box is only written.
unset DISPLAY WAYLAND_DISPLAY
start_demo
wait_exit "$demo_pid" 30 >/dev/null
[ "$exit_code" = 1 ] || fail "exit code $exit_code without a display: $(cat "$demo_log")"
check_said
note "no display: the message on stderr, exit code 1"

# Under X: the error box comes first and alone.
start_xvfb 1024x768x24
start_demo
# Whatever happens, the demo does not outlive the test.
trap 'stop_process "$demo_pid"; cleanup' EXIT
box=""
deadline=$((SECONDS + 30))
while [ -z "$box" ]; do
  kill -0 "$demo_pid" 2>/dev/null || fail "the demo ended without its error box: $(cat "$demo_log")"
  [ $SECONDS -lt $deadline ] || fail "no error box after 30 s: $(cat "$demo_log")"
  box=$(find_window "ERROR!")
  sleep 0.1
done
check_said
[ -z "$(find_window "$dialog_title")" ] || fail "the setup dialog is up beside the error box"
press_enter "$box"
wait_exit "$demo_pid" 20 >/dev/null
[ "$exit_code" = 1 ] || fail "exit code $exit_code after the error box: $(cat "$demo_log")"
note "under X: the error box before any dialog, exit code 1"
echo "PASS: a missing music file is reported before the dialog"
