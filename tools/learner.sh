#!/usr/bin/env bash
# The learning player over the levels (tools/learner/main.cpp): every level played in a number of
# tries, each from its own seed (1, 2, ...) and with its own budget of attempts, several levels at once.
# Over all 20 shipped levels it writes the table to docs/levels/difficulty.json and the section "How hard
# each level is" of docs/levels/README.md; over levels named on the command line (numbers or test level
# paths such as TestLevel/Spike) it only prints the table.
#
#   tools/learner.sh [-j JOBS] [--tries N] [--attempts N] [LEVEL...]
#       (defaults: 4 jobs, 3 tries, 300 attempts, levels 1 to 20)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=4 tries=3 attempts=300 levels=()
while [ $# -gt 0 ]; do
    case "$1" in
        -j) jobs=$2; shift 2 ;;
        -j*) jobs=${1#-j}; shift ;;
        --tries) tries=$2; shift 2 ;;
        --attempts) attempts=$2; shift 2 ;;
        -*) echo "learner.sh: unknown option $1" >&2; exit 3 ;;
        *) levels+=("$1"); shift ;;
    esac
done
json=docs/levels/difficulty.json page=docs/levels/README.md
if [ ${#levels[@]} -eq 0 ]; then
    levels=($(seq 1 20))
else
    json= page=
fi
cmake --build build/release -j "$jobs" --target gremble_learner >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} LEARNER_OUT=$out LEARNER_ATTEMPTS=$attempts
for level in "${levels[@]}"; do
    for seed in $(seq 1 "$tries"); do echo "$level $seed"; done
done | xargs -P "$jobs" -n 2 sh -c \
    'build/release/gremble_learner --level "$0" --seed "$1" --attempts "$LEARNER_ATTEMPTS" \
         >"$LEARNER_OUT/$(echo "$0" | tr / _)-$1.json"'

: "${json:=$out/table.json}"
: "${page:=$out/table.md}"
build/release/gremble_learner --table "$json" --page "$page" "$out"/*-*.json
sed -n '/^## How hard each level is$/,/^## /p' "$page" | grep '^|'
