#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/player/controls/manage_controler.h"
#include "game/player/controls/rigidbody_first_person_controller.h"
#include "game/player/weapons/auto_rifle.h"
#include "scenes/kit/player_kit.h"
#include "scenes/kit/scene_kit.h"
#include "support/engine_fixture.h"

namespace game::testing {

// The kit's mobile player standing on a flat ground (top at y = 0) on the whole headless platform, with
// or without the on-screen controls. Without them ManageControler is switched off, so a test writes the
// controller's inputs itself.
class PlayerFixture : public engine::testing::EngineFixture {
 protected:
  static constexpr float kStandingY = 0.8f;  // half the capsule: its foot on the ground
  static constexpr float kSettleSeconds = 0.5f;

  PlayerFixture() {
    app::installPlatform(engine_, app::Options{});
    AutomaticGunScriptKavo::state() = AutomaticGunState{};
  }

  void loadPlayer(bool withControls, float yaw = 0.0f, std::function<void(engine::Scene&)> extra = {}) {
    load("PlayerTest", [withControls, yaw, extra](engine::Scene& s) {
      scenes::kit::group(s, "Ground", nullptr, {0.0f, -0.5f, 0.0f})
          .addComponent<engine::BoxCollider>(engine::Vec3(200.0f, 1.0f, 200.0f));
      engine::SceneObject& player = scenes::kit::mobilePlayer(s, {0.0f, kStandingY, 0.0f}, yaw);
      if (withControls) {
        scenes::kit::mobileControls(s, scenes::kit::canvas(s, "UI"));
      } else {
        player.getComponent<ManageControler>()->setEnabled(false);
      }
      if (extra) extra(s);
    });
  }
  void settle() { seconds(kSettleSeconds); }
  void seconds(float s, float frameTime = kFrame) {
    const double until = engine_.time().time + s;
    while (engine_.time().time < until) engine_.frame(frameTime);
  }

  engine::Scene& scene() { return *engine_.activeScene(); }
  engine::SceneObject& object(const std::string& name) {
    engine::SceneObject* o = scene().findAny(name);
    if (o == nullptr) throw std::runtime_error("no object " + name);
    return *o;
  }
  engine::SceneObject& player() { return object("RigidBodyFPSController"); }
  RigidbodyFirstPersonController& controller() {
    return *player().getComponent<RigidbodyFirstPersonController>();
  }
  engine::Rigidbody& body() { return *player().getComponent<engine::Rigidbody>(); }
  engine::SceneObject& camera() { return object("MainCamera"); }
  engine::ScriptedInput& input() { return *engine::scriptedInput(engine_); }
  // The screen centre of a UI element, in pixels.
  engine::Vec2 centreOf(const std::string& name) {
    return object(name).getComponent<engine::UiRect>()->screenRect().center();
  }
};

}  // namespace game::testing
