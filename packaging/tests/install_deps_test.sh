#!/usr/bin/env bash
# scripts/install_deps and scripts/play against a fake dpkg, apt-get, sudo and
# su, on a PATH that holds nothing else: which packages each set asks for, how
# it gets root (itself, sudo), and for a user who is neither root nor has sudo,
# the one message with the command to run as root, which really installs
# what is missing when root runs it, and status 1 before anything is built.
source "$QUIRADEL_SOURCE_DIR/tests/e2e/lib.sh"
scripts=$QUIRADEL_SOURCE_DIR/scripts

# The fakes. dpkg-query knows every package as installed but those in
# $FAKE_MISSING ("*" for all): a name ending in "~" is left with its
# configuration only, which is not installed either. Every apt-get, sudo,
# su and cmake call is written to $FAKE_CALLS.
bin=$work_dir/bin
sudo_bin=$work_dir/sudo_bin
mkdir "$bin" "$sudo_bin"
cat >"$bin/dpkg-query" <<'EOF'
#!/bin/bash
status=0
for name in "$@"; do
  case $name in -*) continue ;; esac
  case " $FAKE_MISSING " in
    *" * "*|*" $name "*) echo "dpkg-query: no packages found matching $name" >&2; status=1 ;;
    *" $name~ "*) echo "$name deinstall" ;;
    *) echo "$name installed" ;;
  esac
done
exit $status
EOF
cat >"$bin/id" <<'EOF'
#!/bin/bash
[ "$1" = -u ] && echo "$FAKE_UID"
EOF
cat >"$bin/apt-get" <<'EOF'
#!/bin/bash
echo "apt-get $* (as $FAKE_UID, DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-})" >>"$FAKE_CALLS"
EOF
cat >"$bin/cmake" <<'EOF'
#!/bin/bash
echo "cmake $*" >>"$FAKE_CALLS"
EOF
cat >"$bin/su" <<'EOF'
#!/bin/bash
echo "su $*" >>"$FAKE_CALLS"
[ "$1" = -c ] && FAKE_UID=0 exec bash -c "$2"
EOF
# Like sudo's env_reset, only the PATH (and the fakes' settings) pass on.
cat >"$sudo_bin/sudo" <<'EOF'
#!/bin/bash
echo "sudo $*" >>"$FAKE_CALLS"
exec /usr/bin/env -i PATH="$PATH" FAKE_UID=0 FAKE_MISSING="$FAKE_MISSING" FAKE_CALLS="$FAKE_CALLS" "$@"
EOF
chmod +x "$bin"/* "$sudo_bin"/*
# The real tools, linked after the chmod: a chmod through a link would change
# the system's own file (and fails for a user without root).
for tool in bash env awk grep cat dirname; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done

# Runs a script with the fakes: run_script UID PATH MISSING SCRIPT [ARGS...];
# sets $status, $out and $err, and $calls to what the fakes were asked.
run_script() {
  local uid=$1 path=$2 missing=$3 script=$4
  shift 4
  : >"$work_dir/calls"
  status=0
  env -i PATH="$path" FAKE_UID="$uid" FAKE_MISSING="$missing" FAKE_CALLS="$work_dir/calls" \
    "$script" "$@" >"$work_dir/out" 2>"$work_dir/err" || status=$?
  out=$(cat "$work_dir/out")
  err=$(cat "$work_dir/err")
  calls=$(cat "$work_dir/calls")
}
expect() { [ "$1" = "$2" ] || fail "$case: $3 is '$1', not '$2'
stdout: $out
stderr: $err
calls: $calls"; }
expect_in() { grep -qF -- "$2" <<<"$1" || fail "$case: no '$2' in $3: '$1'"; }
expect_not_in() { ! grep -qF -- "$2" <<<"$1" || fail "$case: '$2' in $3: '$1'"; }

# How each kind of user gets what is missing: cmake gone, fonts-dejavu-extra
# removed with its configuration kept.
missing_two="cmake fonts-dejavu-extra~"
install_two="install -y -qq --no-install-recommends cmake fonts-dejavu-extra"
# Fields: case; uid; sudo on PATH; set; status; the calls, in order, "|" between them.
as_root="(as 0, DEBIAN_FRONTEND=noninteractive)"
cases=(
  "all there;1000;no;play;0;"
  "root;0;no;play;0;apt-get update -qq $as_root|apt-get $install_two $as_root"
  "user with sudo;1000;yes;test;0;sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq|apt-get update -qq $as_root|sudo env DEBIAN_FRONTEND=noninteractive apt-get $install_two|apt-get $install_two $as_root"
)
for row in "${cases[@]}"; do
  IFS=';' read -r case uid sudo set expected_status expected_calls <<<"$row"
  path=$bin
  [ "$sudo" = yes ] && path=$sudo_bin:$bin
  missing=$missing_two
  [ "$case" = "all there" ] && missing=""
  run_script "$uid" "$path" "$missing" "$scripts/install_deps" "$set"
  expect "$status" "$expected_status" "the status"
  expect "$calls" "$(tr '|' '\n' <<<"$expected_calls")" "what apt-get was asked"
  [ "$case" != "all there" ] || expect "$out$err" "" "the output"
done
note "install_deps: silent when all is there; apt-get as root, through sudo for a user with it"

# The user without sudo: one message on stderr with the exact command, and
# nothing run. That command, run by root through su, installs the two.
case="user without sudo"
run_script 1000 "$bin" "$missing_two" "$scripts/install_deps" play
expect "$status" 1 "the status"
expect "$out" "" "stdout"
expect_in "$err" "you are not root and sudo is not installed" "stderr"
command_line=$(grep "^  su -c '" <<<"$err" || true)
expect "$command_line" "  su -c 'apt-get update && apt-get install --no-install-recommends cmake fonts-dejavu-extra'" \
  "the command to run as root"
expect_not_in "$err" "command not found" "stderr"
expect "$calls" "" "what was run"
: >"$work_dir/calls"
env -i PATH="$bin" FAKE_UID=1000 FAKE_CALLS="$work_dir/calls" bash -c "$command_line" ||
  fail "the command to run as root failed: $command_line"
expect "$(cat "$work_dir/calls")" "su -c apt-get update && apt-get install --no-install-recommends cmake fonts-dejavu-extra
apt-get update (as 0, DEBIAN_FRONTEND=)
apt-get install --no-install-recommends cmake fonts-dejavu-extra (as 0, DEBIAN_FRONTEND=)" "what su ran"
note "install_deps: without root or sudo, one message with the su command, which installs what is missing"

# The sets, with nothing installed: play has what builds and plays the demo
# and makes its package; test adds what the tests need.
case="play set"
run_script 1000 "$bin" "*" "$scripts/install_deps" play
play_command=$(grep "^  su -c '" <<<"$err" || true)
for p in cmake g++ dpkg-dev file libsdl2-dev libsdl2-ttf-dev libegl-dev libgl1-mesa-dri libmpg123-dev \
         libopenmpt-dev libfluidsynth-dev fluid-soundfont-gm libmp3lame-dev fonts-dejavu-core fonts-dejavu-extra; do
  expect_in "$play_command" " $p" "the play set"
done
for p in libgtest-dev clang valgrind xvfb xserver-xorg-video-dummy sox lame xdotool lintian ffmpeg; do
  expect_not_in "$play_command" " $p" "the play set"
done
case="test set"
run_script 1000 "$bin" "*" "$scripts/install_deps" test
test_command=$(grep "^  su -c '" <<<"$err" || true)
for p in cmake libsdl2-dev fonts-dejavu-extra libgtest-dev clang valgrind xvfb xserver-xorg-video-dummy sox lame \
         xdotool lintian ffmpeg desktop-file-utils groff-base; do
  expect_in "$test_command" " $p" "the test set"
done
case="no set"
run_script 1000 "$bin" "*" "$scripts/install_deps"
expect "$(grep "^  su -c '" <<<"$err" || true)" "$test_command" "the set asked for with none named"
case="unknown set"
run_script 0 "$bin" "" "$scripts/install_deps" everything
expect "$status" 2 "the status"
expect_in "$err" "usage: scripts/install_deps [play|test]" "stderr"
note "install_deps: play $(wc -w <<<"${play_command#*--no-install-recommends}" | tr -d ' ') packages, test $(wc -w <<<"${test_command#*--no-install-recommends}" | tr -d ' ')"

# scripts/play as a user who really is not root (nobody, when this test runs
# as root), without sudo: the message, status 1, and no build started. The
# scripts are copied where that user may read them, since the tree may be in
# root's home.
case="scripts/play without root or sudo"
mkdir -p "$work_dir/tree/scripts"
cp "$scripts/play" "$scripts/install_deps" "$work_dir/tree/scripts/"
real_bin=$work_dir/real_bin
mkdir "$real_bin"
cp -P "$bin"/* "$real_bin/"
ln -sf "$(command -v id)" "$real_bin/id"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || skip "setpriv is not installed, and this test runs as root"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "$work_dir"
  : >"$work_dir/calls"
  chmod 666 "$work_dir/calls"
fi
status=0
"${as_user[@]}" env -i PATH="$real_bin" FAKE_MISSING="$missing_two" FAKE_CALLS="$work_dir/calls" \
  "$work_dir/tree/scripts/play" >"$work_dir/out" 2>"$work_dir/err" || status=$?
out=$(cat "$work_dir/out")
err=$(cat "$work_dir/err")
calls=$(cat "$work_dir/calls")
expect "$status" 1 "the status"
expect_in "$err" "  su -c 'apt-get update && apt-get install --no-install-recommends cmake fonts-dejavu-extra'" "stderr"
expect_not_in "$err" "sudo: command not found" "stderr"
expect "$calls" "" "what was run"
note "scripts/play as uid $("${as_user[@]}" id -u) without sudo: the su command and status 1, nothing built"
