#!/usr/bin/env bash
# A broken shipped file stops the game with a message naming it, whether the boot reads it before
# the loading screen (the catalogue) or on a worker while the screen shows (the map, the countries'
# names, a flag): exit status 1 and the file on stderr, each in a copy of the assets.
# Usage: broken_assets.sh VEXIL ASSETS
set -uo pipefail

vexil=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# run NAME FILE CONTENT: FILE of the copy replaced by CONTENT, the game started headless.
run() {
  local name=$1 file=$2 content=$3
  rm -rf "$work/assets" "$work/data"
  cp -r "$assets" "$work/assets"
  printf '%s' "$content" > "$work/assets/$file"
  VEXIL_ASSETS="$work/assets" "$vexil" --headless --frames 600 --data-dir "$work/data" \
    > "$work/out.log" 2>&1
  local status=$?
  if [ "$status" -ne 1 ] || ! grep -q "^vexil: .*$file" "$work/out.log"; then
    echo "$name: exit status $status, and stderr:"
    cat "$work/out.log"
    failures=$((failures + 1))
  else
    echo "$name: $(grep "^vexil: " "$work/out.log")"
  fi
}

run "a catalogue cut short" catalogue.json '{"Countries": ['
run "a map cut short" map.json '{"Format": 1, "Units'
run "names without a language" names.json '{"Format": 1, "Languages": {}}'
run "a flag cut short" flags/fr.svg '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 640'
((failures == 0))
