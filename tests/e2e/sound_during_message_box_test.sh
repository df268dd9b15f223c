#!/usr/bin/env bash
# label: long
# The music goes on by itself while the main thread waits in a message box.
# With one of part 6's pictures taken away, the demo stops 84 s in with
# "can't load some texture"; while that box is open the sound device is still
# given the music, sample for sample (pcm_match against libmpg123's
# decoding), and Enter on the box ends the demo with exit code 1.
source "$(dirname "$0")/lib.sh"

command -v xdotool >/dev/null || skip "xdotool is not installed"
[ -x "$run_dir/quiradel" ] || skip "no quiradel in $run_dir"
pcm_match="${QUIRADEL_BUILD_DIR:?}/tests/music/pcm_match"
[ -x "$pcm_match" ] || skip "pcm_match is not built"
for asset in quiradel.mp3 foret11.bmp mappyra.png; do
  [ -e "$run_dir/$asset" ] || skip "the generated assets are missing ($asset)"
done

box_open_for=4          # seconds the box is left open
bytes_per_second=176400 # 16-bit stereo at 44100 Hz
audio="$work_dir/audio.pcm"
dir=$(demo_dir)
rm -f "$dir/foret11.bmp"

audio_bytes() { stat -c %s "$audio" 2>/dev/null || echo 0; }

start_xvfb 1024x768x24
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"
start_demo
alive() { kill -0 "$demo_pid" 2>/dev/null || fail "the demo ended early: $(cat "$demo_log")"; }

enter_demo 30
note "demo window up; waiting for part 6"

# Parts 1 and 3 last 84 s; the box comes when part 6 loads its pictures.
box=""
deadline=$((SECONDS + 120))
while [ -z "$box" ]; do
  alive
  [ $SECONDS -lt $deadline ] || fail "no error box after 120 s: $(cat "$demo_log")"
  box=$(find_window "ERROR!")
  sleep 0.2
done
grep -qx "ERROR!: can't load some texture" "$demo_log" || fail "not the expected message: $(cat "$demo_log")"
at_box=$(audio_bytes)
sleep "$box_open_for"
alive
after_box=$(audio_bytes)
note "$(( (after_box - at_box) / 1000 )) kB of audio written while the box was open"
[ $((after_box - at_box)) -ge $bytes_per_second ] ||
  fail "less than a second of audio written in $box_open_for s with the box open"
press_key "$box" Return
wait_exit "$demo_pid" 20 >/dev/null
[ "$exit_code" = 1 ] || fail "exit code $exit_code after the box: $(cat "$demo_log")"

# Everything written up to the box's end is the music, sample for sample: as
# many seconds as the device had taken then (a loaded machine paces the disk
# driver below real time, so not the 88 s the demo had played), less the
# silence before the music starts.
music_seconds=$((after_box / bytes_per_second - 2))
"$pcm_match" "$dir/quiradel.mp3" "$audio" "$music_seconds" || fail "the device was not given the music"
echo "PASS: the music plays on while a message box is open"
