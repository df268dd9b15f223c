#!/usr/bin/env bash
# label: long
# A storm on the demo window while the opening plays: resizes (down to 1 x 1),
# minimise and restore (the window unmapped and mapped again, which SDL hands
# on as minimised and restored when there is no window manager), focus going to
# another window and back, keys other than Escape (Alt+Enter among them). The
# demo keeps playing through it, its window never has a size of 0, and Escape
# still ends it with exit code 0. Windowed under Xvfb; then fullscreen on the
# dummy Xorg server, which really switches modes, where the desktop's mode
# must come back after Escape.
source "$(dirname "$0")/lib.sh"

command -v xdotool >/dev/null || skip "xdotool is not installed"
command -v xmessage >/dev/null || skip "xmessage (x11-utils) is not installed"
command -v ffmpeg >/dev/null || skip "ffmpeg is not installed"
[ -x "$run_dir/quiradel" ] || skip "no quiradel in $run_dir"

stop_demo() {
  [ -n "${demo_pid:-}" ] || return 0
  pkill -9 -P "$demo_pid" 2>/dev/null || true
  kill -9 "$demo_pid" 2>/dev/null || true
}
other_pid=""
stop_other() { [ -z "$other_pid" ] || kill "$other_pid" 2>/dev/null || true; }
trap 'stop_demo; stop_other; cleanup' EXIT

alive() {
  kill -0 "$demo_pid" 2>/dev/null ||
    fail "the demo ended during the storm ($1), exit code $(cat "$work_dir/status.$demo_pid" 2>/dev/null): $(cat "$demo_log")"
}

sizes_seen="$work_dir/sizes"
# The window's size now; a size of 0 in either side fails.
check_size() {
  local id=$1 size
  size=$(window_size "$id")
  echo "$size" >>"$sizes_seen"
  case $size in
    0x*|*x0|x) fail "the window's size is $size" ;;
  esac
}

# Mean brightness of each cell of a 4 x 3 grid over the window, 0 to 255.
window_cells() {
  local id=$1 shot=$2 place
  place=$(xwininfo -id "$id" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w ":" h ":" x ":" y }')
  screenshot "$shot"
  ffmpeg -loglevel error -i "$shot" -vf "crop=$place,scale=4:3:flags=area,format=gray" \
    -f rawvideo - | od -An -tu1 -v | tr -s ' \n' ' '
}

# Keys as a viewer types them, to whichever window has the focus.
keys_to() {
  local id=$1
  shift
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key "$@"
}

storm() {
  local id=$1 round
  xmessage -geometry 200x80+10+10 "another window" &
  other_pid=$!
  local other
  other=$(wait_window xmessage 10) || fail "xmessage did not open a window"
  for round in 1 2 3; do
    for size in 640x480 1x1 320x200 1024x768 17x900 800x600; do
      xdotool windowsize "$id" "${size%x*}" "${size#*x}"
      sleep 0.1
      alive "resize to $size"
      check_size "$id"
    done
    xdotool windowminimize "$id" 2>/dev/null || true   # asks a window manager, if any
    xdotool windowunmap --sync "$id"
    sleep 0.5
    alive "minimised"
    xdotool windowmap --sync "$id"
    sleep 0.3
    alive "restored"
    check_size "$id"
    keys_to "$other" a
    sleep 0.2
    keys_to "$id" a space Return Tab F1 F10 Up Left shift+a ctrl+a alt+Return alt+a super
    sleep 0.2
    alive "keys"
    keys_to "$other" b
    xdotool windowunmap --sync "$id"
    xdotool windowmap --sync "$id"
    keys_to "$id" alt+Return
    sleep 0.3
    alive "focus round $round"
    check_size "$id"
  done
  stop_other
  other_pid=""
  xdotool windowsize "$id" 800 600
  keys_to "$id" 1
  sleep 0.5
}

# SDL logs every event it hands the demo: the storm must have reached it as
# the events the window procedure turns into WM_SIZE, WM_ACTIVATE and WM_KEYDOWN.
export SDL_EVENT_LOGGING=1
check_events() {
  local event
  for event in SDL_WINDOWEVENT_MINIMIZED SDL_WINDOWEVENT_RESTORED SDL_WINDOWEVENT_SIZE_CHANGED \
               SDL_WINDOWEVENT_FOCUS_LOST SDL_WINDOWEVENT_FOCUS_GAINED SDL_KEYDOWN; do
    grep -q "$event" "$demo_log" || fail "the demo never had $event"
  done
}

# Escape, typed into the demo window, ends it with exit code 0.
end_with_escape() {
  keys_to "$1" Escape
  wait_exit "$demo_pid" 30 >/dev/null
  [ "$exit_code" = 0 ] || fail "exit code $exit_code after Escape: $(grep -v 'SDL EVENT' "$demo_log")"
}

# After the storm the opening still plays over the whole window: the picture
# changes from one moment to the next and no cell of it stays black.
check_playing() {
  local id=$1 first second
  first=$(window_cells "$id" "$work_dir/after_storm_1.png")
  sleep 1
  second=$(window_cells "$id" "$work_dir/after_storm_2.png")
  [ "$first" != "$second" ] || fail "the picture stands still after the storm: $first"
  local cell
  for cell in $second; do
    [ "$cell" -gt 2 ] || fail "part of the window stays black after the storm: $second"
  done
  note "after the storm the picture moves: cells $first -> $second"
}

# Windowed under Xvfb.
start_xvfb 1024x768x24
start_demo
dialog=$(wait_window "$dialog_title" 30) || fail "no setup dialog: $(cat "$demo_log")"
keys_to "$dialog" alt+f Return         # windowed, 800 x 600
id=$(wait_window "$demo_title" 30) || fail "no demo window: $(cat "$demo_log")"
sleep 8                                # into the opening, where the sea has come up
storm "$id"
check_events
check_playing "$id"
end_with_escape "$id"
! grep -q "ERROR" "$demo_log" || fail "a message during the storm: $(cat "$demo_log")"
note "windowed: sizes seen $(sort -u "$sizes_seen" | tr '\n' ' ')"

# Fullscreen on a server that switches modes.
rm -f "$sizes_seen"
start_dummy_xorg
[ "$(screen_mode)" = 1024x768 ] || skip "the dummy server started at $(screen_mode)"
rm -rf "$work_dir/run"
start_demo
dialog=$(wait_window "$dialog_title" 30) || fail "no setup dialog: $(cat "$demo_log")"
keys_to "$dialog" Return               # fullscreen, 800 x 600
id=$(wait_window "$demo_title" 30) || fail "no demo window: $(cat "$demo_log")"
sleep 8
storm "$id"
check_events
alive "after the fullscreen storm"
end_with_escape "$id"
[ "$(screen_mode)" = 1024x768 ] || fail "the display did not come back: $(screen_mode)"
! grep -q "ERROR" "$demo_log" || fail "a message during the storm: $(cat "$demo_log")"
note "fullscreen: sizes seen $(sort -u "$sizes_seen" | tr '\n' ' '); the display back at 1024x768"
