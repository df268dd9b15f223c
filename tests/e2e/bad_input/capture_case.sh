# One case of the bad-input table through quiradel-capture: a scratch copy of
# the run directory with one file made bad, the whole demo captured at a tiny
# size and a low rate (only the last seconds written), and one line of result.
# Sourced by tests/e2e/bad_input_test.sh, after lib.sh and bad_files.sh.

# The capture's verdict on a case, as one word and the demo's last box:
#   plays        the demo reached its closing message ("not final ;)", which
#                the capture does not print) and no box was shown
#   stops:TEXT   the demo stopped with the error box "ERROR!: TEXT"
#   hang, crash:CODE, other:CODE   anything else
capture_verdict() {
  local code=$1 log=$2 boxes
  boxes=$(grep -c '^ERROR' "$log" || true)
  if [ "$code" = timeout ]; then
    echo hang
  elif [ "$code" -ge 128 ] || grep -q 'Sanitizer\|runtime error' "$log"; then
    echo "crash:$code"
  elif [ "$code" = 0 ] && [ "$boxes" = 0 ]; then
    # The capture ends at the closing message and keeps that box to itself.
    echo plays
  elif [ "$code" = 1 ] && [ "$boxes" = 1 ] && grep -q '^quiradel-capture: the demo stopped with "ERROR!: ' "$log"; then
    echo "stops:$(sed -n 's/^ERROR!: //p' "$log")"
  else
    echo "other:$code"
  fi
}

# Runs one case; writes "KIND FILE VERDICT" into $work_dir/results/.
run_capture_case() {
  local kind=$1 file=$2
  local name="$kind.${file//\//_}"
  local dir="$work_dir/cases/$name" code
  mkdir -p "$dir/data"
  local f
  while read -r f; do ln -s "$run_dir/$f" "$dir/$f"; done <"$data_files"
  make_bad_file "$kind" "$run_dir/$file" "$dir/$file"
  (
    cd "$dir"
    timeout -k 5 "$case_timeout" "$run_dir/quiradel-capture" --size 32x24 --fps 2 --from 120 \
      --frames frames
  ) >"$dir/log" 2>&1 && code=0 || code=$?
  [ "$code" != 124 ] && [ "$code" != 137 ] || code=timeout
  echo "$kind $file $(capture_verdict "$code" "$dir/log")" >"$work_dir/results/$name"
  rm -rf "$dir/frames"
}
