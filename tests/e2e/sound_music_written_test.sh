#!/usr/bin/env bash
# The real demo under Xvfb with SDL's disk audio driver: once part 1 is up,
# what the sound device is given is the music file's own samples, every one
# of them, from its first on (checked by pcm_match against libmpg123's
# decoding). Until the generated music is in the run directory, a tone made
# here stands in for it.
source "$(dirname "$0")/lib.sh"

command -v xdotool >/dev/null || skip "xdotool is not installed"
[ -x "$run_dir/quiradel" ] || skip "no quiradel in $run_dir"
pcm_match="${QUIRADEL_BUILD_DIR:?}/tests/music/pcm_match"
[ -x "$pcm_match" ] || skip "pcm_match is not built"

dir=$(demo_dir)
music="$dir/quiradel.mp3"
if [ ! -e "$music" ]; then
  command -v sox >/dev/null && command -v lame >/dev/null || skip "no music, and no sox and lame to make one"
  sox -n -r 44100 -c 2 -b 16 "$work_dir/tone.wav" synth 20 sine 220-660 vol 0.4 2>/dev/null
  lame --quiet -b 128 "$work_dir/tone.wav" "$music"
  note "no generated music yet: a 20 s tone stands in"
fi

played_for=6        # seconds of part 1 before Escape
at_least=3          # seconds of music that must have been written
audio="$work_dir/audio.pcm"

start_xvfb 1024x768x24
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"
start_demo
alive() { kill -0 "$demo_pid" 2>/dev/null || fail "the demo ended early: $(cat "$demo_log")"; }

# The dialog (and, on Xvfb's one mode, perhaps the windowed-mode question): Enter.
enter_demo 30
note "demo window up; $played_for s of part 1"
sleep "$played_for"
if grep -q "error init part 1" "$demo_log"; then
  skip "part 1's pictures are not in the run directory"
fi
alive
grep -q "ERROR" "$demo_log" && fail "an error: $(cat "$demo_log")"
press_key "$demo_window" Escape
wait_exit "$demo_pid" 20 >/dev/null
[ "$exit_code" = 0 ] || fail "exit code $exit_code after Escape: $(cat "$demo_log")"

[ -s "$audio" ] || fail "no audio written"
"$pcm_match" "$music" "$audio" "$at_least" || fail "the device was not given the music"
echo "PASS: the demo plays its music file sample for sample"
