#!/usr/bin/env bash
# Writes the level gallery: docs/levels/level_NN.png (each level at its start and halfway through its
# recorded solution) and the contact sheet docs/levels/index.png. Needs no display.
#
#   tools/gallery.sh [DIR]      (default docs/levels)
set -euo pipefail
cd "$(dirname "$0")/.."
export GREMBLE_JOBS=${GREMBLE_JOBS:-3}
cmake --build build/release -j "$GREMBLE_JOBS" --target gremble >/dev/null
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec build/release/gremble --gallery "${1:-docs/levels}"
