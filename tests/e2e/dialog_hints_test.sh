#!/usr/bin/env bash
# also under: openbox
# also under: weston
# The setup dialog and a message box tell the window manager what they are
# before they are mapped: a dialog (_NET_WM_WINDOW_TYPE_DIALOG) of one size
# (minimum = maximum), with no minimise or maximise in their Motif hints.
# Neither has an owner here, so neither is modal. Under
# a window manager, it offers neither maximising nor resizing, and its frame
# is a border and a title bar with no resize handle at the bottom; a
# screenshot of each is kept in $QUIRADEL_BUILD_DIR/e2e/dialog_hints/ (and in
# dialog_hints.openbox/ and dialog_hints.weston/ for those runs).
source "$(dirname "$0")/lib.sh"

expect_dialog_hints() {
  local id=$1 what=$2 props minimum maximum
  props=$(xprop -id "$id")
  grep -q "^_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG$" <<<"$props" ||
    fail "$what: not a dialog: $(grep WINDOW_TYPE <<<"$props")"
  minimum=$(awk '/program specified minimum size/ { print $5 "x" $7 }' <<<"$props")
  maximum=$(awk '/program specified maximum size/ { print $5 "x" $7 }' <<<"$props")
  [ -n "$minimum" ] && [ "$minimum" = "$maximum" ] ||
    fail "$what: not of one size (minimum $minimum, maximum $maximum)"
  [ "$minimum" = "$(window_size "$id")" ] || fail "$what: hinted $minimum, is $(window_size "$id")"
  # Functions move and close; decorations border, title and menu.
  grep -q "^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0x1a" <<<"$props" ||
    fail "$what: Motif hints $(grep MOTIF <<<"$props")"
  ! grep "^_NET_WM_STATE(" <<<"$props" | grep -q MODAL || fail "$what: modal with no owner"
  if [ "${QUIRADEL_E2E_WM:-}" = openbox ]; then
    expect_managed_fixed "$what" "$props"
    screenshot "$shots/${what// /_}.png"
  fi
  note "$what: a dialog of $minimum"
}

shots=$(kept_folder dialog_hints)
start_xvfb 1024x768x24
start_demo
id=$(wait_window "$dialog_title" 20) || fail "no setup dialog: $(cat "$demo_log")"
wait_viewable "$id" 20 || fail "the setup dialog was never shown"
expect_dialog_hints "$id" "the setup dialog"
stop_process "$demo_pid"

dir=$(demo_dir)
rm -f "$dir/quiradel.mp3"
start_demo
id=$(wait_window "ERROR!" 20) || fail "no error box: $(cat "$demo_log")"
wait_viewable "$id" 20 || fail "the error box was never shown"
expect_dialog_hints "$id" "the error box"
