/*
 * Builds the part of the space level that the cloak, banner and horizon tests share, and wires it
 * into the space gate's class-wide state. A test calls buildLevel() first, because the handles
 * kept here and in that state are filled from the objects it creates. After that the tests run
 * frames, touch the horizon, and read the state, the settings or the active scene.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/ui/text_label.h"
#include "game/core/world_table.h"
#include "game/gate/gate_states.h"
#include "game/gate/world_extras.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/gimbal_controller.h"
#include "game/space/level/trigger_space.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/space/space_level_kit.h"

namespace game::testing {

// The HUD groups are made under these exact names on the "UI" canvas. The array's size is fixed,
// so a new name also needs a new count.
inline constexpr std::array<std::string_view, 11> kFlightHud = {
    "PrimaryFireButton", "FlightControlStickBg", "RollButtons",    "SecondaryFireButton",
    "ThrottleSlider",    "CameraButton",         "Health",         "HUDCursorTrue",
    "Reticle",           "AutoDialButton",       "InvisibleButton"};
inline constexpr int kShipLayer = 12;

// A scrap of the space level: the player's ship with its cloak, the flight HUD on "UI", the horizon
// "Cylinder" with its trip home, the banner, and the sounds and light the gate would have looked up
// (put into the space gate's state by hand, since no gate runs here). The home world is a bare scene.
class SpaceLevelFixture : public zeltra::testing::SpaceFixture {
 protected:
  SpaceLevelFixture() {
    // The gate state is class-wide and survives a scene load, so a cloak or an open gate left by
    // one test would reach the next. It is reset on both sides of every test.
    resetGateStates();
    // The trip home needs a scene registered under this name, and atHome() recognises the arrival
    // by the same name.
    engine_.scenes().add(std::string(scenes::kHomeWorld), [](engine::Scene& s) { s.createObject("Home"); });
  }
  ~SpaceLevelFixture() override { resetGateStates(); }

  void buildLevel() {
    build([this](engine::Scene& s) {
      engine::SceneObject& ship = s.createObject("PlayerVehicle");
      ship.setTag("Player");
      ship.setLayer(kShipLayer);
      ship.setLocalPosition({10.0f, 20.0f, 30.0f});
      ship.addComponent<engine::BoxCollider>(engine::Vec3(4.0f));
      cloak_ = ::scenes::space::shipCloak(s, ship, {3.0f, 1.0f, 5.0f});
      engine::SceneObject& ui = ::scenes::kit::canvas(s, "UI");
      for (std::string_view name : kFlightHud)
        ::scenes::kit::group(s, std::string(name), &ui, {100.0f, 50.0f, 0.0f});
      engine::SceneObject& horizon = s.createObject("Cylinder");
      horizon.setPosition({0.0f, 0.0f, 500.0f});
      trip_ = ::scenes::space::horizonTrip(s, horizon, {40.0f, 40.0f, 2.0f});
      banner_ = ::scenes::space::objectiveBanner(s, ui);
      for (const char* name : {"BruitTraversee", "VortexLoop", "Music1", "Music2", "Music3", "SkarvelLoop"}) {
        ::scenes::kit::sound(s, name, nullptr, 60.0f, true);
      }
      s.createObject("BleuLight").addComponent<engine::Light>().setIntensity(2.0f);
      engine::SceneObject& turret = s.createObject("Turret");
      engine::SceneObject& yaw = s.createObject("TurretYaw", &turret);
      // The pivot is a child object, so the gimbal turns the child and not the turret itself.
      turret.addComponent<zeltra::GimbalController>().horizontalPivot = yaw.handle();
    });
    // This has to follow build(), since each handle below is looked up by name among the objects
    // just created.
    WorldGateState& g = gateState(World::Space);
    g.world.BruitTraversee = sound("BruitTraversee");
    g.horizon.VortexLoop = sound("VortexLoop");
    g.world.Music1 = sound("Music1");
    g.world.Music2 = sound("Music2");
    g.world.Music3 = sound("Music3");
    spaceLevelExtras().SkarvelLoop = sound("SkarvelLoop");
    // This sound, the two labels and "Style 2" are not created by name above; they come from the
    // kit calls in the builder.
    g.story.glimskiffcloak2 = sound("glimskiffcloak2");
    g.story.ObjectifTitle =
        engine::Handle<engine::TextLabel>(object("ObjectifTitle").getComponent<engine::TextLabel>());
    g.story.ObjectifText =
        engine::Handle<engine::TextLabel>(object("ObjectifText").getComponent<engine::TextLabel>());
    g.story.Objectif = engine::Handle<engine::Animator>(object("Style 2").getComponent<engine::Animator>());
    g.horizon.BlueLight = engine::Handle<engine::Light>(object("BleuLight").getComponent<engine::Light>());
    // These four sounds run before a test begins, so that a test can see them stop; Music2 and
    // BruitTraversee start silent.
    for (SoundRef s :
         {g.horizon.VortexLoop, g.world.Music1, g.world.Music3, spaceLevelExtras().SkarvelLoop}) {
      s->play();
    }
  }

  SoundRef sound(const std::string& name) {
    return SoundRef(object(name).getComponent<engine::SoundSource>());
  }
  WorldGateState& gate() { return gateState(World::Space); }
  engine::SettingsStore& store() { return engine_.settings(); }
  // The fallback text lets a test tell a key that was not written from one that holds an empty
  // string.
  std::string stored(std::string_view key) { return store().getString(key, "(unset)"); }
  bool atHome() { return engine_.activeScene()->name() == scenes::kHomeWorld; }

  // Something with a collider and a tag touching the horizon.
  void touchHorizon(const std::string& tag) {
    engine::SceneObject& thing = scene().createObject("Visitor");
    thing.setTag(tag);
    auto& collider = thing.addComponent<engine::BoxCollider>(engine::Vec3(1.0f));
    // Calls the handler directly, so the visitor's position does not matter. The visitor is
    // destroyed only afterwards, as the handler is given a reference to its collider.
    trip_.trigger->onTriggerEnter(collider);
    scene().destroy(thing);
  }
  void enterOpenHorizon() {
    // Marks the gate open without a dial or an opening, then sends in a visitor with the player's
    // tag.
    gate().status.finishOpening();
    touchHorizon("Player");
  }

  ::scenes::space::ShipCloak cloak_;
  ::scenes::space::HorizonTrip trip_;
  ::scenes::space::ObjectiveBanner banner_;
};

}  // namespace game::testing
