#!/usr/bin/env bash
# The saved state under a hostile machine, with the real program:
#   kill -9 at a random moment of a level played to its end, KILLS times over one data folder:
#     the store must always parse, and a level once on disk must never go;
#   two copies on one data folder, PAIRS times: the second plays without saving while the first
#     runs, takes the folder once the first is stopped, and what the first saved is kept.
# Usage: hostile_runs.sh VEXIL SCENARIO_DIR [KILLS] [PAIRS]. Prints the counts; exits non-zero on
# the first fault.
set -uo pipefail

vexil=$1
scenarios=$2
kills=${3:-40}
pairs=${4:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The store's GAME_DATA levels, or "bad" when the file does not parse.
levels() {
  python3 - "$1" <<'EOF'
import json, sys
try:
    store = json.load(open(sys.argv[1]))
    data = json.loads(store["GAME_DATA"]["string"]) if "GAME_DATA" in store else {"Levels": []}
    print(len(data["Levels"]))
except FileNotFoundError:
    print(0)
except Exception as e:
    print("bad", e)
EOF
}

data=$work/killed
mkdir -p "$data"
invalid=0
lost=0
best=0
for ((i = 1; i <= kills; ++i)); do
  "$vexil" --headless --data-dir "$data" --script "$scenarios/first_run_paint.scn" \
    > "$work/run.log" 2>&1 &
  pid=$!
  sleep "$(python3 -c "import random; print(round(random.uniform(0.5, 25), 2))")"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  now=$(levels "$data/prefs.json")
  if [[ $now == bad* ]]; then
    invalid=$((invalid + 1))
    echo "kill $i: the store does not parse: $now"
  elif ((now < best)); then
    lost=$((lost + 1))
    echo "kill $i: $best levels before, $now after"
  else
    best=$now
  fi
done
leftovers=$(find "$data" -name 'prefs.json.tmp-*' | wc -l)
echo "kill -9: $kills runs, $invalid invalid stores, $lost lost levels, $best levels kept," \
  "$leftovers temporary files left (removed by the next start)"

taken=0
kept=0
for ((i = 1; i <= pairs; ++i)); do
  shared=$work/pair-$i
  mkdir -p "$shared"
  # The first copy records a level and goes on running.
  "$vexil" --headless --data-dir "$shared" --script "$scenarios/first_run_paint.scn" \
    > "$work/first.log" 2>&1 &
  first=$!
  sleep 2
  "$vexil" --headless --data-dir "$shared" --frames 100000 > "$work/second.log" 2>&1 &
  second=$!
  wait "$first"
  for ((wait = 0; wait < 60; ++wait)); do
    grep -q "saves from now on" "$work/second.log" && break
    sleep 1
  done
  kill -TERM "$second" 2>/dev/null
  wait "$second" 2>/dev/null
  grep -q "another copy of the game is using" "$work/second.log" &&
    grep -q "saves from now on" "$work/second.log" && taken=$((taken + 1))
  saved=$(levels "$shared/prefs.json")
  [[ $saved != bad* ]] && ((saved >= 1)) && kept=$((kept + 1))
done
echo "two copies: $pairs pairs, $taken second copies took the folder once the first ended," \
  "$kept kept the first copy's level"

((invalid == 0 && lost == 0 && taken == pairs && kept == pairs))
