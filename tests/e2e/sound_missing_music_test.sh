#!/usr/bin/env bash
# Without "quiradel.mp3" the demo stops before its setup dialog with the sound
# library's message: "ERROR!: File not found" on stderr and in an error box
# (answered with Enter), then exit code 0. With no display at all, only the
# stderr line, and exit code 0 as well.
source "$(dirname "$0")/lib.sh"

command -v xdotool >/dev/null || skip "xdotool is not installed"
[ -x "$run_dir/quiradel" ] || skip "no quiradel in $run_dir"

dir=$(demo_dir)
rm -f "$dir/quiradel.mp3"
errors="$work_dir/stderr"
audio="$work_dir/audio.pcm"

# The id of a top-level window by its exact title (SDL's message boxes have
# no class, which xdotool's search passes over, so ask the tree).
find_window() {
  xwininfo -root -tree 2>/dev/null |
    awk -v title="\"$1\":" 'index($0, title) { print $1; exit }' || true
}

press_enter() {
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool key Return
}

# The one line the demo has to say, and nothing else in its words.
check_said() {
  grep -qx "ERROR!: File not found" "$errors" || fail "no \"ERROR!: File not found\" on stderr: $(cat "$errors")"
  [ "$(grep -c "ERROR" "$errors")" = 1 ] || fail "other messages: $(cat "$errors")"
}

# No display: the box is only written.
(cd "$dir" && unset DISPLAY WAYLAND_DISPLAY && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" \
  exec ./quiradel) 2>"$errors" &
pid=$!
code=$(wait_exit "$pid" 30)
[ "$code" = 0 ] || fail "exit code $code without a display: $(cat "$errors")"
check_said
note "no display: the message on stderr, exit code 0"

# Under X: the error box comes first and alone.
start_xvfb 1024x768x24
(cd "$dir" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" exec ./quiradel) 2>"$errors" &
pid=$!
trap 'kill -9 "$pid" 2>/dev/null || true; cleanup' EXIT
box=""
deadline=$((SECONDS + 30))
while [ -z "$box" ]; do
  kill -0 "$pid" 2>/dev/null || fail "the demo ended without its error box: $(cat "$errors")"
  [ $SECONDS -lt $deadline ] || fail "no error box after 30 s: $(cat "$errors")"
  box=$(find_window "ERROR!")
  sleep 0.1
done
check_said
[ -z "$(find_window "$dialog_title")" ] || fail "the setup dialog is up beside the error box"
press_enter "$box"
code=$(wait_exit "$pid" 20)
[ "$code" = 0 ] || fail "exit code $code after the error box: $(cat "$errors")"
note "under X: the error box before any dialog, exit code 0"
echo "PASS: a missing music file is reported before the dialog"
