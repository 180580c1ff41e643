#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer under the address and undefined-behaviour
# sanitizers (tree build/fuzz), then runs every target side by side on its seed corpus.
#
#   tools/fuzz.sh [SECONDS]    each target runs SECONDS (20 unless given)
#
# Seeds: fuzz/corpus/<target>/ and, where the game ships such files, the shipped ones (test levels,
# recorded solutions, sprite definitions). New inputs a run finds go to build/fuzz/found/<target>/,
# which later runs start from too. Inputs are cut at 64 KiB (the deepest seeds are whole in the
# content tests); a crash or a hang leaves its input in build/fuzz/crashes/ and the
# script fails, printing the fuzzer's report. Rerun one input: build/fuzz/<target>_fuzz <file>.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-20}
JOBS=${GREMBLE_JOBS:-$(nproc)}
TREE=build/fuzz

# clang 16: 14 cannot capture a structured binding in a lambda. A unity build in the sanitizer tree's
# batches of 8 keeps this tree quick to make (a file that breaks one breaks both); no tests in it.
cmake -S . -B "$TREE" -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_BUILD_TYPE=Debug -DGREMBLE_FUZZ=ON \
  -DGREMBLE_TESTS=OFF -DGREMBLE_BENCH=OFF -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 >/dev/null
cmake --build "$TREE" -j "$JOBS" --target level_content_fuzz input_script_fuzz sprite_definitions_fuzz \
  preferences_fuzz

declare -A SHIPPED=(
  [level_content]=content/resources/TestLevel
  [input_script]=content/solutions/TestLevel
  [sprite_definitions]=content/art
  [preferences]=
)

mkdir -p "$TREE/crashes" "$TREE/logs"
pids=()
for target in level_content input_script sprite_definitions preferences; do
  mkdir -p "$TREE/found/$target"
  # shellcheck disable=SC2086 # the shipped folder is one word or none
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 SDL_AUDIODRIVER=dummy \
    "$TREE/${target}_fuzz" -max_total_time="$SECONDS_EACH" -timeout=30 -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$TREE/crashes/$target-" "$TREE/found/$target" "fuzz/corpus/$target" ${SHIPPED[$target]} \
    >"$TREE/logs/$target.log" 2>&1 &
  pids+=("$!:$target")
done

failed=0
for entry in "${pids[@]}"; do
  pid=${entry%%:*} target=${entry#*:}
  if wait "$pid"; then
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$TREE/logs/$target.log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz: $target: no fault in ${SECONDS_EACH} s ($runs runs)"
  else
    echo "fuzz: $target: FAULT (report below; the input is in $TREE/crashes/)"
    tail -n 60 "$TREE/logs/$target.log"
    failed=1
  fi
done
exit $failed
