#!/usr/bin/env bash
# The engine's frame natively and in WebAssembly under node, on the peer scene and on a level, timed
# by the same program (bench/web/frame_timing.cpp) one after the other on this machine, with the
# ratio web / native for each (the target is 1.6 or less), and the heap allocations a steady frame
# makes on each side (the target is 0). This is the one measure of the web frame against the native
# one: the same frames, the same clock, the same counting operator new. Builds both programs first.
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
value() { awk -v k="$1" '$1 == k {print $2}' <<<"$2"; }
echo "frame            native_us   web_us   ratio   native_allocs   web_allocs"
for name in peer_scene level_frame; do
  awk -v k="$name" -v n="$(value "${name}_us" "$native")" -v w="$(value "${name}_us" "$web")" \
    -v na="$(value "${name}_allocs" "$native")" -v wa="$(value "${name}_allocs" "$web")" \
    'BEGIN {printf "%-15s %10.2f %8.2f %7.2f %15.3f %12.3f\n", k, n, w, w / n, na, wa}'
done
