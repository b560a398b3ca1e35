#!/usr/bin/env bash
# The way out with every outside server silent: the remote settings, the analytics collector and
# the network time each lead to a local socket that takes the connection and never answers. Once
# all three transfers are under way the game, in a window (SDL's dummy driver does), is asked to
# quit with SIGTERM; it must exit on its own with the signal's status, its store and its journal
# whole and nothing half-written beside them. A headless run would wait for the settings' answer
# frame by frame and never reach the time check, hence the window. Prints the time from the
# signal to the exit; fails only past a generous hang guard (the exit's own budget is far
# shorter, and is measured, not asserted).
#   silent_servers.sh VEXIL CONFIG WORK_DIR
set -uo pipefail

vexil=$1
config=$2
work=$3
rm -rf "$work"
mkdir -p "$work/data"

# Accepts on three loopback ports and holds every connection open without a byte back; each
# accepted connection adds a line to accepted.
python3 - "$work" <<'EOF' &
import os, select, socket, sys
work = sys.argv[1]
listeners = []
for name in ("remote", "collector", "time"):
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", 0))
    s.listen(16)
    listeners.append((name, s))
held = []
with open(os.path.join(work, "ports.tmp"), "w") as out:
    for name, s in listeners:
        out.write(f"{name} {s.getsockname()[1]}\n")
os.rename(os.path.join(work, "ports.tmp"), os.path.join(work, "ports"))
sockets = {s: name for name, s in listeners}
while True:
    ready, _, _ = select.select(list(sockets), [], [], 1.0)
    for s in ready:
        connection, _ = s.accept()
        held.append(connection)
        with open(os.path.join(work, "accepted"), "a") as log:
            log.write(sockets[s] + "\n")
EOF
server=$!
trap 'kill $server 2>/dev/null; [ -n "${game:-}" ] && kill -9 $game 2>/dev/null' EXIT

for ((i = 0; i < 100; ++i)); do [ -f "$work/ports" ] && break; sleep 0.1; done
[ -f "$work/ports" ] || { echo "the silent servers did not start"; exit 1; }
port() { awk -v name="$1" '$1 == name { print $2 }' "$work/ports"; }

# The shipped configuration with every server on a silent port; a batch of one event, so the
# collector is asked at once.
python3 - "$config" "$work/game.json" "$(port remote)" "$(port collector)" "$(port time)" <<'EOF'
import json, sys
config = json.load(open(sys.argv[1]))
remote, collector, time = sys.argv[3:6]
config["remote"].update({"url": f"http://127.0.0.1:{remote}/settings", "timeoutSeconds": 60})
config["analytics"].update({"collectorUrl": f"http://127.0.0.1:{collector}/events",
                            "batchSize": 1, "timeoutSeconds": 60})
config["time"].update({"url": f"http://127.0.0.1:{time}/", "timeoutSeconds": 60})
json.dump(config, open(sys.argv[2], "w"), indent=2)
EOF

"$vexil" --data-dir "$work/data" --config "$work/game.json" \
  > "$work/run.log" 2>&1 &
game=$!

# All three servers hold a connection of the game's.
for ((i = 0; i < 600; ++i)); do
  [ -f "$work/accepted" ] && [ "$(sort -u "$work/accepted" | wc -l)" -eq 3 ] && break
  kill -0 $game 2>/dev/null || break
  sleep 0.1
done
if [ ! -f "$work/accepted" ] || [ "$(sort -u "$work/accepted" | wc -l)" -ne 3 ]; then
  echo "the game did not reach all three servers:"
  cat "$work/accepted" 2>/dev/null
  tail -n 30 "$work/run.log"
  exit 1
fi
# A moment of play with the three transfers hanging.
sleep 1

start=$(date +%s.%N)
kill -TERM $game
# The hang guard: a game still running this long after the signal is stopped by force.
guard=10
(
  for ((t = 0; t < guard * 10; ++t)); do sleep 0.1; done
  kill -9 $game 2>/dev/null && echo killed
) > "$work/guard" &
watchdog=$!
wait $game
status=$?
end=$(date +%s.%N)
kill $watchdog 2>/dev/null
game=
awk -v a="$start" -v b="$end" -v s=$status 'BEGIN { printf "exit %.2f s after SIGTERM, status %d\n", b - a, s }'
if grep -q killed "$work/guard"; then
  echo "the game was still running $guard s after SIGTERM:"
  tail -n 30 "$work/run.log"
  exit 1
fi
if [ $status -ne 143 ]; then
  echo "the exit status is $status, not 143 (stopped by SIGTERM):"
  tail -n 30 "$work/run.log"
  exit 1
fi

# Whole files, and what the run recorded in them: every journal line an event, among them the
# ones the collector was asked to take; a store that parses and holds the run's first start.
python3 - "$work/data" <<'EOF' || { tail -n 30 "$work/run.log"; exit 1; }
import json, os, sys
data = sys.argv[1]
events = [json.loads(line) for line in open(os.path.join(data, "analytics.jsonl"))]
if not events:
    sys.exit("the journal holds no event")
store = json.load(open(os.path.join(data, "prefs.json")))
if not store:
    sys.exit("the store is empty")
leftovers = [name for name in os.listdir(data) if ".tmp" in name]
if leftovers:
    sys.exit(f"half-written files left: {leftovers}")
print(f"{len(events)} events in the journal, {len(store)} keys in the store")
EOF
if grep -q "could not be saved" "$work/run.log"; then
  echo "the run reported a lost save:"
  grep "could not be saved" "$work/run.log"
  exit 1
fi
