/*
 * Reduces the current shake sources to one level a frame and broadcasts it. Timed rumbles stay in
 * a list until they expire, while single-frame levels are kept as one running maximum. onFrame
 * drops expired rumbles, takes the largest level, raises onRumble and clears the single-frame
 * value. The derived manager supplies the listener by following the vehicle its agent enters.
 */
#include "game/space/framework/effects/rumble_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

Curve straightCurve(float from, float to) {
  Curve curve;
  curve.keys = {{0.0f, from}, {1.0f, to}};
  return curve;
}

Rumble::Rumble(bool distanceBased_, engine::Vec3 position_, float maxLevel_, float duration_,
               Curve rumbleCurve_, float startTime_)
    : distanceBased(distanceBased_),
      position(position_),
      maxLevel(maxLevel_),
      duration(duration_),
      rumbleCurve(std::move(rumbleCurve_)),
      startTime(startTime_) {}

void RumbleManager::onCreate() {
  instance_.claim(*this);
}

void RumbleManager::AddRumble(bool distanceBased, engine::Vec3 position, float maxLevel, float duration,
                              Curve rumbleCurve) {
  rumbles.emplace_back(distanceBased, position, maxLevel, duration, std::move(rumbleCurve), time().now());
}

// A level added after this frame's onFrame counts in the next one, since onFrame is what clears
// it.
void RumbleManager::AddSingleFrameRumble(float singleFrameRumbleLevel) {
  currentSingleFrameRumbleStrength = std::max(currentSingleFrameRumbleStrength, singleFrameRumbleLevel);
}

void RumbleManager::SetListener(engine::SceneObject* newListener) {
  listener = newListener != nullptr ? newListener->handle() : engine::Handle<engine::SceneObject>();
}

float RumbleManager::levelOf(const Rumble& rumble, float elapsed) const {
  // Half a second into a 1 s rumble of maxLevel 0.8 with a 1-to-0 curve, 250 from the listener,
  // the default falloff gives 0.75 * 0.5 * 0.8 = 0.3.
  const float strength = rumble.rumbleCurve.Evaluate(elapsed / rumble.duration);
  float distance = 0.0f;
  if (rumble.distanceBased) {
    if (const engine::SceneObject* from = listener.get())
      distance = glm::distance(from->position(), rumble.position);
  }
  // Without a distance (not distance-based, or no listener) a rumble gets the falloff at 0.
  const float falloff =
      maxEffectDistance != 0.0f ? rumbleDistanceFalloff.Evaluate(distance / maxEffectDistance) : 0.0f;
  return falloff * strength * rumble.maxLevel;
}

void RumbleManager::onFrame() {
  currentLevel = 0.0f;
  const float now = time().now();
  // Expired rumbles go first, so for a positive duration the curve is never read past 1.
  std::erase_if(rumbles, [now](const Rumble& r) { return now - r.startTime > r.duration; });
  for (const Rumble& rumble : rumbles)
    currentLevel = std::max(currentLevel, levelOf(rumble, now - rumble.startTime));
  currentLevel = std::max(currentLevel, currentSingleFrameRumbleStrength);
  // Quiet frames raise no event, so listeners have to settle by themselves.
  if (currentLevel > kMinBroadcastLevel) onRumble.raise(currentLevel);
  currentSingleFrameRumbleStrength = 0.0f;
}

void TamrikRumbleManager::onCreate() {
  RumbleManager::onCreate();
  // A listener or agent set beforehand wins; otherwise the search takes the first agent flagged as
  // a player.
  if (!listener && !listenerGameAgent && setFirstPlayerAsListener) {
    for (GameAgent* agent : scene().findComponents<GameAgent>()) {
      if (agent->isPlayer) {
        listenerGameAgent = engine::Handle<GameAgent>(agent);
        break;
      }
    }
  }
  if (GameAgent* agent = listenerGameAgent.get()) SetListener(agent);
}

void TamrikRumbleManager::SetListener(GameAgent* agent) {
  listenerGameAgent = engine::Handle<GameAgent>(agent);
  enteredVehicle_.attach(*this, agent, [this](Vehicle* vehicle) { SetListener(vehicle); });
}

// No vehicle clears the listener, after which distance-based rumbles are treated as if at distance
// 0.
void TamrikRumbleManager::SetListener(Vehicle* listenerVehicle) {
  RumbleManager::SetListener(listenerVehicle != nullptr ? &listenerVehicle->object() : nullptr);
}

}  // namespace game::zeltra
