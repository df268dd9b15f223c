#!/usr/bin/env bash
# also under: weston
# A click that comes with the setup dialog's focus is not lost. The dialog is
# stopped while the focus leaves it and comes back and a viewer clicks
# "1024x768" and the Fullscreen box, as when a busy machine does not schedule
# it for a moment; started again, it reads the focus and the clicks together.
# Both clicks count: Enter gives a windowed 1024 x 768 demo. (SDL by default
# drops a press read within 10 ms of a focus change.)
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog_lib.sh"

start_xvfb 1280x1024x24
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')

start_demo
id=$(wait_dialog) || fail "no setup dialog: $(cat "$demo_log")"
program=$(pgrep -P "$demo_pid" -x quiradel) || fail "no quiradel process"
kill -STOP "$program"
xdotool windowfocus --sync "$root" 2>/dev/null || true
xdotool windowfocus --sync "$id" 2>/dev/null || true
# shellcheck disable=SC2086
xdotool mousemove --sync --window "$id" ${control_at[1024x768]} click 1
# shellcheck disable=SC2086
xdotool mousemove --sync --window "$id" ${control_at[box]} click 1
kill -CONT "$program"
type_keys "$id" Return
demo=$(wait_window "$demo_title" 30) || fail "no demo window (a click was lost?): $(find_window "Qosa GL" | sed 's/^./a fullscreen question: &/') $(cat "$demo_log")"
size=$(window_size "$demo")
[ "$size" = 1024x768 ] || fail "the window is $size, not 1024x768: the click on 1024x768 was lost"
escape_demo
note "clicks read with the focus: a windowed $size demo"
