# Shared by the end-to-end tests: X servers of their own, waiting for windows,
# screenshots, and a scratch copy of the run directory.
#   source "$(dirname "$0")/lib.sh"
set -euo pipefail

run_dir=${QUIRADEL_RUN_DIR:?run the end-to-end tests through ctest}
work_dir=$(mktemp -d "${TMPDIR:-/tmp}/quiradel-e2e.XXXXXX")
server_pids=()

cleanup() {
  local pid
  for pid in "${server_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${server_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -n "${KEEP_E2E_DIR:-}" ] || rm -rf "$work_dir"
}
trap cleanup EXIT

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

# Starts Xvfb on a free display with one screen of the given size and exports DISPLAY.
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
  unset WAYLAND_DISPLAY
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
}

# Waits until a window with the given title exists and prints its id.
wait_window() {
  local title=$1 timeout=${2:-30} id=""
  local deadline=$((SECONDS + timeout))
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Screen size of the current display, as WxH.
screen_size() {
  xdpyinfo | awk '/dimensions:/ { print $2; exit }'
}

# Saves the whole screen of the current display as a PNG.
screenshot() {
  local out=$1
  ffmpeg -loglevel error -y -f x11grab -video_size "$(screen_size)" -i "$DISPLAY" -frames:v 1 "$out"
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

# Waits for a process to end within the timeout; prints its exit code.
wait_exit() {
  local pid=$1 timeout=${2:-30}
  local deadline=$((SECONDS + timeout))
  while kill -0 "$pid" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || { kill -9 "$pid" 2>/dev/null; echo timeout; return 0; }
    sleep 0.1
  done
  local code=0
  wait "$pid" || code=$?
  echo "$code"
}
