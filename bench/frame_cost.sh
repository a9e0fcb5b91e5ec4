#!/usr/bin/env bash
# Instructions a frame under callgrind, headless, per world and gate state: a scenario script runs a
# prefix (load a world, dial, open the gate) and then 1 or 300 frames; the difference over 299 frames is
# what one frame costs, start-up and the prefix cancelled out. Instruction counts do not depend on the
# machine's load, so the figures compare from run to run of the same build.
#
#   bench/frame_cost.sh [build/wayring] [case ...]      (all cases when none is named)
set -euo pipefail
cd "$(dirname "$0")/.."

wayring=${1:-build/wayring}
shift || true
frames=300
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

taps() {
  for key in "$@"; do printf 'tap %s\nframes 2\n' "$key"; done
}
# The forest's address, dialled on a fresh home world: the ring turns for about six seconds.
dial_forest="frames 1
$(taps 36 17 11 27 31 22 20)"
# ...then locked, opened with the centre key and past the opening sequence.
open_forest="$dial_forest
seconds 6
tap Center
seconds 3"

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
    *) return 1 ;;
  esac
}
all_cases=(home-idle home-dialling home-open forest lava cave desert hunt snow home-base standalone practice-range
  template-practice)

instructions() {
  local dir=$work/$1
  mkdir -p "$dir"
  valgrind --tool=callgrind --callgrind-out-file="$dir/out" "$wayring" --settings "$dir/store.db" --script "$2" 2>&1 |
    sed -n 's/.*Collected : //p'
}

measure() {
  local name=$1 prefix
  prefix=$(prefix_of "$name") || { echo "no case named $name" >&2; return 1; }
  printf '%s\nframes 1\n' "$prefix" >"$work/$name-1.txt"
  printf '%s\nframes %d\n' "$prefix" "$frames" >"$work/$name-n.txt"
  local one many
  one=$(instructions "$name-1" "$work/$name-1.txt")
  many=$(instructions "$name-n" "$work/$name-n.txt")
  printf '%-18s %9d\n' "$name" $(((many - one) / (frames - 1)))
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
