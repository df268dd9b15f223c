#!/usr/bin/env bash
# The real demo under Xvfb with its sound through a real sound server:
# PulseAudio of the test's own with a null sink, and SDL's pulse driver.
# What the sink played (its monitor, recorded with parec from before the
# demo starts) is the music file's own frames from their first on, in order,
# for the seconds of part 1 played, and silence once the demo has ended; a
# busy machine may leave silent gaps between them, where the stream ran dry,
# and skips forward, where the server dropped what came after its moment had
# been played; pcm_match counts both, and fails on a frame that is neither the
# music's, further along, nor silence. The server
# has no configuration but the test's and keeps its runtime and state in the
# test's folder, so that it runs as root and with no session bus as well.
source "$(dirname "$0")/lib.sh"

command -v xdotool >/dev/null || skip "xdotool is not installed"
command -v pulseaudio >/dev/null || skip "pulseaudio is not installed"
command -v parec >/dev/null || skip "parec (pulseaudio-utils) is not installed"
[ -x "$run_dir/quiradel" ] || skip "no quiradel in $run_dir"
[ -e "$run_dir/quiradel.mp3" ] || skip "no generated music in $run_dir"
pcm_match="${QUIRADEL_BUILD_DIR:?}/tests/music/pcm_match"
[ -x "$pcm_match" ] || skip "pcm_match is not built"

played_for=6        # seconds of part 1 before Escape
at_least=3          # seconds of music that must have come through
audio="$work_dir/monitor.pcm"

pulse="$work_dir/pulse"
mkdir -p "$pulse/runtime"
chmod 700 "$pulse/runtime"
cat >"$pulse/server.pa" <<CONFIG
load-module module-native-protocol-unix auth-anonymous=1 socket=$pulse/native
load-module module-null-sink sink_name=quiradel_null rate=44100 channels=2
set-default-sink quiradel_null
CONFIG
HOME="$pulse" XDG_RUNTIME_DIR="$pulse/runtime" PULSE_RUNTIME_PATH="$pulse/runtime" \
  PULSE_STATE_PATH="$pulse/state" \
  pulseaudio -n -F "$pulse/server.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  >"$pulse/server.log" 2>&1 &
server_pids+=($!)
for _ in $(seq 200); do
  [ -S "$pulse/native" ] && break
  kill -0 "${server_pids[-1]}" 2>/dev/null || fail "PulseAudio did not start: $(cat "$pulse/server.log")"
  sleep 0.1
done
[ -S "$pulse/native" ] || fail "PulseAudio did not open its socket: $(cat "$pulse/server.log")"
export PULSE_SERVER="unix:$pulse/native"
# The clients (the recorder and the demo) keep their runtime files beside the
# server's; with no runtime folder of the user's, libpulse makes one in TMPDIR
# and leaves it there.
export XDG_RUNTIME_DIR="$pulse/runtime" PULSE_RUNTIME_PATH="$pulse/runtime"

parec -d quiradel_null.monitor --raw --format=s16le --rate=44100 --channels=2 >"$audio" 2>"$work_dir/parec.log" &
recorder=$!
server_pids+=("$recorder")

start_xvfb 1024x768x24
export SDL_AUDIODRIVER=pulseaudio
start_demo
enter_demo 30
note "demo window up; $played_for s of part 1 through PulseAudio"
sleep "$played_for"
if grep -q "error init part 1" "$demo_log"; then
  skip "part 1's pictures are not in the run directory"
fi
kill -0 "$demo_pid" 2>/dev/null || fail "the demo ended early: $(cat "$demo_log")"
grep -q "ERROR" "$demo_log" && fail "an error: $(cat "$demo_log")"
escape_demo
# What the sink plays after the demo's end is silence; a little of it, then
# the recording ends.
sleep 0.5
kill -INT "$recorder" 2>/dev/null || true
wait "$recorder" 2>/dev/null || true

[ -s "$audio" ] || fail "nothing recorded from the sink's monitor: $(cat "$work_dir/parec.log")"
"$pcm_match" "$run_dir/quiradel.mp3" "$audio" "$at_least" --recorded ||
  fail "the sound server did not play the music"
echo "PASS: the music came through PulseAudio frame for frame"
