#!/usr/bin/env bash
# Counts the instructions of one peer-scene frame through the engine and through bare Box2D, and their
# ratio, under callgrind (instruction counts repeat exactly, even on a loaded machine). Each side is
# run at 0 and at 20,000 frames; a frame costs the difference over 20,000, so building the scene and
# starting the process cancel out.
#
#   tools/peer_scene_instructions.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export GREMBLE_JOBS=${GREMBLE_JOBS:-3}
cmake --build build/release -j "$GREMBLE_JOBS" --target bench_peer_scene >/dev/null
command -v valgrind >/dev/null || { echo "needs valgrind" >&2; exit 1; }
frames=20000
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for side in 0 1; do
    for f in 0 "$frames"; do
        valgrind --tool=callgrind --callgrind-out-file=/dev/null build/release/bench_peer_scene \
            --benchmark_filter="BM_PeerSceneOneSide/side:$side/frames:$f/" >/dev/null 2>"$out/$side.$f" &
    done
done
wait
# valgrind ends its report with "Collected : N", the instructions run.
collected() { sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$out/$1" | tail -1; }
engine=$((($(collected 0.$frames) - $(collected 0.0)) / frames))
raw=$((($(collected 1.$frames) - $(collected 1.0)) / frames))
echo "instructions per frame: engine $engine, raw Box2D $raw"
awk -v e="$engine" -v r="$raw" 'BEGIN { printf "ratio %.4f\n", e / r }'
