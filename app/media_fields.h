#pragma once

namespace app {

class ScriptRunner;

// `print object` fields of the media components: ` material=NAME` (renderers), ` playing=0|1` (the
// sound source, else the particle effect, else the video player) and ` light=INTENSITY,RANGE`.
void installMediaFields(ScriptRunner& runner);

}  // namespace app
