# Shared by the setup dialog's end-to-end tests (sourced after lib.sh): where
# its controls are, and clicking them as a viewer would.
#   source "$(dirname "$0")/dialog_lib.sh"

command -v xdotool >/dev/null || skip "xdotool is not installed"
[ -x "$run_dir/quiradel" ] || skip "no quiradel in $run_dir"
[ -e "$run_dir/quiradel.mp3" ] || skip "the generated music is missing (quiradel.mp3)"
# The clicks below are in the pixels of the 6 x 13 cell of Wine's sans serif.
[ -e /usr/share/wine/fonts/sserife.fon ] || skip "fonts-wine is not installed"

# Whatever happens, the demo does not outlive the test (without its X server
# it might not end by itself).
stop_demo() {
  [ -n "${demo_pid:-}" ] || return 0
  stop_process "$demo_pid"
}
trap 'stop_demo; cleanup' EXIT

# Middle of each control in the dialog's client area, pixels.
declare -A control_at=(
  [ok]="60 175" [huh]="143 175"
  [640x480]="52 97" [800x600]="52 112" [1024x768]="55 127"
  [box]="90 154" [32bpp]="80 54"
)

# Waits for the setup dialog to be on the screen (its window gets its title
# before it is mapped, and input sent before that is lost); prints its id.
wait_dialog() {
  local id
  id=$(wait_window "$dialog_title" 20) || return 1
  wait_viewable "$id" 20 || return 1
  echo "$id"
}

# Clicks a control of the dialog: press and release over it.
# A click that closes the dialog can lose its window between the press and
# the release: the dialog being gone then counts as clicked. A dialog window
# can also be replaced by a new one of the same title just after it is first
# seen: a click that fails while a dialog is still there looks it up again.
click_control() {
  local id=$1 name=$2 attempt
  for attempt in 1 2 3; do
    # shellcheck disable=SC2086
    xdotool mousemove --sync --window "$id" ${control_at[$name]} click 1 2>/dev/null && return 0
    sleep 0.3
    if [ -z "$(find_window "$dialog_title")" ]; then
      # The button may still be held down by the server (see send_keys).
      xdotool mouseup 1 2>/dev/null || true
      return 0
    fi
    id=$(wait_dialog) || return 1
  done
  return 1
}

# Gives the dialog the keyboard and types xdotool key names ("alt+f", "Tab").
type_keys() {
  local id=$1
  shift
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  type_fresh "$@"
}

# Top left corner and size of a window, as "X Y WxH".
window_place() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /^  Width:/ { w = $2 } /^  Height:/ { h = $2 }
    END { print x, y, w "x" h }'
}
