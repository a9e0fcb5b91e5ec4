#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

// Keeps a UI element on the screen only while it has something to do: a button that acts only at some
// moments (the dialogue's Continue, the travel's Skip) or a banner that only frames a text. Out of use it
// waits `away` canvas units from the place the scene gave it, as the game's panels do, so it takes no
// taps there either. The test runs after the frame's steps, on what they left.
class ShownWhile : public engine::ComponentOf<ShownWhile> {
 public:
  static constexpr engine::Vec3 kAway{0.0f, -2000.0f, 0.0f};

  std::function<bool(const engine::SceneObject&)> condition;
  engine::Vec3 away = kAway;

  void onStart() override;
  void onLateFrame() override;
  bool shown() const { return shown_; }

  // Conditions the scenes use: some label on the element or under it holds text.
  static bool holdsText(const engine::SceneObject& element);

 private:
  engine::Vec3 home_{0.0f};
  bool shown_ = true;
};

}  // namespace game
