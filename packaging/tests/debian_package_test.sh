#!/usr/bin/env bash
# Makes the Debian package with CPack and checks it as a packager would:
# lintian finds no error or warning and no missing hardening; the package
# holds exactly the launchers in /usr/games, the programs, data, desktop entry,
# icons of every hicolor size with transparency, man pages, copyright and
# changelog; it declares its library dependencies; its changelog and copyright
# agree with the package and with LICENSE. The man pages name the data folder
# under the prefix installed to, for the package's /usr and for a plain
# install to /usr/local. The unpacked programs find their data from any
# directory: the capture renders frames, and the demo opens its dialog and
# window and ends with Escape.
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

# lintian, with its informational tags shown: no error or warning, and none
# of the hardening tags, which are informational.
if command -v lintian >/dev/null; then
  lintian_status=0
  # Its scratch files (mldbm-elf-*) stay in our folder, not in the shared TMPDIR.
  TMPDIR=$work_dir lintian --fail-on error,warning --display-info "$deb" >"$work_dir/lintian.log" 2>"$work_dir/lintian.err" ||
    lintian_status=$?
  [ "$lintian_status" = 0 ] || fail "lintian reports errors or warnings (status $lintian_status):
$(cat "$work_dir/lintian.log" "$work_dir/lintian.err")"
  if [ "${QUIRADEL_HARDENING_EXPECTED:-yes}" = yes ]; then
    if grep -q 'hardening-' "$work_dir/lintian.log"; then
      fail "lintian finds hardening missing: $(grep 'hardening-' "$work_dir/lintian.log")"
    fi
    note "lintian: no error, no warning, no missing hardening"
  else
    note "lintian: no error, no warning; a sanitized build has no hardening flags to check"
  fi
  while read -r line; do note "lintian: $line"; done <"$work_dir/lintian.log"
else
  note "lintian is not installed: the package is not linted (scripts/install_deps test installs it)"
fi

icon_sizes=(16 22 24 32 48 64 128 256)

# What the package must hold, file for file.
{
  printf '%s\n' \
    usr/games/quiradel usr/games/quiradel-capture \
    usr/libexec/quiradel/quiradel usr/libexec/quiradel/quiradel-capture \
    usr/share/applications/quiradel.desktop \
    usr/share/man/man6/quiradel.6.gz usr/share/man/man1/quiradel-capture.1.gz \
    usr/share/doc/quiradel/copyright usr/share/doc/quiradel/changelog.gz
  for size in "${icon_sizes[@]}"; do
    echo "usr/share/icons/hicolor/${size}x${size}/apps/quiradel.png"
  done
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
  [ -x "$root/usr/games/$program" ] || fail "usr/games/$program is not executable"
done
cmp -s "$root/usr/share/quiradel/quiradel.mp3" "$QUIRADEL_RUN_DIR/quiradel.mp3" ||
  fail "the packaged music is not the generated one"

# Each icon is a PNG of its folder's size with an alpha channel: the IHDR's
# width and height (bytes 16 to 23) and its colour type 6 (byte 25).
for size in "${icon_sizes[@]}"; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/quiradel.png
  read -r width height <<<"$(od -An -tu4 --endian=big -j16 -N8 "$icon")"
  colour_type=$(od -An -tu1 -j25 -N1 "$icon" | tr -d ' ')
  [ "$width x $height" = "$size x $size" ] || fail "the ${size}x${size} icon is $width x $height"
  [ "$colour_type" = 6 ] || fail "the ${size}x${size} icon has colour type $colour_type, not RGBA (6)"
done
note "icons of ${icon_sizes[*]} pixels, RGBA"

# The changelog is the package's: its latest entry has the package's version
# and is signed by the package's maintainer.
zcat "$root/usr/share/doc/quiradel/changelog.gz" >"$work_dir/changelog"
for field in Version Maintainer; do
  in_changelog=$(dpkg-parsechangelog -l "$work_dir/changelog" -S "$field")
  in_package=$(dpkg-deb -f "$deb" "$field")
  [ "$in_changelog" = "$in_package" ] ||
    fail "the changelog's $field is '$in_changelog', the package's '$in_package'"
done
# The copyright file's Expat licence (its paragraph of that name alone) is
# LICENSE's own text.
awk -v RS= '/^License: Expat\n/ { sub(/^[^\n]*\n/, ""); print; exit }' "$root/usr/share/doc/quiradel/copyright" |
  sed 's/^ //; s/^\.$//' >"$work_dir/expat"
sed -n '/^Permission is hereby granted/,$p' "$QUIRADEL_SOURCE_DIR/LICENSE" >"$work_dir/license"
diff -u "$work_dir/license" "$work_dir/expat" >"$work_dir/license.diff" ||
  fail "the copyright file's Expat text differs from LICENSE:
$(cat "$work_dir/license.diff")"
grep -qx "Copyright: 2026 the quiradel developers" "$root/usr/share/doc/quiradel/copyright" ||
  fail "the copyright file does not name LICENSE's holder"
note "the changelog and copyright agree with the package and LICENSE"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/quiradel.desktop" ||
    fail "the desktop entry does not validate"
fi

# The man pages name the folders under the prefix installed to: the package's
# /usr, and /usr/local for cmake --install from the same build.
local_root=$work_dir/local_root
DESTDIR=$local_root cmake --install "$QUIRADEL_BUILD_DIR" --prefix /usr/local >"$work_dir/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -20 "$work_dir/install.log")"
check_man_pages() {
  local tree=$1 prefix=$2 other=$3 page text warnings
  for page in man6/quiradel.6.gz man1/quiradel-capture.1.gz; do
    text=$(zcat "$tree$prefix/share/man/$page")
    grep -qF "$prefix/share/quiradel/" <<<"$text" || fail "$prefix/share/man/$page does not name $prefix/share/quiradel/"
    ! grep -qF "$other/share/quiradel" <<<"$text" || fail "$prefix/share/man/$page names $other/share/quiradel"
    warnings=$(groff -man -Tutf8 -ww -z <<<"$text" 2>&1 || true)
    [ -z "$warnings" ] || fail "$prefix/share/man/$page: $warnings"
  done
  text=$(zcat "$tree$prefix/share/man/man6/quiradel.6.gz")
  grep -qF "$prefix/libexec/quiradel/quiradel" <<<"$text" ||
    fail "$prefix/share/man/man6/quiradel.6.gz does not name $prefix/libexec/quiradel/quiradel"
}
check_man_pages "$root" /usr /usr/local
check_man_pages "$local_root" /usr/local /usr
note "the man pages name /usr/share/quiradel in the package and /usr/local/share/quiradel installed there"

# The capture, started elsewhere, reads the data directory and writes here;
# the /usr/local tree's launcher finds its own data just as well.
mkdir "$work_dir/elsewhere"
(cd "$work_dir/elsewhere" && "$root/usr/games/quiradel-capture" --size 64x48 --fps 10 --to 0.5 \
   --frames frames) >"$work_dir/capture.log" 2>&1 ||
  fail "the unpacked capture failed: $(cat "$work_dir/capture.log")"
frames=$(ls "$work_dir/elsewhere/frames" | grep -c '^frame_.*\.png$' || true)
[ "$frames" = 5 ] || fail "the capture wrote $frames frames, not 5: $(cat "$work_dir/capture.log")"
[ -s "$work_dir/elsewhere/frames/music.wav" ] || fail "the capture wrote no music.wav"
(cd "$work_dir/elsewhere" && "$local_root/usr/local/games/quiradel-capture" --size 64x48 --fps 10 --to 0.1 \
   --frames local_frames) >"$work_dir/local_capture.log" 2>&1 ||
  fail "the capture installed under /usr/local failed: $(cat "$work_dir/local_capture.log")"
[ -e "$work_dir/elsewhere/local_frames/frame_000000.png" ] ||
  fail "the capture installed under /usr/local wrote no frame: $(cat "$work_dir/local_capture.log")"
note "the unpacked capture wrote $frames frames and the music from another directory"

# The demo, started elsewhere through its launcher, plays in a window.
start_xvfb 1024x768x24
demo_log=$work_dir/demo.log
run_launcher() { cd "$work_dir/elsewhere" && SDL_AUDIODRIVER=dummy "$root/usr/games/quiradel"; }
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
