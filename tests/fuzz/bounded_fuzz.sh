#!/bin/sh
# One bounded fuzzing run: bounded_fuzz.sh FUZZER CORPUS ARTIFACT_PREFIX SECONDS
# Starts from the corpus in the tree and puts what it finds in a scratch
# directory, so the tree is never written. Prints libFuzzer's run count.
fuzzer=$1 corpus=$2 artifacts=$3 seconds=$4
if [ ! -x "$fuzzer" ]; then
  echo "SKIP: no $fuzzer (needs clang++ and its libFuzzer runtime)"
  exit 77
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quiradel-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# -timeout: an input that takes this long is a hang, and fails like a crash.
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$artifacts" "$scratch" "$corpus" >"$scratch/log" 2>&1
status=$?
grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb|^#[0-9]+.*DONE' "$scratch/log"
if [ "$status" -ne 0 ]; then
  tail -60 "$scratch/log"
  echo "FAIL: the fuzzer stopped with $status; its input is under ${artifacts}*"
  exit 1
fi
echo "new inputs found: $(ls "$scratch" | grep -vc '^log$')"
