# What the callgrind measures share, sourced by frame_cost.sh and walk_cost.sh: their work folder, and the
# scenario scripts they play, each the way its docs/examples picture script plays it, up to a moment
# worth measuring.

# Sets `work`, the folder for the scripts and callgrind's profiles: $1 (kept) when it is given, a fresh
# folder removed at exit otherwise.
use_work_dir() {
  if [ -n "$1" ]; then
    work=$1
    mkdir -p "$work"
  else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
  fi
}

# The home world once it has settled: its first 72 frames after the load build the soldiers' surface, a tile a
# frame (walk_cost.sh measures that), and a quiet frame is measured after it.
home_settled="frames 90"

taps() {
  for key in "$@"; do printf 'tap %s\nframes 2\n' "$key"; done
}
# The forest's address, dialled on a fresh home world: the ring turns for about six seconds.
dial_forest="$home_settled
$(taps 36 17 11 27 31 22 20)"
# ...then locked, opened with the centre key and past the opening sequence.
open_forest="$dial_forest
seconds 6
tap Center
seconds 3"

# The home world's wave mission as docs/examples/wave_mission_picture.txt plays it, to $1 seconds after
# the player has stepped back and turned to the posts: about 35 s have gone by then.
wave_mission() {
  cat <<EOF
set AsReset Vrai
set AlreadyTutorialShow True
frames 1
tap MirekEOK
seconds 3
tap ButtonContinueDialogue
seconds 4
tap ButtonContinueDialogue
seconds 4
tap ButtonContinueDialogue
seconds 5
tap ButtonContinueDialogue
seconds 8
key D down
seconds 6
key D up
key S down
seconds 4.5
key S up
turn DevantPorte8
seconds $1
EOF
}
# The snow world's mission as docs/examples/snow_swarm_picture.txt plays it, to $1 seconds after the
# swarm phase has begun (about 34 s in).
snow_swarm() {
  cat <<EOF
set StoryMirekFinish True
load Snow_Scene_01
seconds 3
tap QuenbyOK
seconds 4
click ButtonContinueDialogue
seconds 6
click ButtonContinueDialogue
seconds 21
seconds $1
EOF
}
# The space level's first wave (three fighters, beside three capital ships) as a player fights it who
# keeps moving: the throttle opened as the wave warps in ahead and held, the fighter turning in a circle
# where it arrived, and the guns held down from $1 seconds after the throttle (a fighter that sits still
# is shot down within the measured frames, and the level starts again). The raiders make their runs at it
# all through.
space_fight() {
  cat <<EOF
load Holbry_SpaceCombat
frames 10
key Z down
seconds 1
key A down
seconds $1
key Space down
seconds 1.5
EOF
}
# The space-flight test as docs/examples/space_flight_test.txt flies it: boarded, throttle open, boosting.
flight_test="load SpaceFlightTest
frames 30
key F down
frames 1
key F up
frames 10
key Z down
seconds 2.5
key Z up
key Tab down
seconds 1.5"

# The same test's raiders in the fight, as docs/examples/space_raiders_fight_picture.txt flies to them:
# three fighters making their runs, where the test above has none yet.
raiders_fight="load SpaceFlightTest
frames 30
key F down
frames 1
key F up
key Z down
seconds 6
key Z up
key X down
seconds 1.5
key X up
seconds 1.5
key Z down
seconds 8
key Z up
key X down
seconds 1.5
key X up
seconds 10.5"

# Plays script $2 under callgrind with a dump before every frame, the store and the profiles in folder $1:
# says the instructions of the whole run, and writes to $1/frames.txt each dump's, one a line in order
# (the first holds the start-up, the last the frame before the final one; a dump whose frame loaded a
# scene says "load" after its figure). A fight's run makes thousands of dumps: each is read and removed
# once the next has come.
frame_by_frame() {
  local dir=$1 next=1
  mkdir -p "$dir/frames"
  : >"$dir/frames.txt"
  valgrind --tool=callgrind --dump-before='engine::Engine::frame(float)' --callgrind-out-file="$dir/frames/out" \
    "$wayring" --settings "$dir/store.db" --script "$2" >"$dir/log" 2>&1 &
  local run=$!
  drain() {
    local dump
    while [ -f "$dir/frames/out.$((next + $1))" ]; do
      dump=$dir/frames/out.$next
      { sed -n 's/^summary: //p' "$dump" | tr -d '\n'; grep -q 'Engine::activate' "$dump" && printf ' load'; echo; } \
        >>"$dir/frames.txt"
      rm "$dump"
      next=$((next + 1))
    done
  }
  while kill -0 "$run" 2>/dev/null; do
    drain 1
    sleep 1
  done
  wait "$run"
  drain 0
  rm -rf "$dir/frames"
  sed -n 's/.*Collected : //p' "$dir/log"
}
