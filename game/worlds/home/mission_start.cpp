/*
 * Starts the wave mission by switching the music and setting the home world's story state; Story1
 * then reads PyrmothDescend each frame and carries out the descent.
 */
#include "game/worlds/home/mission_start.h"

#include "engine/audio/sound_source.h"
#include "engine/scene/scene_object.h"
#include "game/shared/scene_helpers.h"

namespace game {

void startWaveMission(WorldGateState& home) {
  if (!playing(home.world.Music3)) {
    stop(home.world.Music1);
    stop(home.world.Music2);
    playUnlessPlaying(home.world.Music3);
  }
  home.story.PyrmothDescend = true;
  home.story.Story1Step = 1;
  if (auto* ship = home.story.Pyrmoth.get()) ship->setLocalScale(engine::Vec3(kMothershipScale));
}

}  // namespace game
