#pragma once

#include <string>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"
#include "support/engine_fixture.h"

namespace engine::testing {

// A headless engine with input and UI, and a scene holding one pixel-for-pixel canvas.
class UiFixture : public EngineFixture {
 protected:
  UiFixture() : input_(installed(engine_)) {
    scene_ = &load("Ui", [](Scene& s) { s.createObject("Canvas").addComponent<Canvas>(); });
  }

  static ScriptedInput& installed(Engine& engine) {
    installUi(engine);
    return *scriptedInput(engine);
  }

  Scene& scene() { return *scene_; }
  SceneObject& canvas() { return *scene_->findObject("Canvas"); }

  // An element of `size` pinned by its centre at `center` of the screen (pixels, y up).
  SceneObject& element(const std::string& name, Vec2 center, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o = scene_->createObject(name, parent != nullptr ? parent : &canvas());
    UiRect& rect = o.addComponent<UiRect>();
    rect.anchorMin = rect.anchorMax = Vec2(0.0f);
    rect.size = size;
    o.setLocalPosition(Vec3(center, 0.0f));
    return o;
  }

  void press(Vec2 at) {
    input_.movePointer(at);
    input_.pressPointer();
    frames(1);
  }
  void release() {
    input_.releasePointer();
    frames(1);
  }
  void clickAt(Vec2 at) {
    press(at);
    release();
  }

  ScriptedInput& input_;
  Scene* scene_ = nullptr;
};

}  // namespace engine::testing
