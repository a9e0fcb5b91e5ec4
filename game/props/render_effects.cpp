#include "game/props/render_effects.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

namespace game {
namespace {

// Three quarters of a turn: the sine's lowest point, so the snow starts bare.
constexpr float kSineMinimumPhase = 4.71f;

// Each renderer keeps its own value in its override block, as a private material copy would.
void setOwnFloat(const engine::Handle<engine::Renderer>& handle, const char* property, float value) {
  engine::Renderer* r = handle.get();
  if (r == nullptr || !r->material()) return;
  engine::ShaderProperties block = r->propertyBlock();
  block.setFloat(property, value);
  r->setPropertyBlock(std::move(block));
}

}  // namespace

void isKinematic::onStart() {
  rigidbodies.clear();
  for (engine::Rigidbody* body : object().getComponentsInChildren<engine::Rigidbody>()) {
    body->setKinematic(true);
    rigidbodies.emplace_back(body);
  }
}

void DissolveOverTime::onStart() {
  meshRenderer = engine::Handle<engine::Renderer>(object().getComponent<engine::Renderer>());
}

void DissolveOverTime::onFrame() {
  setOwnFloat(meshRenderer, kCutoffProperty, std::sin(t * speed));
  t += time().deltaTime;
}

void SnowOverTime::onStart() {
  meshRenderer = engine::Handle<engine::Renderer>(object().getComponent<engine::Renderer>());
  totalTime = (1.0f / speed) * kSineMinimumPhase;
}

void SnowOverTime::onFrame() {
  setOwnFloat(meshRenderer, kSnowAmountProperty, (std::sin(totalTime * speed) + 1.0f) * 0.5f);
  totalTime += time().deltaTime;
}

}  // namespace game
