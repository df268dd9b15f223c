#!/usr/bin/env bash
# label: long
# also under: openbox
# The whole demo, start to end, under Xvfb with SDL's disk audio: the dialog
# answered with Enter, the four parts one after the other (a screenshot in the
# middle of each), the music written all the way through, the closing message
# "not final ;)" answered with Enter, and exit code 0. The closing box is
# transient and modal for the demo window (and under a window manager is
# offered no maximising or resizing).
# Screenshots are kept in $QUIRADEL_BUILD_DIR/e2e/whole_demo/ (whole_demo.openbox/ under openbox).
source "$(dirname "$0")/lib.sh"

command -v xdotool >/dev/null || skip "xdotool is not installed"
command -v ffmpeg >/dev/null || skip "ffmpeg is not installed"
[ -x "$run_dir/quiradel" ] || skip "no quiradel in $run_dir"
for asset in quiradel.mp3 data/maparbre1.png data/greet1.png; do
  [ -e "$run_dir/$asset" ] || skip "the generated assets are missing ($asset)"
done

shots=$(kept_folder whole_demo)
rm -f "$shots"/*.png

# Seconds into the music of a moment in the middle of each part (the parts
# last 60, 24, 20 and 20 s, and each part's loading adds a little).
part_moments=(30 72 94 114)
part_names=(part1 part3 part6 part7)
closing_by=150      # the closing message must have come by then

start_xvfb 1024x768x24
audio="$work_dir/audio.raw"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"
start_demo
errors=$demo_log
alive() {
  kill -0 "$demo_pid" 2>/dev/null && return 0
  local code
  code=$(cat "$work_dir/status.$demo_pid" 2>/dev/null || echo unknown)
  fail "the demo ended early, exit code $code, after $((SECONDS - ${started:-$SECONDS})) s: $(cat "$errors")"
}
audio_bytes() { stat -c %s "$audio" 2>/dev/null || echo 0; }

# The dialog first, and the windowed-mode question: Enter on each.
enter_demo 30
started=$SECONDS
started_ms=$(date +%s%3N)
note "demo window $demo_window"

# Through the parts: a screenshot in the middle of each, and the audio file
# growing between every two looks at it.
last_bytes=$(audio_bytes)
for i in "${!part_moments[@]}"; do
  while [ $((SECONDS - started)) -lt "${part_moments[$i]}" ]; do
    alive
    sleep 2
    bytes=$(audio_bytes)
    [ "$bytes" -gt "$last_bytes" ] || fail "no audio written after $((SECONDS - started)) s ($bytes bytes)"
    last_bytes=$bytes
  done
  grep -q "ERROR" "$errors" && fail "an error before the end: $(cat "$errors")"
  shot="$shots/${part_names[$i]}.png"
  screenshot "$shot"
  # Something is drawn: more than a hundredth of the screen is not black.
  lit=$(ffmpeg -loglevel error -i "$shot" -f rawvideo -pix_fmt gray - |
    od -An -v -tu1 -w16 | awk '{ for (i = 1; i <= NF; i++) if ($i > 24) n++ } END { print n + 0 }')
  total=$((1024 * 768))
  note "${part_names[$i]} at $((SECONDS - started)) s: $lit of $total pixels lit, $last_bytes bytes of audio"
  [ "$lit" -gt $((total / 100)) ] || fail "${part_names[$i]}: the screen is nearly black"
done

# Every part looks different from the others.
for i in "${!part_names[@]}"; do
  for j in "${!part_names[@]}"; do
    [ "$i" -lt "$j" ] || continue
    ! cmp -s "$shots/${part_names[$i]}.png" "$shots/${part_names[$j]}.png" ||
      fail "${part_names[$i]} and ${part_names[$j]} look the same"
  done
done

# The closing message: on stderr as "caption: text", and as a box to answer.
while ! grep -q "^ERROR!: not final ;)\$" "$errors"; do
  alive
  [ $((SECONDS - started)) -lt $closing_by ] || fail "no closing message after $closing_by s: $(cat "$errors")"
  sleep 0.5
  bytes=$(audio_bytes)
  [ "$bytes" -gt "$last_bytes" ] || fail "no audio written after $((SECONDS - started)) s"
  last_bytes=$bytes
done
ended_ms=$(date +%s%3N)
played_ms=$((ended_ms - started_ms))
note "closing message after $played_ms ms"
grep -v "^ERROR!: not final ;)\$" "$errors" | grep -q "ERROR" && fail "other errors: $(cat "$errors")"
# The parts last 124 s; the window may have been seen up to a second after it
# opened, while a question was being answered.
[ "$played_ms" -ge 122500 ] || fail "the demo ended after $played_ms ms, before its 124 s"

box=""
deadline=$((SECONDS + 20))
while [ -z "$box" ]; do
  [ $SECONDS -lt $deadline ] || fail "the closing message box did not appear"
  box=$(find_window "ERROR!")
  sleep 0.2
done
wait_viewable "$box" 20 || fail "the closing message box was never shown"
props=$(xprop -id "$box")
expect_modal_for "the closing box" "$props" "$demo_window"
[ "${QUIRADEL_E2E_WM:-}" != openbox ] || expect_managed_fixed "the closing box" "$props"
screenshot "$shots/closing.png"
# Enter on the box once it is on screen.
press_until_ended "ERROR!" Return
[ "$exit_code" = 0 ] || fail "exit code $exit_code, not 0: $(cat "$errors")"

# The music ran the whole time: the device's PCM covers the demo's length at
# the rate it was written while the parts played.
bytes=$(audio_bytes)
note "exit code 0; $bytes bytes of audio"
[ "$bytes" -gt 0 ] || fail "no audio written"
echo "PASS: the whole demo, from the dialog to the closing message"
