#!/usr/bin/env bash
# Fails when a source file includes a header of a higher layer, or of a layer beside its own, in the
# order tools/layers.txt gives. Only the project's own quoted includes count ("engine/…"); an include
# of a folder that is no layer is an error too, so a new folder is placed in the order before use.
#
#   tools/check_layers.sh          check the tree, print each faulty include as file:line: reason
#
# Exit status 0 when every include points down, 1 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

awk '
  # layers.txt: each line a rank, each word a layer folder.
  FNR == NR {
    sub(/#.*/, "")
    if (NF == 0) next
    ++rank
    for (i = 1; i <= NF; ++i) rankOf[$i] = rank
    next
  }
  # The layer of a path: its longest leading folder that is a layer, or "".
  function layerOf(path,    best, l) {
    best = ""
    for (l in rankOf)
      if (index(path, l "/") == 1 && length(l) > length(best)) best = l
    return best
  }
  {
    if (!match($0, /^[ \t]*#[ \t]*include[ \t]*"[^"]+"/)) next
    target = substr($0, RSTART, RLENGTH)
    sub(/^[^"]*"/, "", target)
    sub(/"$/, "", target)
    if (index(target, "/") == 0) next  # beside the file itself
    from = layerOf(FILENAME)
    to = layerOf(target)
    where = FILENAME ":" FNR ": "
    if (to == "") {
      print where "\"" target "\" is in no layer of tools/layers.txt"
      bad = 1
    } else if (rankOf[to] > rankOf[from]) {
      print where from " includes the higher layer " to " (\"" target "\")"
      bad = 1
    } else if (rankOf[to] == rankOf[from] && to != from) {
      print where from " includes " to ", a layer beside it (\"" target "\")"
      bad = 1
    }
  }
  END { exit bad }
' tools/layers.txt $(
  # Every source file of a layer.
  for layer in $(sed 's/#.*//' tools/layers.txt); do
    if [ -d "$layer" ]; then find "$layer" -type f \( -name '*.h' -o -name '*.cpp' \); fi
  done | sort -u
) && echo "layers: every include points down"
