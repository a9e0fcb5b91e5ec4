#!/usr/bin/env bash
# Instructions a frame under callgrind, headless, per world and moment. A scenario script runs a prefix
# (load a world, dial, open the gate, or play into a fight) and then a number of frames twice over; the
# difference between the two runs over the frames between them is what one frame costs, start-up and the
# prefix cancelled out. A quiet world runs 1 and 300 frames; a fight runs 300 and 600, so that what it
# starts in its first frames (a wave warping in, a volley) is in both runs. Instruction counts do not
# depend on the machine's load, so the figures compare from run to run of the same build.
#
# Beside the mean, what a player feels: the longer run is dumped frame by frame (callgrind's dump before
# every Engine::frame), and over the last frames of it, as many as the mean is taken over, it gives the
# 95th percentile, the worst frame and how many frames cost more than the moment's budget. And the cost of
# one more enemy: each fight is played again with some of its enemies taken out at the same moment
# (`remove`), and the difference in the mean is shared out among them.
#
#   bench/frame_cost.sh [build/wayring] [case ...]      (all cases when none is named)
#
# FRAME_COST_KEEP=DIR keeps the scripts, callgrind's profile of the shorter run (DIR/CASE-1/out) and each
# frame's figure of the longer (DIR/CASE-n/frames.txt), for callgrind_annotate to say where the frames go.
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
    home-idle) echo "$home_settled" ;;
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
    home-wave) wave_mission 101 ;;
    snow-swarm) snow_swarm 40 ;;
    # The swarm left alone for two minutes: nothing bounds how many units the mother sends meanwhile.
    snow-swarm-2min) snow_swarm 120 ;;
    space-fight) space_fight 8 ;;
    space-flight-test) echo "$flight_test" ;;
    space-raiders) echo "$raiders_fight" ;;
    # Each fight again with some of its enemies taken out at the same moment: the cost of one more.
    *-fewer) prefix_of "${1%-fewer}" && echo "remove $(fewer_of "${1%-fewer}")" ;;
    *) return 1 ;;
  esac
}
# Whom a fight's fewer case takes out, and how many.
fewer_of() {
  case $1 in
    home-wave) echo "Korvash 6" ;;
    snow-swarm) echo "Skelder 6" ;;
    space-fight | space-raiders) echo "Raider * 2" ;;
    *) return 1 ;;
  esac
}
busy() {
  case $1 in
    home-wave* | snow-swarm* | space-fight* | space-flight-test | space-raiders*) return 0 ;;
    *) return 1 ;;
  esac
}
# What a frame of the moment may cost: the space level's fight 0.6 M, the other fights 0.4 M; the quiet
# worlds have none.
budget_of() {
  case $1 in
    space-fight*) echo 600000 ;;
    home-wave* | snow-swarm* | space-flight-test | space-raiders*) echo 400000 ;;
    *) echo 0 ;;
  esac
}
all_cases=(home-idle home-dialling home-open forest lava cave desert hunt snow home-base standalone practice-range
  template-practice home-wave home-wave-fewer snow-swarm snow-swarm-fewer space-fight space-fight-fewer
  space-flight-test space-raiders space-raiders-fewer)

collected() {
  sed -n 's/.*Collected : //p'
}

# Plays $2 once under callgrind: the instructions of the whole run.
instructions() {
  local dir=$work/$1
  mkdir -p "$dir"
  valgrind --tool=callgrind --callgrind-out-file="$dir/out" "$wayring" --settings "$dir/store.db" --script "$2" \
    >"$dir/log" 2>&1
  collected <"$dir/log"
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
  local one many window=$((second - first)) budget
  one=$(instructions "$name-1" "$work/$name-1.txt")
  many=$(frame_by_frame "$work/$name-n" "$work/$name-n.txt")
  budget=$(budget_of "$name")
  # The window's frames as the dumps hold them: the mean's, shifted by one (the last frame is in the dump
  # at exit, with the shutdown).
  tail -n "$window" "$work/$name-n/frames.txt" | cut -d' ' -f1 | sort -n >"$work/$name-n/window.txt"
  local p95 worst over
  p95=$(sed -n "$(((window * 95 + 99) / 100))p" "$work/$name-n/window.txt")
  worst=$(tail -1 "$work/$name-n/window.txt")
  if [ "$budget" -gt 0 ]; then
    over=$(awk -v b="$budget" '$1 > b { n++ } END { print n + 0 }' "$work/$name-n/window.txt")
  else
    over=-
  fi
  local removed
  removed=$(sed -n 's/^remove: \([0-9]*\) of.*/\1/p' "$work/$name-n/log")
  echo "$name $(((many - one) / window)) $p95 $worst $over/$window ${removed:-0}"
}

cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=("${all_cases[@]}")
# Two at a time: the machine is shared.
for name in "${cases[@]}"; do
  measure "$name" >"$work/$name.result" &
  while [ "$(jobs -rp | wc -l)" -ge 2 ]; do wait -n; done
done
wait
printf '%-20s %9s %9s %9s %9s\n' case "Ir/frame" p95 worst over
for name in "${cases[@]}"; do awk '{ printf "%-20s %9s %9s %9s %9s\n", $1, $2, $3, $4, $5 }' "$work/$name.result"; done
# One more enemy: what the whole fight costs a frame over what it costs with some taken out, shared
# among them.
echo
printf '%-20s %9s %9s\n' "one more enemy in" "Ir/frame" "taken out"
for name in "${cases[@]}"; do
  if [[ $name != *-fewer ]] || [ ! -f "$work/${name%-fewer}.result" ]; then continue; fi
  read -r _ fewer _ _ _ removed <"$work/$name.result"
  read -r _ whole _ <"$work/${name%-fewer}.result"
  if [ "$removed" -gt 0 ]; then
    printf '%-20s %9d %9d\n' "${name%-fewer}" $(((whole - fewer) / removed)) "$removed"
  fi
done
