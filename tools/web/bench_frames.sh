#!/usr/bin/env bash
# The engine's frame natively and in WebAssembly under node, on the peer scene and on a level, timed
# by the same program (bench/web/frame_timing.cpp) one after the other on this machine, with the
# ratio web / native for each (the target is 1.6 or less). Builds both programs first.
#
#   tools/web/bench_frames.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

JOBS=${GREMBLE_JOBS:-$(nproc)}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
{ cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release &&
  cmake --build build/release -j "$JOBS" --target frame_timing &&
  bash tools/web/build.sh frame_timing; } >"$log" 2>&1 || { tail -n 30 "$log"; exit 1; }

export SDL_AUDIODRIVER=dummy
native=$(build/release/frame_timing)
web=$(node build/web-node/frame_timing.js)
echo "frame            native_us   web_us   ratio"
for name in peer_scene_us level_frame_us; do
  n=$(awk -v k="$name" '$1 == k {print $2}' <<<"$native")
  w=$(awk -v k="$name" '$1 == k {print $2}' <<<"$web")
  awk -v k="${name%_us}" -v n="$n" -v w="$w" 'BEGIN {printf "%-15s %10.2f %8.2f %7.2f\n", k, n, w, w / n}'
done
