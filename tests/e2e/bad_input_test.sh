#!/usr/bin/env bash
# label: long
# Every file the demo reads, made bad in every way in turn: missing, empty,
# truncated, garbage under the right name, and a header that claims a huge
# size. A bad BMP ends the demo with "can't load some texture"; a bad PNG
# leaves its layer untextured and the demo plays on to its closing message; a
# bad MP3 gives the sound library's text before the dialog. Never a crash or
# a hang. The whole table runs through quiradel-capture (headless, a whole
# demo in about a second); three cases run live under Xvfb as well, where the
# exit code must be 1 after every error box, and 0 after Escape.
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")
source "$here/bad_input/bad_files.sh"
source "$here/bad_input/capture_case.sh"

data_files=$QUIRADEL_SOURCE_DIR/packaging/data_files.txt
[ -x "$run_dir/quiradel-capture" ] || skip "no quiradel-capture in $run_dir"
[ -e "$run_dir/quiradel.mp3" ] || skip "the generated assets are missing"
case_timeout=120          # a whole capture takes a second or two: this is a hang
parallel=$(( $(nproc) / 2 > 1 ? $(nproc) / 2 : 1 ))
[ "$parallel" -le 6 ] || parallel=6

# What each kind of bad music file gives (the sound library's texts).
declare -A mp3_text=(
  [missing]="File not found"
  [empty]="Unknown file format"
  [truncated]="Error loading file"
  [garbage]="Unknown file format"
  [huge]="Unknown file format"
)

expected_verdict() {
  local kind=$1 file=$2
  case $file in
    *.bmp) echo "stops:can't load some texture" ;;
    *.png) echo plays ;;
    *.mp3) echo "stops:${mp3_text[$kind]}" ;;
  esac
}

# --- Live: a bad BMP, started first, since its part begins 84 s in. ---------

command -v xdotool >/dev/null || skip "xdotool is not installed"
[ -x "$run_dir/quiradel" ] || skip "no quiradel in $run_dir"

live_pids=()
stop_live() {
  local pid
  for pid in "${live_pids[@]}"; do stop_process "$pid"; done
}
trap 'stop_live; cleanup' EXIT

# Keys as a viewer types them: focus the window, then the keys.
type_into() {
  local id=$1
  shift
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key "$@"
}
press_enter() { type_into "$1" Return; }

# A scratch run directory with one file made bad: start_live KIND FILE sets
# live_pid and live_log.
start_live() {
  local kind=$1 file=$2 dir="$work_dir/live.$1.${2//\//_}"
  mkdir -p "$dir/data"
  local f
  while read -r f; do ln -s "$run_dir/$f" "$dir/$f"; done <"$data_files"
  ln -s "$run_dir/quiradel" "$dir/quiradel"
  make_bad_file "$kind" "$run_dir/$file" "$dir/$file"
  live_log="$dir/stderr"
  run_in() { cd "$1" && SDL_AUDIODRIVER=dummy ./quiradel; }
  run_bg run_in "$dir" >"$dir/stdout" 2>"$live_log"
  live_pid=$bg_pid
  live_pids+=("$live_pid")
}

# Waits for the box captioned "ERROR!"; prints its window id.
wait_error_box() {
  local pid=$1 log=$2 timeout=$3 box=""
  local deadline=$((SECONDS + timeout))
  while :; do
    box=$(find_window "ERROR!")
    [ -z "$box" ] || break
    kill -0 "$pid" 2>/dev/null || fail "the demo ended without its error box: $(cat "$log")"
    [ $SECONDS -lt $deadline ] || fail "no error box after $timeout s: $(cat "$log")"
    sleep 0.2
  done
  echo "$box"
}

start_xvfb 1024x768x24
bmp_display=$DISPLAY
start_live garbage foret11.bmp
bmp_pid=$live_pid bmp_log=$live_log
id=$(wait_window "$dialog_title" 30) || fail "no setup dialog: $(cat "$bmp_log")"
type_into "$id" alt+f Return      # windowed, 800 x 600
wait_window "$demo_title" 30 >/dev/null || fail "no demo window: $(cat "$bmp_log")"
bmp_started=$SECONDS

# --- The table, through the capture. -----------------------------------------

mkdir -p "$work_dir/results" "$work_dir/cases"
cases=0
case_pids=()
running_cases() {
  local pid count=0
  for pid in "${case_pids[@]}"; do kill -0 "$pid" 2>/dev/null && count=$((count + 1)); done
  echo "$count"
}
while read -r file; do
  for kind in "${bad_kinds[@]}"; do
    # The live demo is a job of this shell too, so count the cases' own.
    while [ "$(running_cases)" -ge "$parallel" ]; do sleep 0.05; done
    run_capture_case "$kind" "$file" &
    case_pids+=($!)
    cases=$((cases + 1))
  done
done <"$data_files"
for pid in "${case_pids[@]}"; do wait "$pid" 2>/dev/null || true; done

wrong=()
declare -A tally=()
for result in "$work_dir"/results/*; do
  read -r kind file verdict <"$result"
  want=$(expected_verdict "$kind" "$file")
  tally["$kind ${file##*.} $verdict"]=$((${tally["$kind ${file##*.} $verdict"]:-0} + 1))
  [ "$verdict" = "$want" ] || wrong+=("$kind $file: $verdict, not $want ($(tail -3 "$work_dir/cases/$kind.${file//\//_}/log" | tr '\n' ' '))")
done
found=$(ls "$work_dir/results" | wc -l)
[ "$found" = "$cases" ] || fail "$cases cases started, $found gave a result"
for line in "${!tally[@]}"; do note "capture: $line (${tally[$line]} files)"; done | sort
[ ${#wrong[@]} -eq 0 ] || fail "$(printf '%s\n' "${wrong[@]}")"
note "capture: $cases cases as expected"

# --- Live: a bad MP3 and a bad PNG on a display of their own. ----------------

rm -f "$work_dir/displayfd"            # start_xvfb's, from the first server
start_xvfb 1024x768x24
start_live garbage quiradel.mp3
box=$(wait_error_box "$live_pid" "$live_log" 30)
[ -z "$(find_window "$dialog_title")" ] || fail "the setup dialog is up beside the error box"
grep -qx "ERROR!: ${mp3_text[garbage]}" "$live_log" || fail "no \"ERROR!: ${mp3_text[garbage]}\": $(cat "$live_log")"
press_enter "$box"
code=$(wait_exit "$live_pid" 20)
[ "$code" = 1 ] || fail "exit code $code after the music's error box: $(cat "$live_log")"
note "live: garbage quiradel.mp3 gives \"${mp3_text[garbage]}\" before the dialog, exit code 1"

start_live truncated mapocean.png
id=$(wait_window "$dialog_title" 30) || fail "no setup dialog: $(cat "$live_log")"
type_into "$id" alt+f Return
id=$(wait_window "$demo_title" 30) || fail "no demo window: $(cat "$live_log")"
sleep 3
kill -0 "$live_pid" 2>/dev/null || fail "the demo ended with a bad PNG: $(cat "$live_log")"
type_into "$id" Escape
code=$(wait_exit "$live_pid" 20)
[ "$code" = 0 ] || fail "exit code $code after Escape: $(cat "$live_log")"
! grep -q ERROR "$live_log" || fail "a box with a bad PNG: $(cat "$live_log")"
note "live: truncated mapocean.png, the opening plays on, Escape gives 0"

# --- Live: the bad BMP's part has come by now, or comes soon. ----------------

export DISPLAY=$bmp_display
# The forest begins 84 s after the opening; give the rest of 150 s, or 30 s.
left=$((150 - (SECONDS - bmp_started)))
box=$(wait_error_box "$bmp_pid" "$bmp_log" $((left > 30 ? left : 30)))
grep -qx "ERROR!: can't load some texture" "$bmp_log" || fail "not \"can't load some texture\": $(cat "$bmp_log")"
press_enter "$box"
code=$(wait_exit "$bmp_pid" 20)
[ "$code" = 1 ] || fail "exit code $code after the texture's error box: $(cat "$bmp_log")"
note "live: garbage foret11.bmp ends the demo at the forest with \"can't load some texture\", exit code 1"
