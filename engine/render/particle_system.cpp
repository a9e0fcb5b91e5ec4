/*
 * Runs an effect as a list of particle ages. Playing resets the emission clock and fires the
 * burst; each frame then ages particles, drops the expired ones and emits what the rate owes.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace engine {

template <class Action>
void ParticleSystem::forTree(bool withChildren, Action action) {
  if (!withChildren) {
    action(*this);
    return;
  }
  // Children are this object's and its descendants' effects, inactive ones included, as the whole
  // effect is one unit however its parts are switched.
  for (ParticleSystem* p : object().getComponentsInChildren<ParticleSystem>(true)) action(*p);
}

void ParticleSystem::play(bool withChildren) {
  forTree(withChildren, [](ParticleSystem& p) {
    if (p.emitting_) return;
    p.emitting_ = true;
    p.emittedFor_ = 0.0f;
    p.emissionCarry_ = 0.0f;
    p.emit(p.burstCount);
  });
}

void ParticleSystem::stop(bool withChildren) {
  forTree(withChildren, [](ParticleSystem& p) { p.emitting_ = false; });
}

void ParticleSystem::clear(bool withChildren) {
  forTree(withChildren, [](ParticleSystem& p) {
    p.emitting_ = false;
    p.ages_.clear();
  });
}

void ParticleSystem::emit(int count) {
  // Room stays at zero or more even if maxParticles was lowered below the live count, which keeps
  // the clamp's bounds in order.
  const int room = std::max(0, maxParticles - particleCount());
  ages_.insert(ages_.end(), static_cast<std::size_t>(std::clamp(count, 0, room)), 0.0f);
}

void ParticleSystem::step(float dt) {
  for (float& age : ages_) age += dt;
  // Ageing and expiry come before emission, so new particles start at age 0 and can take the freed
  // room.
  std::erase_if(ages_, [this](float age) { return age >= lifetime; });
  if (!emitting_) return;
  float emitTime = dt;
  if (!looping) {
    // The last step counts only the time left: duration 5 with 4.9 elapsed and a step of 0.25
    // emits for about 0.1 seconds.
    emitTime = std::min(dt, std::max(0.0f, duration - emittedFor_));
  }
  emittedFor_ += dt;
  emissionCarry_ += std::max(0.0f, emissionRate) * emitTime;
  // At rate 10 and steps of 0.016, each step owes 0.16, so the seventh emits one particle and
  // carries about 0.12.
  const float whole = std::floor(emissionCarry_);
  emissionCarry_ -= whole;
  emit(static_cast<int>(whole));
  if (!looping && emittedFor_ >= duration) emitting_ = false;
}

void ParticleSystem::onEnable() {
  if (playOnLoad) play(false);
}

void ParticleSystem::onFrame() {
  step(time().deltaTime);
}

}  // namespace engine
