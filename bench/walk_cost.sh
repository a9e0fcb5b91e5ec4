#!/usr/bin/env bash
# What a scene's walkers cost where a player would feel it, in instructions under callgrind, headless, 1/60 s
# frames:
#   - the navigation build of every scene that builds one, as the scene loads or over the frames after it
#     (the instructions spent in NavigationWorld::build and ::buildTile over its first two seconds);
#   - the 4 s of game around the first walk of a wave mission's soldier (the home world) and of a swarm
#     unit (the snow world), 2 s either side of the frame the first of them sets off in, played as
#     frame_cost.sh plays those fights: the run to the window's end less the run to its start;
#   - the worst frame of that whole run after the scene's load (every frame is dumped on its own, and a
#     frame that loads a scene is left out), and how many frames cost more than ten times the fight's
#     frame budget.
#
#   bench/walk_cost.sh [build/wayring]
#
# WALK_COST_KEEP=DIR keeps the scripts and callgrind's profiles in DIR.
set -euo pipefail
cd "$(dirname "$0")/.."

wayring=${1:-build/wayring}
# shellcheck source=bench/scenarios.sh
source bench/scenarios.sh
use_work_dir "${WALK_COST_KEEP:-}"

# The scenes that have walkers, by the line that loads them (the home world is where a fresh store starts).
walker_scenes=(Ancient_Egypt_U5 Snow_Scene_01 Holbry_SpaceCombat PracticeRange TemplatePractice SpaceCompanionsTest)
load_line() {
  if [ "$1" = Ancient_Egypt_U5 ]; then echo "frames 120"; else printf 'load %s\nframes 120\n' "$1"; fi
}

# The first soldier sets off 8.43 s after the player has turned to the posts (the first path is asked for
# between 8.4 and 8.5 s), the first unit 4.33 s into the swarm phase (38.33 s in); each window opens 2 s
# before.
window_start() {
  case $1 in
    home-wave-first-walk) wave_mission 6.43 ;;
    snow-swarm-first-walk) snow_swarm 2.33 ;;
  esac
}
window_cases=(home-wave-first-walk snow-swarm-first-walk)
window_seconds=4
frame_budget=400000 # both fights' budget for a frame

collected() {
  sed -n 's/.*Collected : //p'
}

build_cost() {
  local scene=$1 dir=$work/build-$1
  mkdir -p "$dir"
  load_line "$scene" >"$dir/script.txt"
  valgrind --tool=callgrind --toggle-collect='engine::NavigationWorld::build*' \
    --callgrind-out-file="$dir/out" "$wayring" --settings "$dir/store.db" --script "$dir/script.txt" 2>&1 |
    collected
}

window_cost() {
  local name=$1 dir=$work/$1
  mkdir -p "$dir"
  window_start "$name" >"$dir/start.txt"
  { cat "$dir/start.txt"; echo "seconds $window_seconds"; } >"$dir/end.txt"
  local start end
  start=$(valgrind --tool=callgrind --callgrind-out-file="$dir/start.out" "$wayring" --settings "$dir/start.db" \
    --script "$dir/start.txt" 2>&1 | collected)
  end=$(frame_by_frame "$dir/end" "$dir/end.txt")
  # The first dump holds the start-up; a frame that loads a scene is left out.
  local worst over
  worst=$(tail -n +2 "$dir/end/frames.txt" | grep -v load | sort -n | tail -1)
  over=$(tail -n +2 "$dir/end/frames.txt" | grep -v load | awk -v b=$((10 * frame_budget)) '$1 > b { n++ } END { print n + 0 }')
  printf '%-22s %13d %13d %8d\n' "$name" $((end - start)) "$worst" "$over"
}

# Two at a time: the machine is shared.
for scene in "${walker_scenes[@]}"; do
  printf '%-22s %13d\n' "$scene" "$(build_cost "$scene")" >"$work/build-$scene.result" &
  while [ "$(jobs -rp | wc -l)" -ge 2 ]; do wait -n; done
done
for name in "${window_cases[@]}"; do
  window_cost "$name" >"$work/$name.result" &
  while [ "$(jobs -rp | wc -l)" -ge 2 ]; do wait -n; done
done
wait
printf '%-22s %13s\n' scene "build Ir"
for scene in "${walker_scenes[@]}"; do cat "$work/build-$scene.result"; done
echo
printf '%-22s %13s %13s %8s\n' moment "Ir in 4 s" "worst frame" "over 10x"
for name in "${window_cases[@]}"; do cat "$work/$name.result"; done
