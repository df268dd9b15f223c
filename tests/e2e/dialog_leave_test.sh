#!/usr/bin/env bash
# The setup dialog under Xvfb: it appears with its title where the procedure
# puts it (the display's centre less 65 x 63), and leaving it with Escape,
# "Huh?" or the window manager's close ends the demo with exit code 0 before
# any demo window exists. Keeps a screenshot of the dialog as
# $QUIRADEL_BUILD_DIR/e2e/setup_dialog.png.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog_lib.sh"

start_xvfb 1024x768x24

# Leaves the dialog one way and checks the demo never opened its window.
leave_with() {
  local how=$1 id code seen="$work_dir/demo_window_seen"
  rm -f "$seen"
  start_demo
  id=$(wait_dialog) || fail "no setup dialog: $(cat "$demo_log")"
  ( while kill -0 "$demo_pid" 2>/dev/null; do
      xdotool search --name "^${demo_title}\$" >/dev/null 2>&1 && touch "$seen"
      sleep 0.05
    done ) &
  local watcher=$!
  case $how in
    Escape) type_keys "$id" Escape ;;
    Huh) click_control "$id" huh ;;
    close) "${QUIRADEL_CLOSE_WINDOW:?}" "$id" ;;
  esac
  code=$(wait_exit "$demo_pid" 20)
  wait "$watcher" || true
  [ "$code" = 0 ] || fail "exit code $code after $how: $(cat "$demo_log")"
  [ ! -e "$seen" ] || fail "a demo window appeared after $how"
  ! grep -q "ERROR" "$demo_log" || fail "an error after $how: $(cat "$demo_log")"
  note "$how: exit code 0, no demo window"
}

# First look: title, place and size, and the screenshot.
start_demo
id=$(wait_dialog) || fail "no setup dialog: $(cat "$demo_log")"
[ "$(xdotool getwindowname "$id")" = "$dialog_title" ] || fail "title is \"$(xdotool getwindowname "$id")\""
place=$(window_place "$id")
[ "$place" = "447 321 195x198" ] || fail "dialog at \"$place\", not \"447 321 195x198\""
xdotool mousemove 0 0
sleep 0.3
shots=${QUIRADEL_BUILD_DIR:-$work_dir}/e2e
mkdir -p "$shots"
ffmpeg -loglevel error -y -f x11grab -draw_mouse 0 -video_size 195x198 -i "$DISPLAY+447,321" \
  -frames:v 1 "$shots/setup_dialog.png"
type_keys "$id" Escape
[ "$(wait_exit "$demo_pid" 20)" = 0 ] || fail "Escape did not end the demo with 0"
note "dialog \"$dialog_title\" at $place"

for how in Escape Huh close; do
  leave_with "$how"
done
