#pragma once

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/install.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "support/engine_fixture.h"

namespace engine::testing {

// A headless engine with physics installed, and builders for the usual test shapes.
class PhysicsFixture : public EngineFixture {
 protected:
  // 1/32 s frames hold one or two 0.02 s steps; 64 of them are two seconds of game time.
  static constexpr float kStepFrame = 1.0f / 32.0f;

  PhysicsFixture() : world_(installPhysics(engine_)) {}

  static SceneObject& box(Scene& scene, std::string name, Vec3 position, Vec3 size,
                          int layer = kDefaultLayer) {
    SceneObject& o = scene.createObject(std::move(name));
    o.setPosition(position);
    o.setLayer(layer);
    o.addComponent<BoxCollider>(size);
    return o;
  }
  static SceneObject& ball(Scene& scene, std::string name, Vec3 position, float radius, float mass = 1.0f) {
    SceneObject& o = scene.createObject(std::move(name));
    o.setPosition(position);
    o.addComponent<SphereCollider>(radius);
    o.addComponent<Rigidbody>().setMass(mass);
    return o;
  }
  static std::vector<std::string> namesOf(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(h.object() != nullptr ? h.object()->name() : "?");
    return names;
  }

  PhysicsWorld& world_;
};

}  // namespace engine::testing
