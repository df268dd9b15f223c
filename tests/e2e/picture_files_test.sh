#!/usr/bin/env bash
# Pictures that would hang the demo or make it huge, through quiradel-capture
# (headless, the whole demo in a second or two): a FIFO under a picture's name,
# a directory, a PNG and an RLE BMP of a few hundred bytes that claim 8192 x
# 8192 pixels. A bad PNG leaves its layer blank and the demo plays on to its
# closing message, stderr naming the file and why; a bad BMP stops the demo
# with "can't load some texture" and status 1, the cause as the last line.
# Then one FIFO live under Xvfb: the demo window comes, plays, and Escape ends
# it with status 0.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/bad_input/bad_files.sh"

data_files=$QUIRADEL_SOURCE_DIR/packaging/data_files.txt
[ -x "$run_dir/quiradel-capture" ] || skip "no quiradel-capture in $run_dir"
[ -e "$run_dir/quiradel.mp3" ] || skip "the generated assets are missing"

# A PNG of 8192 x 8192 RGB pixels, all zero, deflated to a few hundred bytes.
oversized_png() {
  hex_bytes 89 50 4e 47 0d 0a 1a 0a
  png_chunk IHDR "$(be32 8192) $(be32 8192) 08 02 00 00 00"
  local idat
  idat=$(python3 -c 'import zlib, sys; sys.stdout.write(zlib.compress(b"\0" * (8192 * 3 + 1) * 8192, 9).hex(" "))')
  png_chunk IDAT "$idat"
  png_chunk IEND ""
}

# An 8-bit RLE BMP that claims 8192 x 8192 and holds only its palette and the
# end of the picture (an RLE picture need not paint every pixel): 1 kB for
# 64 Mpx.
oversized_rle_bmp() {
  local side=8192 header=$((14 + 40 + 1024))
  hex_bytes 42 4d $(le32 $((header + 2))) 00 00 00 00 $(le32 $header)
  hex_bytes $(le32 40) $(le32 $side) $(le32 $side) 01 00 08 00 $(le32 1) $(le32 2) \
    $(le32 2835) $(le32 2835) $(le32 256) $(le32 0)
  head -c 1024 /dev/zero
  hex_bytes 00 01
}

# A scratch run directory with one file replaced: case_dir KIND FILE
case_dir() {
  local kind=$1 file=$2 dir="$work_dir/$1.${2//\//_}"
  mkdir -p "$dir/data"
  local f
  while read -r f; do ln -s "$run_dir/$f" "$dir/$f"; done <"$data_files"
  rm -f "$dir/$file"
  case $kind in
    fifo) mkfifo "$dir/$file" ;;
    directory) mkdir "$dir/$file" ;;
    oversized)
      case $file in
        *.png) oversized_png >"$dir/$file" ;;
        *.bmp) oversized_rle_bmp >"$dir/$file" ;;
      esac
      ;;
  esac
  echo "$dir"
}

# What the capture did with one bad file; fails unless it is as expected.
check_case() {
  local kind=$1 file=$2 why=$3 dir code
  dir=$(case_dir "$kind" "$file")
  (cd "$dir" && exec timeout -k 5 120 "$run_dir/quiradel-capture" --size 32x24 --fps 2 --from 120 \
    --frames frames) >"$dir/log" 2>&1 && code=0 || code=$?
  [ "$code" != 124 ] && [ "$code" != 137 ] || fail "$kind $file: the capture hung"
  local line="quiradel: cannot read the picture \"$file\": $why"
  case $file in
    *.png)
      # The capture ends with status 0 at the closing message, which it keeps to itself.
      [ "$code" = 0 ] || fail "$kind $file: status $code: $(tail -5 "$dir/log")"
      ! grep -q '^ERROR' "$dir/log" || fail "$kind $file: an error box: $(tail -5 "$dir/log")"
      grep -qxF "$line" "$dir/log" || fail "$kind $file: not \"$line\": $(tail -5 "$dir/log")"
      ;;
    *.bmp)
      [ "$code" = 1 ] || fail "$kind $file: status $code: $(tail -5 "$dir/log")"
      grep -A1 -x "ERROR!: can't load some texture" "$dir/log" | grep -qxF "$line" ||
        fail "$kind $file: not \"$line\" under the box: $(tail -5 "$dir/log")"
      ;;
  esac
  note "$kind $file: $why (status $code)"
}

check_case fifo mapocean.png "not a regular file"
check_case fifo data/greet1.png "not a regular file"
check_case directory data/maparbre1.png "not a regular file"
check_case oversized mapocean.png "larger than a picture may be"
check_case oversized foret11.bmp "larger than a picture may be"
check_case fifo foret11.bmp "not a regular file"

# Live: a FIFO in part 1's pictures neither hangs the demo nor stops it.
command -v xdotool >/dev/null || skip "xdotool is not installed"
[ -x "$run_dir/quiradel" ] || skip "no quiradel in $run_dir"
start_xvfb 1024x768x24
dir=$(demo_dir)
rm -f "$dir/mapocean.png"
mkfifo "$dir/mapocean.png"
start_demo
answer_dialog "alt+f Return"
wait_window "$demo_title" 20 >/dev/null || fail "no demo window with a FIFO picture: $(cat "$demo_log")"
sleep 2
still_running "$demo_pid" || fail "the demo ended: $(cat "$demo_log")"
grep -qxF 'quiradel: cannot read the picture "mapocean.png": not a regular file' "$demo_log" ||
  fail "the FIFO is not named: $(cat "$demo_log")"
escape_demo
note "live: a FIFO mapocean.png, the opening plays, Escape gives 0"
