#!/usr/bin/env bash
# Instructions a frame under callgrind, headless, per world and moment. A scenario script runs a prefix
# (load a world, dial, open the gate, or play into a fight) and then a number of frames twice over; the
# difference between the two runs over the frames between them is what one frame costs, start-up and the
# prefix cancelled out. A quiet world runs 1 and 300 frames; a fight runs 300 and 600, so that what it
# starts in its first frames (a wave warping in, a volley) is in both runs. Instruction counts do not
# depend on the machine's load, so the figures compare from run to run of the same build.
#
#   bench/frame_cost.sh [build/wayring] [case ...]      (all cases when none is named)
#
# FRAME_COST_KEEP=DIR keeps the scripts and callgrind's profiles in DIR (DIR/CASE-1/out, DIR/CASE-n/out),
# for callgrind_annotate to say where the frames go.
set -euo pipefail
cd "$(dirname "$0")/.."

wayring=${1:-build/wayring}
shift || true
quiet_frames=300
busy_frames=300
# shellcheck source=bench/scenarios.sh
source bench/scenarios.sh
use_work_dir "${FRAME_COST_KEEP:-}"

prefix_of() {
  case $1 in
    home-idle) echo "frames 1" ;;
    home-dialling) echo "$dial_forest" ;;
    home-open) echo "$open_forest" ;;
    forest) echo "load Scene_01" ;;
    lava) echo "load Apocalyptic_Scene" ;;
    cave) echo "load Ravok_Cave_Scene" ;;
    desert) echo "load Ravok_Desert" ;;
    hunt) echo "load Scene_06" ;;
    snow) echo "load Snow_Scene_01" ;;
    home-base) echo "load DemosceneRestoreBackup" ;;
    standalone) echo "load WayringStandalone" ;;
    practice-range) echo "load PracticeRange" ;;
    template-practice) echo "load TemplatePractice" ;;
    # The fights, and the same fights with fewer enemies, which give the cost of one more (the raiders
    # against the flight test before they come).
    home-wave) wave_mission 101 ;;
    home-wave-fewer) wave_mission 30 ;;
    snow-swarm) snow_swarm 40 ;;
    snow-swarm-fewer) snow_swarm 10 ;;
    space-fight) space_fight 8 ;;
    space-flight-test) echo "$flight_test" ;;
    space-raiders) echo "$raiders_fight" ;;
    *) return 1 ;;
  esac
}
busy() {
  case $1 in
    home-wave* | snow-swarm* | space-fight* | space-flight-test | space-raiders) return 0 ;;
    *) return 1 ;;
  esac
}
all_cases=(home-idle home-dialling home-open forest lava cave desert hunt snow home-base standalone practice-range
  template-practice home-wave home-wave-fewer snow-swarm snow-swarm-fewer space-fight
  space-flight-test space-raiders)

instructions() {
  local dir=$work/$1
  mkdir -p "$dir"
  valgrind --tool=callgrind --callgrind-out-file="$dir/out" "$wayring" --settings "$dir/store.db" --script "$2" 2>&1 |
    sed -n 's/.*Collected : //p'
}

measure() {
  local name=$1 prefix first second
  prefix=$(prefix_of "$name") || { echo "no case named $name" >&2; return 1; }
  if busy "$name"; then
    first=$busy_frames second=$((2 * busy_frames))
  else
    first=1 second=$quiet_frames
  fi
  printf '%s\nframes %d\n' "$prefix" "$first" >"$work/$name-1.txt"
  printf '%s\nframes %d\n' "$prefix" "$second" >"$work/$name-n.txt"
  local one many
  one=$(instructions "$name-1" "$work/$name-1.txt")
  many=$(instructions "$name-n" "$work/$name-n.txt")
  printf '%-18s %9d\n' "$name" $(((many - one) / (second - first)))
}

cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=("${all_cases[@]}")
# A few at a time: the machine is shared.
for name in "${cases[@]}"; do
  measure "$name" >"$work/$name.result" &
  while [ "$(jobs -rp | wc -l)" -ge 4 ]; do wait -n; done
done
wait
printf '%-18s %9s\n' case "Ir/frame"
for name in "${cases[@]}"; do cat "$work/$name.result"; done
