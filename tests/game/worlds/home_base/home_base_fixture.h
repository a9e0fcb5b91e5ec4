#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/audio/sound_source.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text_label.h"
#include "game/core/stored_keys.h"
#include "game/gate/gate_states.h"
#include "game/gate/glyph_entry.h"
#include "game/player/controls/rigidbody_first_person_controller.h"
#include "game/travel/travel_fixture.h"
#include "game/worlds/home_base/home_base_gate_row.h"
#include "game/worlds/home_base/manage_wayring_haldor.h"

namespace game::testing {

// The home base on a headless engine: its state, its extras, and a player who can stand anywhere.
class HomeBaseFixture : public TravelFixture {
 protected:
  // How far in front of the console's keys a player stands to dial.
  static constexpr float kBeforeTheConsole = 2.6f;

  WorldGateState& base() { return ManageWayringHaldor::state(); }
  IrisState& iris() { return irisState(); }
  HomeBaseExtras& extras() { return homeBaseExtras(); }
  ManageWayringHaldor& haldor() { return *object("Wayring").getComponent<ManageWayringHaldor>(); }

  void loadBase() { load(scenes::kHomeBase); }
  // A visit on which the intro story has been played.
  void loadBaseAfterTheIntro() {
    store().setString(keys::kFirstTime, flags::kFalse);
    loadBase();
  }
  // Lets the arrival's push-out, the closing and the iris's closing run out.
  void settle() { seconds(3.5f); }

  // Puts the player there, turned to `yaw`; the view follows from this rotation.
  void standAt(engine::Vec3 position, float yaw) {
    engine::SceneObject& player = object("RigidBodyFPSController");
    player.setPosition(position);
    player.setEulerAngles({0.0f, yaw, 0.0f});
    player.getComponent<RigidbodyFirstPersonController>()->mouseLook.Init(player, object("MainCamera"));
    frames(1);
  }
  // In front of the console, on the floor, facing its keys.
  void standAtConsole() {
    const engine::SceneObject& console = object("KelpadHaldor");
    engine::Vec3 face = console.rotation() * engine::Vec3(0.0f, 0.0f, -1.0f);
    face = glm::normalize(engine::Vec3(face.x, 0.0f, face.z));
    engine::Vec3 at = console.position() + kBeforeTheConsole * face;
    at.y = kHomeBaseStart.y;
    standAt(at, glm::degrees(std::atan2(-face.x, -face.z)));
  }

  // Enters the glyphs as a player's taps do, a frame between two; the last one is tapped.
  void tapKeys(std::initializer_list<int> glyphs) {
    for (int g : glyphs) {
      tap(std::to_string(g));
      frames(1);
    }
  }
  int framesUntil(const std::function<bool()>& done, int most = 20000) {
    for (int n = 0; n < most; ++n) {
      if (done()) return n;
      frames(1);
    }
    ADD_FAILURE() << "never happened";
    return most;
  }
  std::string label() { return object("CalloryDialogue").getComponent<engine::TextLabel>()->text; }
  bool pending(int n) { return base().story.DialogueInProgress[static_cast<std::size_t>(n)]; }
  float lightRange(const std::string& name) { return object(name).getComponent<engine::Light>()->range(); }
  bool irisBlocks() { return object("Iris_Mesh (1)").getComponent<engine::Collider>()->enabled(); }
  bool effectPlaying(const std::string& name) {
    return object(name).getComponent<engine::ParticleSystem>()->isPlaying();
  }
  std::size_t count(std::string_view line) const {
    return static_cast<std::size_t>(std::count(logLines_.begin(), logLines_.end(), line));
  }
};

}  // namespace game::testing
