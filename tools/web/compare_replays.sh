#!/usr/bin/env bash
# Plays every recorded solution (content/solutions/*/*.txt: the 20 levels and the test levels) with
# the desktop program and with the WebAssembly command line under node, each in a fresh data folder,
# and compares the two reports byte for byte. A run that differs prints the first lines of the
# difference, and the script fails; both reports stay in the scratch folder for a closer look. Each
# run has 120 s (a solution takes well under one): a program that hangs fails its run.
#
#   tools/web/compare_replays.sh [DESKTOP] [NODE_RUNNER]
#
# DESKTOP defaults to build/release/gremble, NODE_RUNNER to build/web-node/gremble.js; build them
# first (tools/setup.sh build, tools/web/build.sh gremble). A missing program is an error, not a skip.
set -euo pipefail
cd "$(dirname "$0")/../.."

DESKTOP=${1:-build/release/gremble}
RUNNER=${2:-build/web-node/gremble.js}
for program in "$DESKTOP" "$RUNNER"; do
  if [ ! -f "$program" ]; then
    echo "compare_replays: $program is missing: build it first" >&2
    exit 2
  fi
done

SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/gremble-replays.XXXXXX")
export SDL_AUDIODRIVER=dummy

# play NAME LEVEL SCRIPT: both reports of one solution, in $SCRATCH/NAME.{desktop,web}.json.
play() {
  local name=$1 level=$2 script=$3
  timeout 120 "$DESKTOP" --headless --level "$level" --inputs "$script" --report "$SCRATCH/$name.desktop.json" \
    --data-dir "$SCRATCH/$name.desktop-data" >"$SCRATCH/$name.desktop.log" 2>&1 || true
  timeout 120 node "$RUNNER" --headless --level "$level" --inputs "$script" --report "$SCRATCH/$name.web.json" \
    --data-dir "$SCRATCH/$name.web-data" >"$SCRATCH/$name.web.log" 2>&1 || true
}

failed=0
count=0
for script in content/solutions/*/*.txt; do
  folder=$(basename "$(dirname "$script")")
  base=$(basename "$script" .txt)
  # A shipped level goes by its number, as the player reaches it; a test level by its path.
  if [ "$folder" = Level ]; then level=${base#Level_}; else level=$folder/$base; fi
  name=$folder-$base
  play "$name" "$level" "$script"
  count=$((count + 1))
  if [ ! -s "$SCRATCH/$name.desktop.json" ] || [ ! -s "$SCRATCH/$name.web.json" ]; then
    echo "FAIL $name: a report is missing (logs in $SCRATCH)"
    failed=$((failed + 1))
  elif ! cmp -s "$SCRATCH/$name.desktop.json" "$SCRATCH/$name.web.json"; then
    echo "FAIL $name: the reports differ (desktop <, web >):"
    diff "$SCRATCH/$name.desktop.json" "$SCRATCH/$name.web.json" | head -n 12 || true
    failed=$((failed + 1))
  fi
done

if [ "$failed" -ne 0 ]; then
  echo "compare_replays: $failed of $count recorded solutions play differently under node (reports in $SCRATCH)"
  exit 1
fi
echo "compare_replays: all $count recorded solutions give byte-identical reports on the desktop and under node"
rm -rf "$SCRATCH"
