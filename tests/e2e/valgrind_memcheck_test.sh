#!/usr/bin/env bash
# label: long
# The whole demo, headless through quiradel-capture at 16 x 12 pixels and one
# frame a second, under Valgrind's Memcheck: every part's loading and drawing,
# the music opened and decoded. No invalid read or write, no use of an
# uninitialised value and no definite leak may be reported; the suppressions
# in tests/valgrind/gl_driver.supp name the GL driver and nothing else.
source "$(dirname "$0")/lib.sh"
command -v valgrind >/dev/null || skip "valgrind is not installed"
[ -x "$run_dir/quiradel-capture" ] || skip "no quiradel-capture in $run_dir"
[ -e "$run_dir/quiradel.mp3" ] || skip "the generated assets are missing"
# Memcheck and AddressSanitizer each want the whole heap.
! ldd "$run_dir/quiradel-capture" | grep -q libasan || skip "this build is sanitized (scripts/sanitize)"

log=$work_dir/memcheck.log
cd "$run_dir"
status=0
valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --num-callers=40 --gen-suppressions=all \
  --suppressions="$QUIRADEL_SOURCE_DIR/tests/valgrind/gl_driver.supp" --log-file="$log" \
  ./quiradel-capture --size 16x12 --fps 1 --frames "$work_dir/frames" >"$work_dir/capture.log" 2>&1 ||
  status=$?
[ "$status" != 99 ] || fail "Memcheck found errors:
$(grep -v '^==[0-9]*== *$' "$log" | head -150)"
[ "$status" = 0 ] || fail "the capture failed under Memcheck ($status): $(cat "$work_dir/capture.log")"
grep -q "wrote .* frames" "$work_dir/capture.log" || fail "the capture wrote nothing: $(cat "$work_dir/capture.log")"
note "$(grep -o 'wrote [0-9]* frames[^,]*' "$work_dir/capture.log")"
note "$(grep 'ERROR SUMMARY' "$log" | sed 's/^==[0-9]*== //')"
