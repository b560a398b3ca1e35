#!/usr/bin/env bash
# Regenerates assets/flags (the processed flags and layers.json) from the pinned flag-icons
# package: builds flagbuild in build/flagbuild (Release) and runs it. Contact sheets go to
# tools/flags/out/. Extra arguments go to flagbuild, e.g. --only tr,gb for a quick look.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source="$root/tools/node_modules/flag-icons/flags/4x3"
if [ ! -d "$source" ]; then
    echo "flags: $source is missing; run 'npm ci' in tools/ first" >&2
    exit 1
fi
cmake -S "$root" -B "$root/build/flagbuild" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DVEXIL_BUILD_TESTS=OFF -DVEXIL_BUILD_BENCH=OFF > /dev/null
cmake --build "$root/build/flagbuild" --target flagbuild
"$root/build/flagbuild/tools/flags/flagbuild" --source "$source" --out "$root/assets/flags" \
    --overrides "$root/tools/flags/overrides.json" --sheets "$root/tools/flags/out" "$@"
