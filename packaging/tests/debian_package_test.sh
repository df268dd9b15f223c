#!/usr/bin/env bash
# Makes the Debian package with CPack, unpacks it into a scratch root and
# checks that it holds exactly the launchers, programs, data, desktop entry,
# icon and man pages, that it declares its library dependencies, and that the
# unpacked programs find their data from any directory: the capture renders
# frames, and the demo opens its dialog and window and ends with Escape.
source "$QUIRADEL_SOURCE_DIR/tests/e2e/lib.sh"
packaging=$QUIRADEL_SOURCE_DIR/packaging
command -v cpack >/dev/null || skip "cpack is not installed"
command -v dpkg-deb >/dev/null || skip "dpkg-deb is not installed"
command -v dpkg-shlibdeps >/dev/null || skip "dpkg-shlibdeps (dpkg-dev) is not installed"

cpack --config "$QUIRADEL_BUILD_DIR/CPackConfig.cmake" -B "$work_dir/package" >"$work_dir/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -20 "$work_dir/cpack.log")"
deb=$(ls "$work_dir"/package/quiradel_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "cpack made no .deb: $(tail -20 "$work_dir/cpack.log")"
note "made $(basename "$deb"), $(du -h "$deb" | cut -f1)"

# What the package must hold, file for file.
{
  printf '%s\n' \
    usr/bin/quiradel usr/bin/quiradel-capture \
    usr/libexec/quiradel/quiradel usr/libexec/quiradel/quiradel-capture \
    usr/share/applications/quiradel.desktop \
    usr/share/icons/hicolor/256x256/apps/quiradel.png \
    usr/share/man/man6/quiradel.6.gz usr/share/man/man1/quiradel-capture.1.gz
  sed 's|^|usr/share/quiradel/|' "$packaging/data_files.txt"
} | sort >"$work_dir/expected"
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '/$' | sort >"$work_dir/found"
diff -u "$work_dir/expected" "$work_dir/found" >"$work_dir/files.diff" ||
  fail "the package's files differ from the list (- missing, + extra):
$(cat "$work_dir/files.diff")"
note "$(wc -l <"$work_dir/found") files, as listed"

# dpkg-shlibdeps read the programs' libraries; the hand-made ones are there too.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 libmpg123-0 \
               libegl1 libglu1-mesa fonts-dejavu-core; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done
note "Depends: $depends"

root=$work_dir/root
dpkg-deb -x "$deb" "$root"
for program in quiradel quiradel-capture; do
  [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is not executable"
done
cmp -s "$root/usr/share/quiradel/quiradel.mp3" "$QUIRADEL_RUN_DIR/quiradel.mp3" ||
  fail "the packaged music is not the generated one"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/quiradel.desktop" ||
    fail "the desktop entry does not validate"
fi
for page in man6/quiradel.6.gz man1/quiradel-capture.1.gz; do
  warnings=$(zcat "$root/usr/share/man/$page" | groff -man -Tutf8 -ww -z 2>&1 || true)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

# The capture, started elsewhere, reads the data directory and writes here.
mkdir "$work_dir/elsewhere"
(cd "$work_dir/elsewhere" && "$root/usr/bin/quiradel-capture" --size 64x48 --fps 10 --to 0.5 \
   --frames frames) >"$work_dir/capture.log" 2>&1 ||
  fail "the unpacked capture failed: $(cat "$work_dir/capture.log")"
frames=$(ls "$work_dir/elsewhere/frames" | grep -c '^frame_.*\.png$' || true)
[ "$frames" = 5 ] || fail "the capture wrote $frames frames, not 5: $(cat "$work_dir/capture.log")"
[ -s "$work_dir/elsewhere/frames/music.wav" ] || fail "the capture wrote no music.wav"
note "the unpacked capture wrote $frames frames and the music from another directory"

# The demo, started elsewhere through its launcher, plays in a window.
start_xvfb 1024x768x24
demo_log=$work_dir/demo.log
run_launcher() { cd "$work_dir/elsewhere" && SDL_AUDIODRIVER=dummy "$root/usr/bin/quiradel"; }
run_bg run_launcher >"$work_dir/demo.out" 2>"$demo_log"
demo_pid=$bg_pid
# Keys typed as a viewer would, to the focused dialog (sending them to its
# window races with the window going away on Return).
id=$(wait_window "$dialog_title" 30) || fail "no setup dialog: $(cat "$demo_log")"
xdotool windowfocus --sync "$id" 2>/dev/null || true
xdotool key alt+f Return
id=$(wait_window "$demo_title" 30) || fail "no demo window: $(cat "$demo_log")"
sleep 1
kill -0 "$demo_pid" 2>/dev/null || fail "the demo ended by itself: $(cat "$demo_log")"
escape_demo "$id"
note "the unpacked launcher played the demo in a window and Escape ended it with 0"
