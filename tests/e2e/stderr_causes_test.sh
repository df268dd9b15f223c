#!/usr/bin/env bash
# What stderr tells a Linux user, as its last line, under the boxes' own words:
# - with no display, "no display" comes first, before any sound driver's noise,
#   and the status is 1;
# - a sound driver that fails is named, with SDL_AUDIODRIVER=dummy as the way
#   to play without sound; status 1 after the box;
# - a missing music file is named with the folder it was looked for in and how
#   to start the demo.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog_lib.sh"

# No display, and whatever sound the machine has (none, on a test machine).
( unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER SDL_AUDIODRIVER
  cd "$(demo_dir)" && exec ./quiradel ) >/dev/null 2>"$work_dir/no_display.log" && code=0 || code=$?
[ "$code" = 1 ] || fail "no display: status $code: $(cat "$work_dir/no_display.log")"
first=$(head -1 "$work_dir/no_display.log")
[[ $first == "quiradel: no display"* ]] || fail "no display: the first line is \"$first\""
note "no display: \"$first\" first, status 1"

start_xvfb 1024x768x24

# Runs the demo in a folder with one box expected; Enter on it. Sets box_log.
box_run() {
  local dir=$1 driver=$2
  box_log="$work_dir/box.$RANDOM.log"
  run_in() { cd "$1" && SDL_AUDIODRIVER=$2 ./quiradel; }
  run_bg run_in "$dir" "$driver" >/dev/null 2>"$box_log"
  demo_pid=$bg_pid
  wait_window "ERROR!" 20 >/dev/null || fail "no error box: $(cat "$box_log")"
  xdotool key Return
  code=$(wait_exit "$demo_pid" 20)
  [ "$code" = 1 ] || fail "status $code after the box: $(cat "$box_log")"
}

box_run "$(demo_dir)" nosuch
grep -qx "ERROR!: Error initializing output device." "$box_log" || fail "not the sound box: $(cat "$box_log")"
last=$(tail -1 "$box_log")
[[ $last == *'"nosuch"'*SDL_AUDIODRIVER=dummy* ]] || fail "the last line does not help: \"$last\""
note "no sound: \"$last\""

dir="$work_dir/elsewhere"
mkdir -p "$dir"
ln -s "$run_dir/quiradel" "$dir/quiradel"
box_run "$dir" dummy
grep -qx "ERROR!: File not found" "$box_log" || fail "not \"File not found\": $(cat "$box_log")"
last=$(tail -1 "$box_log")
[[ $last == *'"quiradel.mp3"'*"$dir"*"run folder"*launcher* ]] || fail "the last line does not help: \"$last\""
note "no music: \"$last\""
