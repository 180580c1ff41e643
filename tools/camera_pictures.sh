#!/usr/bin/env bash
# Pictures of the view at three moments of the recorded solutions (level 2 at frame 165, level 4 at
# 315, level 7 at 630: each in a jump, over the ground it will land on) on four screen shapes, as
# DIR/level<N>_f<K>_<shape>.png. Needs no display. docs/camera/ keeps them from before and after the
# camera that looks ahead and follows the ground.
#
#   tools/camera_pictures.sh [DIR]      (default docs/camera/after)
set -euo pipefail
cd "$(dirname "$0")/.."
export GREMBLE_JOBS=${GREMBLE_JOBS:-3}
cmake --build build/release -j "$GREMBLE_JOBS" --target gremble >/dev/null
dir=${1:-docs/camera/after}
mkdir -p "$dir"
shapes="portrait_window:540x960 tall_phone:390x844 landscape_window:960x540 tablet_4_3:768x1024"
for moment in 2:165 4:315 7:630; do
    level=${moment%%:*} frame=${moment##*:}
    for shape in $shapes; do
        SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} build/release/gremble --level "$level" \
            --inputs "content/solutions/Level/Level_$level.txt" --frames "$frame" --window-size "${shape##*:}" \
            --screenshot "$dir/level${level}_f${frame}_${shape%%:*}.png"
    done
done
