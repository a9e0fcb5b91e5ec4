/*
 * Runs the small interactive props: lamps, monitors, a door to another scene and a spike pit, plus
 * the lookup of a pressed object. Lamps and monitors find their renderer in onStart and write
 * their state to it every frame, so other code only has to change their public fields.
 * ControlAnimateLights does just that, setting on for its lamps from a timer. The door and the
 * spikes react to trigger entries by objects with the player's tag.
 */
#include "game/props/world_props.h"

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace game {
namespace {

constexpr int kSheetSide = 4;
constexpr float kTileSize = 0.25f;
constexpr engine::Vec2 kOffTile{0.0f, 0.5f};
constexpr engine::Vec4 kScreenOn{1.517f, 1.517f, 1.517f, 1.0f};
constexpr engine::Vec4 kScreenOff{0.3f, 0.3f, 0.3f, 0.3f};
constexpr const char* kRunCall = "Run";

// Takes the engine and the scene number as arguments, so nothing is read from the door after the
// wait.
engine::Routine loadAfter(engine::Engine* engine, int buildIndex) {
  co_await engine::waitSeconds(kDoorLoadDelay);
  engine->loadScene(buildIndex);
}

// Gives null both for a missing object and for one without a renderer, and the onFrame methods
// then do nothing.
engine::Renderer* rendererOf(const engine::Handle<engine::SceneObject>& o) {
  const engine::SceneObject* found = o.get();
  return found != nullptr ? found->getComponent<engine::Renderer>() : nullptr;
}

}  // namespace

engine::SceneObject* objectPressed(const engine::Component& from, engine::TriggerHits triggers) {
  const auto* input = from.engine().system<engine::Input>();
  const auto* physics = engine::physicsOf(from);
  const engine::Camera* camera = engine::findMainCamera(from.scene());
  if (input == nullptr || physics == nullptr || camera == nullptr || !input->worldPointerDown())
    return nullptr;
  // Only the first hit counts, so something standing in front of a prop takes the press. The
  // triggers argument is passed on to the ray's filter.
  const auto hit = physics->raycast(camera->screenPointToRay(input->pointedPosition()), engine::kUnlimited,
                                    {.triggers = triggers});
  return hit ? hit->object() : nullptr;
}

engine::Vec4 ButtonLamp::emissionOf(bool on, eColor colour) {
  if (!on) return engine::Vec4(0.0f);
  switch (colour) {
    case eColor::Red:
      return {1.0f, 0.0f, 0.02f, 1.0f};
    case eColor::Yellow:
      return {1.0f, 0.65f, 0.0f, 1.0f};
    case eColor::Green:
      return {0.15f, 1.0f, 0.0f, 1.0f};
    case eColor::Blue:
      return {0.0f, 0.33f, 1.0f, 1.0f};
  }
  // Reached only by a value outside the four named colours, which stays dark.
  return engine::Vec4(0.0f);
}

void ButtonLamp::onStart() {
  rend = engine::Handle<engine::Renderer>(rendererOf(lamp));
}

void ButtonLamp::onFrame() {
  engine::Renderer* r = rend.get();
  if (r == nullptr) return;
  // Starts from the present block so that other overrides on the same renderer survive the write.
  engine::ShaderProperties block = r->propertyBlock();
  block.setColour(kEmissionColor, emissionOf(on, lightColor));
  r->setPropertyBlock(std::move(block));
}

void ControlAnimateLights::onStart() {
  // The first flicker after startTime, then one every interval.
  callLater(kRunCall, startTime, [this] {
    Run();
    struct Repeat {
      ControlAnimateLights* self;
      // Runs, then books a copy of itself, which keeps the chain going. With the default times the
      // lamps change at about 1, 2 and 3 seconds.
      void operator()() const {
        self->Run();
        self->callLater(kRunCall, self->interval, Repeat{self});
      }
    };
    callLater(kRunCall, interval, Repeat{this});
  });
}

void ControlAnimateLights::Run() {
  for (const auto& handle : controls) {
    // The upper end is excluded, so the draw is 0 or 1. result keeps only the last draw.
    result = engine().random().rangeExclusive(0, 2);
    if (ButtonLamp* lamp = handle.get()) lamp->on = result != 0;
  }
}

// Tiles count along x first, then y: image 6 is column 2, row 1, giving (0.5, 0.25). The off tile
// at (0, 0.5) is the same one as image 8.
engine::Vec2 Monitor::tileOffset(bool on, int screenImage) {
  if (!on) return kOffTile;
  return {static_cast<float>(screenImage % kSheetSide) * kTileSize,
          static_cast<float>(screenImage / kSheetSide) * kTileSize};
}

void Monitor::onStart() {
  rend = engine::Handle<engine::Renderer>(rendererOf(screen));
}

void Monitor::onFrame() {
  engine::Renderer* r = rend.get();
  if (r == nullptr) return;
  engine::ShaderProperties block = r->propertyBlock();
  block.setColour(kEmissionColor, on ? kScreenOn : kScreenOff);
  const engine::Vec2 offset = tileOffset(on, screenImage);
  block.setColour(kMainTexOffset, engine::Vec4(offset, 0.0f, 0.0f));
  r->setPropertyBlock(std::move(block));
}

void Door_SceneChange::onTriggerEnter(engine::Collider& other) {
  if (!other.object().hasTag(kPlayerTag) || !canFade) return;
  // Cleared before the wait begins, so walking in again during the fade cannot start a second
  // load.
  canFade = false;
  if (engine::Animator* a = _animator.get()) a->setTrigger(kFadeTrigger);
  startRoutine(loadAfter(&engine(), level_id));
}

void SpikesDeath::onTriggerEnter(engine::Collider& other) {
  if (!other.object().hasTag(kPlayerTag)) return;
  if (engine::Animator* a = FadeRed.get()) a->setTrigger(kFadeTrigger);
  // The flash does not depend on a spawn point: without one the player stays in place.
  if (const engine::SceneObject* spawn = Spawn.get()) other.object().setPosition(spawn->position());
}

}  // namespace game
