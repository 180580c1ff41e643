#!/usr/bin/env bash
# The WebAssembly build: the libraries once (tools/web/deps.sh), then the tree build/wasm through
# emcmake, which makes build/web/ (the page: index.html, gremble.js, gremble.wasm, gremble.data) and
# build/web-node/gremble.js (the command line under node:
# `node build/web-node/gremble.js --headless --level 1 --inputs content/solutions/Level/Level_1.txt`).
#
#   tools/web/build.sh [TARGET...]    the targets to build (default: both programs)
set -euo pipefail
cd "$(dirname "$0")/../.."

JOBS=${GREMBLE_JOBS:-$(nproc)}
WERROR=OFF
[ "${CI:-}" = "true" ] && WERROR=ON
# Debian's emcc runs its JS optimiser with the node on PATH, which does not search Debian's modules.
export NODE_PATH=/usr/share/nodejs

bash tools/web/deps.sh
emcmake cmake -S . -B build/wasm -DCMAKE_BUILD_TYPE=Release -DGREMBLE_WERROR="$WERROR" >/dev/null
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(gremble gremble_page)
cmake --build build/wasm -j "$JOBS" --target "${targets[@]}"
