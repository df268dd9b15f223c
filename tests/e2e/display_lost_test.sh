#!/usr/bin/env bash
# The X server killed under the setup dialog, under the demo window, and under
# an error box: each time the demo ends by itself with status 1 and says that
# the display went away, instead of spinning on a dead connection for ever.
# (That the handler ends the process at once is held by a fast test; here the
# limit is only what a loaded machine needs to schedule the demo's exit.)
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog_lib.sh"

# Kills the current X server; sets took (ms until the demo ended, or
# "timeout" after 30 s) and exit_code.
kill_server() {
  local server=${server_pids[-1]} start
  start=$(date +%s%3N)
  disown "$server" 2>/dev/null || true   # no job notice for its death
  kill -9 "$server"
  wait_exit "$demo_pid" 30 >/dev/null
  took=$(($(date +%s%3N) - start))
  [ "$exit_code" != timeout ] || took=timeout
  wait "$server" 2>/dev/null || true
}

# One case: where the demo is, then the server goes.
lose_display() {
  local where=$1
  rm -f "$work_dir/displayfd"
  start_xvfb 1024x768x24
  case $where in
    dialog)
      start_demo
      wait_dialog >/dev/null || fail "no setup dialog: $(cat "$demo_log")"
      ;;
    demo)
      start_demo
      answer_dialog "alt+f Return"
      wait_window "$demo_title" 20 >/dev/null || fail "no demo window: $(cat "$demo_log")"
      sleep 1
      ;;
    error_box)
      local dir
      dir=$(demo_dir)
      mv "$dir/quiradel.mp3" "$dir/quiradel.mp3.away"
      start_demo
      wait_window "ERROR!" 20 >/dev/null || fail "no error box: $(cat "$demo_log")"
      mv "$dir/quiradel.mp3.away" "$dir/quiradel.mp3"
      ;;
  esac
  kill_server
  [ "$took" != timeout ] || fail "under the $where, the demo outlived its X server by 30 s"
  [ "$exit_code" = 1 ] || fail "under the $where, exit status $exit_code: $(cat "$demo_log")"
  [ "$(tail -1 "$demo_log")" = "quiradel: lost the display (the X server went away)" ] ||
    fail "under the $where, not said last: $(cat "$demo_log")"
  note "X server killed under the $where: status 1 after $took ms"
}

for where in dialog demo error_box; do
  lose_display "$where"
done
