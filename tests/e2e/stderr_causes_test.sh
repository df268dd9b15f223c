#!/usr/bin/env bash
# What stderr tells a Linux user, as its last line, under the boxes' own words:
# - with no display, "no display" comes first, before any sound driver's noise,
#   and the status is 1;
# - a sound driver that fails is named, with SDL_AUDIODRIVER=dummy as the way
#   to play without sound; status 1 after the box;
# - a display that is named but cannot be opened is named;
# - a missing music file is named with the folder it was looked for in and how
#   to start the demo; one that is there but cannot be read (a directory, a
#   FIFO, a dangling link, no read permission) is named with what is wrong.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog_lib.sh"

# No display, and whatever sound the machine has (none, on a test machine).
( unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER SDL_AUDIODRIVER
  cd "$(demo_dir)" && exec ./quiradel ) >/dev/null 2>"$work_dir/no_display.log" && code=0 || code=$?
[ "$code" = 1 ] || fail "no display: status $code: $(cat "$work_dir/no_display.log")"
first=$(head -1 "$work_dir/no_display.log")
[[ $first == "quiradel: no display"* ]] || fail "no display: the first line is \"$first\""
note "no display: \"$first\" first, status 1"

# A display named but not there.
unused=987
while [ -e "/tmp/.X11-unix/X$unused" ]; do unused=$((unused + 1)); done
( export DISPLAY=":$unused"; unset WAYLAND_DISPLAY SDL_VIDEODRIVER
  cd "$(demo_dir)" && SDL_AUDIODRIVER=dummy exec ./quiradel ) >/dev/null 2>"$work_dir/unopened.log" && code=0 || code=$?
[ "$code" = 1 ] || fail "DISPLAY=:$unused: status $code: $(cat "$work_dir/unopened.log")"
said="quiradel: no display: the X display \":$unused\" (DISPLAY) could not be opened"
grep -qxF "$said" "$work_dir/unopened.log" ||
  fail "DISPLAY=:$unused: not said: $(cat "$work_dir/unopened.log")"
note "DISPLAY=:$unused: \"$said\""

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

# The music there, but not a file the demo can read.
music_case() {
  local what=$1 why=$2 dir="$work_dir/music_$1"
  mkdir -p "$dir"
  ln -s "$run_dir/quiradel" "$dir/quiradel"
  case $what in
    directory) mkdir "$dir/quiradel.mp3" ;;
    fifo) mkfifo "$dir/quiradel.mp3" ;;
    dangling) ln -s "$dir/nowhere.mp3" "$dir/quiradel.mp3" ;;
    unreadable) cp "$run_dir/quiradel.mp3" "$dir/quiradel.mp3"; chmod 000 "$dir/quiradel.mp3" ;;
  esac
  box_run "$dir" dummy
  grep -qx "ERROR!: File not found" "$box_log" || fail "$what: not \"File not found\": $(cat "$box_log")"
  last=$(tail -1 "$box_log")
  [ "$last" = "quiradel: cannot read \"quiradel.mp3\" in $dir: $why" ] ||
    fail "$what: the last line is \"$last\""
  note "music $what: \"$last\""
}
music_case directory "not a regular file"
music_case fifo "not a regular file"
music_case dangling "a symbolic link to no file"
# Root reads a file whatever its mode.
[ "$(id -u)" = 0 ] || music_case unreadable "Permission denied"
