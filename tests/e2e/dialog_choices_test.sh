#!/usr/bin/env bash
# also under: openbox
# The setup dialog's choices under Xvfb, each reaching the demo window:
# - Alt+F and Enter: a windowed 800 x 600 demo (also after a click on the
#   disabled "32 bpp", which does nothing);
# - "1024x768", the box and Enter: a windowed 1024 x 768 demo;
# - Tab to the box, Space, Enter: a windowed 800 x 600 demo;
# - once a radio button has the focus, the arrow keys move the resolution;
# - "640x480" and "Let's GO!" ask for fullscreen, which Xvfb's single mode
#   refuses, so the demo asks, and Yes gives a 640 x 480 window.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog_lib.sh"

start_xvfb 1280x1024x24
desktop=$(screen_mode)

# One viewer: what to do in the dialog, then the size the demo window must have.
# Actions are "click:<control>" or xdotool key names. Returns 1, with what went
# wrong in $why, when the choice reached neither the question it expects nor a
# demo window; a wrong window or display mode fails at once.
try_choice() {
  local expected=$1
  shift
  start_demo
  local id
  id=$(wait_dialog) || fail "no setup dialog: $(cat "$demo_log")"
  local action
  for action in "$@"; do
    case $action in
      click:*) click_control "$id" "${action#click:}" ;;
      *) type_keys "$id" "$action" ;;
    esac
  done
  if [ "${question:-}" = yes ] && ! send_keys "Qosa GL" Return; then   # Yes
    why="no question: $(cat "$demo_log")"
    return 1
  fi
  local demo
  if ! demo=$(wait_window "$demo_title" 20); then
    why="no demo window after $*: $(cat "$demo_log")"
    return 1
  fi
  local size
  size=$(window_size "$demo")
  [ "$size" = "$expected" ] || fail "after $*: window is $size, not $expected"
  [ "$(screen_mode)" = "$desktop" ] || fail "after $*: the display mode changed to $(screen_mode)"
  escape_demo "$demo"
  note "$*: a windowed $size demo"
}

# Under a loaded Xvfb an input event sent to the fresh dialog is now and then
# lost (in one full run of the suite in two or three: once the OK click, with
# the dialog left up; once the click on the fullscreen box, so that a question
# came instead of the window). The dialog's window does not move or change
# when it is first shown, and the loss was not seen in runs of this test
# alone, so the cause is not known: a choice that reached no window is made
# once more from a fresh start. A dialog that takes no input, or the wrong
# input, fails the second time too.
choose() {
  why=""
  try_choice "$@" && return 0
  note "again, after: $why"
  stop_demo
  local deadline=$((SECONDS + 10))
  while { [ -n "$(find_window "$dialog_title")" ] || [ -n "$(find_window "Qosa GL")" ]; } &&
        [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  try_choice "$@" || fail "$why"
}

choose 800x600 alt+f Return
choose 800x600 click:32bpp alt+f Return
choose 1024x768 click:1024x768 click:box Return
choose 800x600 Tab Tab Tab space Return
choose 1024x768 click:box click:640x480 Down Down Return
question=yes choose 640x480 click:640x480 click:ok
