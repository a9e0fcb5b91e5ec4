#include "game/worlds/snow/manage_wayring_snow.h"

#include "engine/animation/animation_player.h"
#include "engine/render/particle_system.h"
#include "game/gate/gate_states.h"
#include "game/worlds/snow/snow_gate_row.h"

namespace game {

namespace {
constexpr float kDialogueAway = 2000.0f;  // along the panel's local x, from where the scene put it
constexpr int kFirstDialogue = 1;
}  // namespace

ManageWayringSnow::ManageWayringSnow() : ComponentOf(state(), kSnowWorldGate) {}

WorldGateState& ManageWayringSnow::state() {
  return gateState(World::Snow);
}

void ManageWayringSnow::startWorld() {
  StoryPart& story = worldState().story;
  if (auto* crash = story.DrevanCrash.get()) crash->stop();
  // The bomber waits at scale 0 until the mission shows it crashing.
  if (auto* bomber = story.Drevan.get()) bomber->setLocalScale(engine::Vec3(0.0f));
  for (const auto& fire : {story.DrevanFumee1, story.DrevanFumee2}) {
    if (auto* effect = fire.get()) effect->stop();
  }
  if (auto* panel = story.Dialogue.get()) {
    panel->setLocalPosition(panel->localPosition() - engine::Vec3(kDialogueAway, 0.0f, 0.0f));
  }
  story.DialogueInProgress.fill(false);
  story.DialogueInProgress[kFirstDialogue] = true;
}

}  // namespace game
