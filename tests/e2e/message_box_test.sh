#!/usr/bin/env bash
# also under: openbox
# The message boxes under Xvfb with no window manager, as a viewer meets them.
# Fullscreen at 800 x 600 is refused (Xvfb has one mode), so the demo asks
# "Qosa GL"; the question is answered in every way: Enter and Space typed with
# no window named (the box took the focus itself), a click on Yes and on No,
# Escape, the window's close. Yes gives an 800 x 600 window; every other answer
# gives "Program Will Now Close." and exit status 0. Each box sits in the middle
# of the screen. Without the music the error box "File not found" comes
# instead, and ends the demo with status 1 after Enter, and killed by SIGTERM
# or SIGINT while it is up. Screenshots of each kind of box are kept in
# $QUIRADEL_BUILD_DIR/e2e/message_boxes/ (message_boxes.openbox/ under openbox).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog_lib.sh"

shots=$(kept_folder message_boxes)
start_xvfb 1024x768x24

# Top left corner and size of a window, as "X Y W H".
geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print x, y, w, h }'
}

# Waits until the window has the keyboard focus, up to the given seconds.
wait_focus() {
  local id=$1 deadline=$((SECONDS + $2))
  until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$((id))" ]; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}

# Waits for a box with the given caption; checks it is centred and keeps a
# picture of it; prints its id.
wait_box() {
  local caption=$1 shot=$2 id x y w h attempt
  # A window is named when it is made, before it is mapped; on a loaded
  # machine the one first seen may also be gone by the time it is measured.
  for attempt in 1 2 3; do
    id=$(wait_window "$caption" 20) || fail "no \"$caption\" box: $(cat "$demo_log")"
    wait_viewable "$id" 5 && read -r x y w h < <(geometry "$id" 2>/dev/null) && [ -n "${h:-}" ] && break
    sleep 0.2
  done
  [ -n "${h:-}" ] || fail "the \"$caption\" box could not be measured"
  # Under a window manager, the box with its frame is centred.
  local left=0 right=0 top=0 bottom=0
  read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null |
    awk -F' = ' '/CARDINAL/ { gsub(",", "", $2); print $2 }') || true
  x=$((x - left)) y=$((y - top)) w=$((w + left + right)) h=$((h + top + bottom))
  [ $((x + w / 2 - 512)) -ge -1 ] && [ $((x + w / 2 - 512)) -le 1 ] &&
    [ $((y + h / 2 - 384)) -ge -1 ] && [ $((y + h / 2 - 384)) -le 1 ] ||
    fail "\"$caption\" at $x,$y ${w}x$h is not centred"
  xdotool mousemove 0 0
  sleep 0.3
  ffmpeg -loglevel error -y -f x11grab -draw_mouse 0 -video_size "${w}x$h" -i "$DISPLAY+$x,$y" \
    -frames:v 1 "$shots/$shot.png"
  echo "$id"
}

# Clicks button n (1 = the left one) of a box with the given number of
# buttons: classic 75 x 23 buttons 6 pixels apart in a centred row, its middle
# 23 pixels above the box's bottom edge (the 6 x 13 font).
click_button() {
  local id=$1 count=$2 n=$3 caption=$4 x y w h attempt
  # The box first seen may have been replaced by one of the same caption.
  for attempt in 1 2 3; do
    h=""
    read -r x y w h < <(geometry "$id" 2>/dev/null) || true
    if [ -n "$h" ]; then
      local row=$((count * 75 + (count - 1) * 6))
      local bx=$(((w - row) / 2 + (n - 1) * 81 + 37)) by=$((h - 23))
      xdotool mousemove --sync --window "$id" "$bx" "$by" click 1 2>/dev/null && return 0
    fi
    sleep 0.3
    if [ -z "$(find_window "$caption")" ]; then
      # The click closed the box before its release was through: the button
      # may still be held down by the server (see send_keys).
      xdotool mouseup 1 2>/dev/null || true
      return 0
    fi
    id=$(wait_window "$caption" 10) || return 1
  done
  return 1
}

# Asks the question and answers it one way; checks where that leads.
answer_question() {
  local how=$1 id
  start_demo
  answer_dialog Return                  # fullscreen 800 x 600: refused here
  id=$(wait_box "Qosa GL" question)
  case $how in
    Return | space | Escape)
      # To whatever has the focus, once the box has taken it.
      wait_focus "$id" 10 || fail "the box did not take the focus: focus $(xdotool getwindowfocus 2>&1), box $((id)), windows: $(xwininfo -root -tree | grep -E '"(Qosa GL|q u i|tolomiro)' | tr '\n' ';'), log: $(cat "$demo_log")"
      type_fresh "$how"
      ;;
    click_yes) click_button "$id" 2 1 "Qosa GL" || fail "Yes could not be clicked" ;;
    click_no) click_button "$id" 2 2 "Qosa GL" || fail "No could not be clicked" ;;
    close)
      # As for a click: the box first seen may have been replaced.
      local attempt
      for attempt in 1 2 3; do
        "${QUIRADEL_CLOSE_WINDOW:?}" "$id" 2>/dev/null && break
        sleep 0.3
        [ -n "$(find_window "Qosa GL")" ] || break   # it closed all the same
        id=$(wait_window "Qosa GL" 10) || break
      done
      ;;
  esac
  case $how in
    Return | space | click_yes)
      local demo
      demo=$(wait_window "$demo_title" 20) || fail "no demo window after $how: $(cat "$demo_log")"
      [ "$(window_size "$demo")" = 800x600 ] || fail "after $how the window is $(window_size "$demo")"
      escape_demo
      note "question, $how: Yes, a windowed demo, exit status 0"
      ;;
    *)
      id=$(wait_box ERROR program_will_now_close)
      grep -qx "ERROR: Program Will Now Close." "$demo_log" || fail "after $how: $(cat "$demo_log")"
      [ -z "$(find_window "$demo_title")" ] || fail "a demo window after $how"
      wait_focus "$id" 10 || fail "the error box did not take the focus"
      type_fresh Return
      code=$(wait_exit "$demo_pid" 20)
      [ "$code" = 0 ] || fail "after $how, exit status $code: $(cat "$demo_log")"
      note "question, $how: not Yes, \"Program Will Now Close.\", exit status 0"
      ;;
  esac
}

for how in Return space click_yes click_no Escape close; do
  answer_question "$how"
done

# The error box of a missing music file: Enter, then the signals.
dir=$(demo_dir)
rm -f "$dir/quiradel.mp3"
start_demo
id=$(wait_box "ERROR!" file_not_found)
wait_focus "$id" 10 || fail "the error box did not take the focus"
type_fresh Return
code=$(wait_exit "$demo_pid" 20)
[ "$code" = 1 ] || fail "exit status $code after the error box: $(cat "$demo_log")"
note "\"File not found\": Enter, exit status 1"
for signal in TERM INT; do
  start_demo
  wait_box "ERROR!" file_not_found >/dev/null
  # The demo itself, not the shell that waits for it; killed by the signal,
  # the shell gives 128 + its number.
  kill -"$signal" "$(pgrep -P "$demo_pid" -x quiradel)"
  code=$(wait_exit "$demo_pid" 5)
  want=$((128 + $(kill -l "$signal")))
  [ "$code" = "$want" ] || fail "SIG$signal while the box was up: $code, not $want"
  [ -z "$(find_window "ERROR!")" ] || fail "the box outlived SIG$signal"
  grep -q "ended by signal" "$demo_log" || fail "nothing said of SIG$signal: $(cat "$demo_log")"
  note "\"File not found\": SIG$signal ends the demo ($code)"
done
