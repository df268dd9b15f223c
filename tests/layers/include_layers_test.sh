#!/usr/bin/env bash
# No include runs up a layer: shell > parts > resources, framework, music >
# platform. The code above the port layer reaches it only through its headers
# in platform/, never a backend's or the shared part's; inside the port layer
# the backends stand beside each other on platform/common and never reach into
# one another; the capture tool draws its closing box with the common painter,
# not the live backend's.
set -euo pipefail
root=${1:?source root}
cd "$root"

# Each rule: the folder whose sources are read, and the include prefixes it
# must not use.
rules=(
  "platform          shell/ parts/ resources/ framework/ music/ tools/ tests/ bench/"
  "platform/common   platform/live/ platform/headless/ platform/web/ platform/fake/"
  "platform/live     platform/headless/ platform/web/ platform/fake/"
  "platform/headless platform/live/ platform/web/ platform/fake/"
  "platform/web      platform/live/ platform/headless/ platform/fake/"
  "platform/fake     platform/live/ platform/web/"
  "resources         shell/ parts/ tools/ tests/ platform/common/ platform/native/ platform/surface/ platform/live/ platform/headless/ platform/web/ platform/fake/"
  "framework         shell/ parts/ tools/ tests/ platform/common/ platform/native/ platform/surface/ platform/live/ platform/headless/ platform/web/ platform/fake/"
  "music             shell/ parts/ tools/ tests/ platform/common/ platform/native/ platform/surface/ platform/live/ platform/headless/ platform/web/ platform/fake/"
  "parts             shell/ tools/ tests/ platform/common/ platform/native/ platform/surface/ platform/live/ platform/headless/ platform/web/ platform/fake/"
  "shell             tools/ tests/ platform/common/ platform/native/ platform/surface/ platform/live/ platform/headless/ platform/web/ platform/fake/"
  "tools/capture     platform/live/"
)

bad=0
for rule in "${rules[@]}"; do
  read -r folder forbidden <<<"$rule"
  [ -d "$folder" ] || continue
  for prefix in $forbidden; do
    while IFS= read -r hit; do
      echo "up a layer: $hit" >&2
      bad=1
    done < <(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"$prefix" "$folder" \
               --include='*.cpp' --include='*.h' || true)
  done
done
[ "$bad" = 0 ] && echo "no include runs up a layer"
exit "$bad"
