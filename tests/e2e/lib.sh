# Shared by the end-to-end tests: X servers of their own, waiting for windows,
# screenshots, and a scratch copy of the run directory.
#   source "$(dirname "$0")/lib.sh"
set -euo pipefail

run_dir=${QUIRADEL_RUN_DIR:?run the end-to-end tests through ctest}
work_dir=$(mktemp -d "${TMPDIR:-/tmp}/quiradel-e2e.XXXXXX")
server_pids=()
bg_pids=()

# Programs first (a demo whose X server is gone may not notice), then servers.
cleanup() {
  local pid
  for pid in "${bg_pids[@]}"; do stop_process "$pid"; done
  for pid in "${server_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${server_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -n "${KEEP_E2E_DIR:-}" ] || rm -rf "$work_dir"
}
trap cleanup EXIT

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

# Under QUIRADEL_E2E_WM=openbox (the tests marked "# also under: openbox"),
# each X server the test starts gets the window manager, as a desktop has;
# returns once it manages the screen (its check window is on the root).
start_window_manager() {
  [ "${QUIRADEL_E2E_WM:-}" = openbox ] || return 0
  command -v openbox >/dev/null || skip "openbox is not installed"
  openbox --sm-disable >"$work_dir/openbox.$DISPLAY.log" 2>&1 &
  server_pids+=($!)
  local deadline=$((SECONDS + 20))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    [ $SECONDS -lt $deadline ] || fail "openbox did not start: $(cat "$work_dir/openbox.$DISPLAY.log")"
    sleep 0.1
  done
  note "under openbox"
}

# Starts Xvfb on a free display with one screen of the given size and exports
# DISPLAY. Under QUIRADEL_E2E_WM=weston (the tests marked "# also under:
# weston") the Wayland compositor runs in that screen, and DISPLAY is its
# XWayland; screen_display stays the screen the viewer sees.
start_xvfb() {
  local screen=${1:-1024x768x24}
  command -v Xvfb >/dev/null || skip "Xvfb is not installed"
  local fifo="$work_dir/displayfd"
  mkfifo "$fifo"
  Xvfb -displayfd 6 -screen 0 "$screen" -nolisten tcp -noreset 6>"$fifo" >"$work_dir/xvfb.log" 2>&1 &
  server_pids+=($!)
  local number
  read -r -t 20 number <"$fifo" || fail "Xvfb did not start: $(cat "$work_dir/xvfb.log")"
  export DISPLAY=":$number"
  screen_display=$DISPLAY
  unset WAYLAND_DISPLAY
  no_key_repeat
  if [ "${QUIRADEL_E2E_WM:-}" = weston ]; then
    start_weston "${screen%x*}"
  else
    start_window_manager
  fi
}

# Weston on its X11 backend, filling the current X screen (WxH), with XWayland;
# exports DISPLAY as the XWayland display. On the X11 backend the compositor
# has a real seat, so keys and clicks sent to XWayland reach its windows as a
# viewer's would. Its runtime folder and socket are the test's own.
start_weston() {
  local size=$1 attempt
  command -v weston >/dev/null || skip "weston is not installed"
  command -v Xwayland >/dev/null || skip "Xwayland is not installed"
  mkdir -m 700 "$work_dir/wayland"
  # weston 10 now and then crashes as it starts on a loaded machine: once
  # more then, and said.
  for attempt in 1 2; do
    weston_started "$size" && break
    [ "$attempt" = 1 ] || fail "weston did not start: $(cat "$work_dir/weston.log" "$work_dir/weston.out" 2>/dev/null)"
    note "weston ended as it started: started once more"
  done
  no_key_repeat   # the first client starts XWayland
  note "under weston, XWayland on $DISPLAY"
}

# One start of weston for start_weston: true once its XWayland listens (and
# DISPLAY names it), false if weston ends first or not within 20 s.
weston_started() {
  local size=$1 pid deadline=$((SECONDS + 20)) xwayland=""
  rm -f "$work_dir/wayland/"wayland-e2e*
  XDG_RUNTIME_DIR="$work_dir/wayland" weston --backend=x11-backend.so --use-pixman \
    --width="${size%x*}" --height="${size#*x}" --xwayland --socket=wayland-e2e --idle-time=0 \
    --log="$work_dir/weston.log" >"$work_dir/weston.out" 2>&1 &
  pid=$!
  server_pids+=("$pid")
  while [ -z "$xwayland" ]; do
    if ! kill -0 "$pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      return 1
    fi
    sleep 0.1
    xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work_dir/weston.log" 2>/dev/null)
  done
  export DISPLAY=$xwayland
}

# Keys do not repeat on the tests' servers. xdotool presses and releases a key
# as two requests; on a loaded machine the release can come after the server's
# autorepeat delay (660 ms), and the key, still held, then repeats into
# whatever window has the focus by then: the Enter that closed the setup
# dialog answered the question box that came after it.
no_key_repeat() {
  command -v xset >/dev/null || skip "xset is not installed"
  xset r off || fail "xset could not turn the key repeat off on $DISPLAY"
}

# Starts Xorg with the dummy video driver, which really switches between
# 640x480, 800x600 and 1024x768, and exports DISPLAY.
start_dummy_xorg() {
  command -v Xorg >/dev/null || skip "Xorg is not installed"
  [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] || skip "the Xorg dummy driver is not installed"
  local fifo="$work_dir/xorg_displayfd"
  mkfifo "$fifo"
  Xorg -displayfd 6 -config "$(dirname "${BASH_SOURCE[0]}")/dummy_xorg.conf" -noreset -nolisten tcp \
    -logfile "$work_dir/xorg.log" 6>"$fifo" >"$work_dir/xorg.out" 2>&1 &
  server_pids+=($!)
  local number
  read -r -t 30 number <"$fifo" || skip "Xorg with the dummy driver did not start here: $(tail -5 "$work_dir/xorg.out")"
  export DISPLAY=":$number"
  unset WAYLAND_DISPLAY
  no_key_repeat
  start_window_manager
}

# The id of a window with the given title, on screen or not; nothing if none.
find_window() {
  xwininfo -root -tree 2>/dev/null |
    awk -v title="\"$1\":" 'index($0, title) { print $1; exit }' || true
}

# Waits until a window with the given title is on screen and prints its id. Titles
# are matched as xwininfo shows them, since xdotool misses UTF-8 window names
# (SDL's message boxes have one).
wait_window() {
  local title=$1 timeout=${2:-30} id=""
  local deadline=$((SECONDS + timeout))
  while [ $SECONDS -lt $deadline ]; do
    id=$(find_window "$title")
    if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Screen size of the current display, as WxH.
screen_size() {
  xdpyinfo | awk '/dimensions:/ { print $2; exit }'
}

# The folder below the build folder where a test keeps its screenshots: one
# for each desktop, since a test and its run under openbox or weston may run
# at the same time.
kept_folder() {
  local folder=${QUIRADEL_BUILD_DIR:-$work_dir}/e2e/$1${QUIRADEL_E2E_WM:+.$QUIRADEL_E2E_WM}
  mkdir -p "$folder"
  echo "$folder"
}

# Saves the whole screen the viewer sees as a PNG.
screenshot() {
  local out=$1 shown=${screen_display:-$DISPLAY}
  ffmpeg -loglevel error -y -f x11grab -video_size "$(DISPLAY=$shown screen_size)" -i "$shown" \
    -frames:v 1 "$out"
}

# A scratch copy of the run directory (files linked, so it is quick) to run the
# demo in; files can be removed or replaced there without touching the build.
demo_dir() {
  local dir="$work_dir/run"
  if [ ! -d "$dir" ]; then
    mkdir -p "$dir"
    (cd "$run_dir" && find . -type d -exec mkdir -p "$dir/{}" \; && \
      find . -type f -exec ln -s "$run_dir/{}" "$dir/{}" \;)
  fi
  echo "$dir"
}

# Whether a process this test started still runs. One started with run_bg
# leaves its exit status when it ends; from then on its number may already
# belong to another test's program (pid_max is 32768, and the suite runs tests
# side by side), so it is never signalled again.
still_running() {
  [ ! -e "$work_dir/status.$1" ] && kill -0 "$1" 2>/dev/null
}

# Kills a process this test started, and its children, unless it has ended.
stop_process() {
  still_running "$1" || return 0
  pkill -9 -P "$1" 2>/dev/null || true
  kill -9 "$1" 2>/dev/null || true
}

# Runs a command in the background and keeps its exit code where wait_exit
# finds it, also from a subshell; sets bg_pid. The subshell does not stop at
# the command's failure (set -e), or a failing status would never be kept.
# The status is written aside and renamed into place: a reader that sees the
# file then always finds the status in it.
run_bg() {
  ( set +e; "$@"; echo $? >"$work_dir/status.$BASHPID.new"; mv "$work_dir/status.$BASHPID.new" "$work_dir/status.$BASHPID" ) &
  bg_pid=$!
  bg_pids+=("$bg_pid")
}

# Waits for a background process to end within the timeout (then kills it and
# its children). Prints its exit code, or "timeout", and sets exit_code when
# called directly. Processes started with run_bg (start_demo does) are followed
# from a subshell too, e.g. code=$(wait_exit "$demo_pid").
wait_exit() {
  local pid=$1 timeout=${2:-30}
  local deadline=$((SECONDS + timeout))
  exit_code=timeout
  while still_running "$pid"; do
    if [ $SECONDS -ge $deadline ]; then
      stop_process "$pid"
      # Killed, it leaves no status of its own: this one marks it as ended.
      echo timeout >"$work_dir/status.$pid"
      echo timeout
      return 0
    fi
    sleep 0.1
  done
  if [ -f "$work_dir/status.$pid" ]; then
    exit_code=$(cat "$work_dir/status.$pid")
  else
    exit_code=0
    wait "$pid" 2>/dev/null || exit_code=$?
  fi
  echo "$exit_code"
}

dialog_title="q u i r a d e l b y v e k"
demo_title="tolomiro::korvane"

# Starts the demo in a scratch copy of the run directory; sets demo_pid and
# demo_log (its stderr). Sound goes to SDL's dummy driver unless the caller set one.
start_demo() {
  local dir
  dir=$(demo_dir)
  demo_starts=$((${demo_starts:-0} + 1))
  demo_log="$work_dir/demo.$demo_starts.log"
  run_in_dir() { cd "$1" && SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} ./quiradel; }
  run_bg run_in_dir "$dir" >"$work_dir/demo.out" 2>"$demo_log"
  demo_pid=$bg_pid
}

# Waits until a window is mapped and viewable, up to the given seconds.
wait_viewable() {
  local id=$1 deadline=$((SECONDS + $2))
  until xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}

# Types keys (xdotool key syntax) to whatever has the focus. Each is let go
# first: a press whose release was lost (sent to a window that closed on the
# press) leaves the key down in the server, which then swallows the next
# press of that key as a repeat, and the box waiting for it never sees it.
type_fresh() {
  # shellcheck disable=SC2068
  xdotool keyup $@ 2>/dev/null || true
  # shellcheck disable=SC2068
  xdotool key $@
}

# Sends keys (xdotool key syntax, e.g. "alt+f Return") to the window with the
# given title once it is on screen. A key that closes its window makes the
# rest of the sequence (the key's release) fail: the window being gone then
# counts as delivered. A window can also be replaced by a new one of the same
# title just after it is first seen: a send that fails while the title is
# still there looks it up again.
send_keys() {
  local title=$1 keys=$2 id attempt
  for attempt in 1 2 3 4 5; do
    id=$(wait_window "$title" 20) || return 1
    xdotool keyup $keys 2>/dev/null || true   # not held from before (type_fresh)
    xdotool key --window "$id" $keys 2>/dev/null && return 0
    if ! xwininfo -id "$id" >/dev/null 2>&1; then
      # The press went in but the release found no window: the server still
      # holds the key down, and the next SDL window to take the focus would
      # read it as pressed there (a stray Escape cancels the next dialog).
      # shellcheck disable=SC2086
      xdotool keyup $keys 2>/dev/null || true
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# Sends keys to the setup dialog once it is up.
answer_dialog() {
  send_keys "$dialog_title" "$1" || fail "no setup dialog: $(cat "$demo_log")"
}

# Client size of a window, as WxH.
window_size() {
  xwininfo -id "$1" | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w "x" h }'
}

# Current size of the screen's mode, as WxH.
screen_mode() {
  xrandr --current | awk '/current/ { gsub(",", ""); print $8 "x" $10; exit }'
}

# Presses a key in the window with the given title until the demo ends: a
# window that has only just appeared may not take keys yet, and a busy
# machine can lose one, so the key is pressed up to three times, five seconds
# apart, while the demo stays up. Then waits for its exit code (exit_code).
press_until_ended() {
  local title=$1 key=$2 attempt id
  for attempt in 1 2 3; do
    # Focused and typed to, as a viewer does: a key sent to a window that does
    # not have the focus goes, in SDL, to the window that has it, and under a
    # window manager a new box is not always given the focus.
    id=$(wait_window "$title" 20) || break
    press_key "$id" "$key"
    for _ in $(seq 50); do
      still_running "$demo_pid" || break 2
      sleep 0.1
    done
  done
  still_running "$demo_pid" && report_stuck "$title"
  wait_exit "$demo_pid" 20 >/dev/null
}

# What a demo that did not end on its key was doing: its windows, the focus,
# and each of its threads (with their stacks where gdb may look at them).
report_stuck() {
  local pid tid
  note "the demo did not end on its key; the window \"$1\" is $( [ -n "$(find_window "$1")" ] && echo there || echo gone)"
  note "windows: $(xwininfo -root -tree 2>/dev/null | grep -o '"[^"]*":' | sort | uniq | tr '\n' ' ')"
  note "the X focus: $(xdotool getwindowfocus 2>/dev/null || echo unknown)"
  for pid in $(pgrep -P "$demo_pid" 2>/dev/null); do
    for tid in /proc/"$pid"/task/*; do
      note "thread $(cat "$tid/comm" 2>/dev/null) $(awk '{ print $3 }' "$tid/stat" 2>/dev/null) $(cat "$tid/wchan" 2>/dev/null)"
    done
    command -v gdb >/dev/null &&
      timeout 30 gdb -p "$pid" -batch -ex "thread apply all bt 12" 2>/dev/null | grep -E '^(Thread|#)' | sed 's/^/-- /' || true
  done
}

# Ends the demo with Escape and expects exit code 0.
escape_demo() {
  press_until_ended "$demo_title" Escape
  [ "$exit_code" = 0 ] || fail "exit code $exit_code after Escape: $(cat "$demo_log")"
}

# Gives a window the keyboard and types a key there, as a viewer would.
press_key() {
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  type_fresh "$2" 2>/dev/null || true
}

# Confirms the setup dialog with Enter, and the windowed-mode question (Xvfb
# has one mode) with Yes, until the demo window is up; sets demo_window.
# Fails if the demo ends or no window comes within the timeout.
enter_demo() {
  local timeout=${1:-30} title window
  local deadline=$((SECONDS + timeout))
  demo_window=""
  while [ -z "$demo_window" ]; do
    kill -0 "$demo_pid" 2>/dev/null || fail "the demo ended early: $(cat "$demo_log")"
    [ $SECONDS -lt $deadline ] || fail "no demo window after $timeout s: $(cat "$demo_log")"
    for title in "$dialog_title" "Qosa GL"; do
      window=$(find_window "$title")
      if [ -n "$window" ]; then
        press_key "$window" Return
        sleep 1
      fi
    done
    demo_window=$(find_window "$demo_title")
    sleep 0.1
  done
}

# What the window manager made of a dialog of one size (xprop's text of the
# window given): no maximising or resizing among the actions it allows, and
# a frame of a border and a title bar, with no resize handle at the bottom.
expect_managed_fixed() {
  local what=$1 props=$2 actions extents left right top bottom
  actions=$(grep "^_NET_WM_ALLOWED_ACTIONS" <<<"$props") || fail "$what: no allowed actions set"
  ! grep -q -E "MAXIMIZE|RESIZE" <<<"$actions" || fail "$what: the window manager offers $actions"
  extents=$(sed -n 's/^_NET_FRAME_EXTENTS(CARDINAL) = //p' <<<"$props")
  IFS=', ' read -r left right top bottom <<<"$extents"
  [ -n "$bottom" ] || fail "$what: no frame extents"
  [ "$bottom" = "$left" ] && [ "$right" = "$left" ] && [ "$top" -gt "$bottom" ] ||
    fail "$what: frame $extents (left, right, top, bottom), not a border and a title bar"
}

# A box that is transient and modal for the given window, and still above
# others (xprop's text of the box).
expect_modal_for() {
  local what=$1 props=$2 owner=$3 transient states
  transient=$(awk '/^WM_TRANSIENT_FOR/ { print $NF }' <<<"$props")
  [ -n "$transient" ] && [ "$((transient))" = "$((owner))" ] ||
    fail "$what: transient for '${transient}', not the demo window $owner"
  states=$(grep "^_NET_WM_STATE(" <<<"$props") || true
  grep -q _NET_WM_STATE_MODAL <<<"$states" && grep -q _NET_WM_STATE_ABOVE <<<"$states" ||
    fail "$what: not modal and above: $states"
}
