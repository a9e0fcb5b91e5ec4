#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/renderer.h"
#include "engine/settings/memory_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"
#include "game/core/stored_keys.h"
#include "game/core/world_table.h"
#include "game/gate/gate_names.h"
#include "game/gate/gate_states.h"
#include "game/gate/glyph_entry.h"
#include "game/story/story_states.h"
#include "game/worlds/home/manage_wayring.h"
#include "game/worlds/snow/swarm_mission_state.h"
#include "game/worlds/standalone/manage_wayring2.h"
#include "scenes/scene_catalog.h"
#include "support/class_wide_state.h"
#include "support/pointer_taps.h"
#include "support/turn_player.h"

namespace game::testing {

// The home world on a headless engine with the whole platform, an in-memory store and a captured log.
class HomeWorldFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64.0f;

  HomeWorldFixture()
      : engine_(std::make_unique<engine::MemorySettings>(), std::make_unique<engine::DesktopPermissions>()) {
    engine_.log().clearSinks();
    engine_.log().addSink([this](engine::LogLevel, std::string_view text) { logLines_.emplace_back(text); });
    app::installPlatform(engine_, app::Options{});
    registerGameScenes(engine_.scenes());
    resetClassWideState();
  }
  void TearDown() override { engine_.shutdown(); }

  WorldGateState& gate() { return ManageWayring::state(); }
  engine::SettingsStore& store() { return engine_.settings(); }
  engine::Scene& scene() { return *engine_.activeScene(); }
  engine::SceneObject& object(const std::string& name) {
    engine::SceneObject* o = scene().findAny(name);
    if (o == nullptr) throw std::runtime_error("no object " + name);
    return *o;
  }

  void loadHome() { engine_.loadScene(std::string(scenes::kHomeWorld)); }
  void frames(int count, float frameTime = kFrame) {
    for (int i = 0; i < count; ++i) engine_.frame(frameTime);
  }
  // Presses the pointer where a finger touches the object, as the script runner's `tap` does: an object
  // in the world for one frame (it comes up in the next), a UI element on its drawn centre for two, the
  // press and then the release, where a button's click lands. Where the view does not show an object of
  // the world, the player first turns to it, as one turns to what one is about to touch.
  void tap(const std::string& name, float frameTime = kFrame) {
    engine::SceneObject& target = object(name);
    const bool element = target.getComponent<engine::UiRect>() != nullptr;
    if (!element && !inView(target.position())) turnTo(target.position());
    ASSERT_TRUE(support::queueTap(engine_, target));
    engine_.frame(frameTime);
    if (element) engine_.frame(frameTime);
  }
  // Turns the view as a finger dragging across the sky at the top of the screen does, `pixels` to the
  // right (negative: to the left), eight pixels a frame.
  void lookBy(float pixels) {
    constexpr float kStep = 8.0f;
    engine::ScriptedInput& finger = *engine::scriptedInput(engine_);
    engine::Vec2 at{0.5f * engine::screenSize(engine_).x, 0.92f * engine::screenSize(engine_).y};
    finger.beginTouch(0, at);
    frames(1);
    for (float left = pixels; left != 0.0f;) {
      const float step = std::clamp(left, -kStep, kStep);
      left -= step;
      at.x += step;
      finger.moveTouch(0, at);
      frames(1);
    }
    finger.endTouch(0, at);
    frames(1);
  }
  // The first visit's tutorial lies over most of the console's keys: the player closes it first.
  void closeTutorial() { tap("QuitTuto"); }
  void turnTo(engine::Vec3 point) { turnPlayerTo(object(std::string(gate_names::kPlayer)), point); }
  bool inView(engine::Vec3 point) {
    const engine::Camera* camera = engine::findMainCamera(scene());
    if (camera == nullptr) return false;
    const engine::Vec3 p = camera->worldToScreenPoint(point);
    return p.z > 0.0f && camera->pixelRect().contains(engine::Vec2(p));
  }
  void dial(std::initializer_list<int> glyphs) {
    for (int g : glyphs) {
      tap(std::to_string(g));
      frames(1);
    }
  }
  // Enters glyphs into a gate state between frames, as the automatic dialer does.
  void enterGlyphs(WorldGateState& state, std::initializer_list<int> glyphs) {
    for (int g : glyphs) ASSERT_TRUE(enterGlyph(state, g)) << g;
  }
  // Runs frames until the ring of `state` has locked.
  void untilLocked(WorldGateState& state) {
    for (int i = 0; i < 800 && !state.status.GateEnclenche(); ++i) frames(1);
    ASSERT_TRUE(state.status.GateEnclenche());
  }
  // Runs a UI button's click handlers in the next frame's input phase, with no pointer (a player taps
  // it), and runs that frame.
  void click(const std::string& name) {
    auto* button = object(name).getComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    engine_.system<engine::UiService>()->queueClick(*button);
    engine_.frame(kFrame);
  }
  ManageWayring& manager() { return *object("Wayring").getComponent<ManageWayring>(); }
  void seconds(float s) {
    const double until = engine_.time().time + s;
    while (engine_.time().time < until) engine_.frame(kFrame);
  }
  std::string materialOf(const std::string& name) {
    auto* renderer = object(name).getComponent<engine::Renderer>();
    if (renderer == nullptr || !renderer->material()) return "";
    return renderer->material()->path();
  }

  engine::Engine engine_;
  std::vector<std::string> logLines_;
};

}  // namespace game::testing
