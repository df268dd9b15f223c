#!/usr/bin/env bash
# also under: openbox
# also under: weston
# The setup dialog as the viewer first sees it, from a recording of the screen
# (30 frames a second) started before the demo: in every frame in which the
# dialog's place has changed, it shows the dialog's own picture, never a black
# window waiting for its first paint. It stands where its procedure put it:
# with no window manager its corner is at (447, 321) on a 1024 x 768 screen;
# under openbox its frame's corner is there (the frame read back from
# _NET_FRAME_EXTENTS); under weston, which tells no frame, its client area lies
# just inside a frame whose corner is there, not where the compositor would
# place a window of its own choosing. Escape then ends the demo with status 0.
# The first frame that shows it is kept in
# $QUIRADEL_BUILD_DIR/e2e/dialog_first_frame/.
source "$(dirname "$0")/lib.sh"

command -v python3 >/dev/null || skip "python3 is not installed"
shots=${QUIRADEL_BUILD_DIR:-$work_dir}/e2e/dialog_first_frame
mkdir -p "$shots"
start_xvfb 1024x768x24

# The screen the viewer sees, in grey levels, until stop_recording.
recording="$work_dir/screen.gray"
ffmpeg -loglevel error -y -f x11grab -draw_mouse 0 -framerate 30 -video_size 1024x768 \
  -i "$screen_display" -f rawvideo -pix_fmt gray "$recording" </dev/null &
recorder=$!
bg_pids+=("$recorder")
deadline=$((SECONDS + 20))
until [ -s "$recording" ]; do
  [ $SECONDS -lt $deadline ] || fail "the screen recording did not start"
  sleep 0.05
done

start_demo
id=$(wait_window "$dialog_title" 20) || fail "no setup dialog: $(cat "$demo_log")"
wait_viewable "$id" 20 || fail "the setup dialog was never shown"
sleep 1
kill -INT "$recorder"
wait "$recorder" 2>/dev/null || true

read -r x y w h < <(xwininfo -id "$id" | awk '
  /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
  /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print x, y, w, h }')
[ "${w}x$h" = 195x198 ] || fail "the dialog is ${w}x$h, not 195x198"

# Where it stands.
case ${QUIRADEL_E2E_WM:-} in
  openbox)
    IFS=', ' read -r left _ top _ < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //')
    [ -n "$top" ] || fail "openbox set no frame extents"
    [ "$((x - left)) $((y - top))" = "447 321" ] ||
      fail "the frame's corner is at $((x - left)), $((y - top)), not 447, 321"
    ;;
  weston)
    xrandr --current | grep -q "^XWAYLAND" || fail "the demo is not on XWayland"
    [ "$x" -ge 447 ] && [ "$x" -le 463 ] && [ "$y" -ge 321 ] && [ "$y" -le 361 ] ||
      fail "the dialog is at $x, $y, not inside a frame whose corner is at 447, 321"
    ;;
  *) [ "$x $y" = "447 321" ] || fail "the dialog is at $x, $y, not 447, 321" ;;
esac
note "the dialog's client area at $x, $y"

# Every recorded frame in which at least a third of the dialog's place has
# changed from the first: at most a quarter of it dark (the painted dialog has
# about a twentieth: its text and lines). Prints the number of the first.
first=$(python3 - "$recording" "$x" "$y" "$w" "$h" <<'EOF'
import sys
path, x0, y0, w, h = sys.argv[1], *map(int, sys.argv[2:])
width, height = 1024, 768
size = width * height
data = open(path, "rb").read()
frames = len(data) // size
points = [(y0 + j) * width + x0 + i for j in range(0, h, 3) for i in range(0, w, 3)]
before = data[:size]
shown = 0
first = None
for n in range(frames):
    frame = data[n * size:(n + 1) * size]
    changed = sum(1 for p in points if abs(frame[p] - before[p]) > 40)
    if changed * 3 < len(points):
        continue
    shown += 1
    first = n if first is None else first
    dark = sum(1 for p in points if frame[p] < 32)
    if dark * 4 > len(points):
        sys.exit(f"frame {n} of {frames}: the dialog's place is {100 * dark // len(points)} % dark")
if not shown:
    sys.exit(f"the dialog is in none of the {frames} frames recorded")
print(first)
print(f"{shown} of {frames} frames show the dialog, from frame {first}", file=sys.stderr)
EOF
) || fail "the dialog was not painted when it first showed"
ffmpeg -loglevel error -y -f rawvideo -pix_fmt gray -video_size 1024x768 -i "$recording" \
  -vf "select=eq(n\,$first)" -frames:v 1 "$shots/first_frame${QUIRADEL_E2E_WM:+.$QUIRADEL_E2E_WM}.png"

type_fresh Escape
[ "$(wait_exit "$demo_pid" 20)" = 0 ] || fail "Escape did not end the demo with status 0: $(cat "$demo_log")"
note "painted from its first frame on screen; Escape gave status 0"
