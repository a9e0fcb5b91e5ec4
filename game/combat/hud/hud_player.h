#pragma once

#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace game {

class Health;

// The player's health as the fill of a bar.
class PlayerHealthBar : public engine::ComponentOf<PlayerHealthBar> {
 public:
  engine::Handle<engine::Image> healthFillImage;

  void onStart() override;
  void onFrame() override;

 private:
  engine::Handle<Health> m_PlayerHealth;
};

// A health bar above an enemy that turns to the main camera; a full one can stay hidden.
class WorldspaceHealthBar : public engine::ComponentOf<WorldspaceHealthBar> {
 public:
  engine::Handle<Health> health;
  engine::Handle<engine::Image> healthBarImage;
  engine::Handle<engine::SceneObject> healthBarPivot;
  bool hideFullHealthBar = true;

  void onFrame() override;
};

// Standing or crouching, as an icon.
class StanceHUD : public engine::ComponentOf<StanceHUD> {
 public:
  engine::Handle<engine::Image> stanceImage;
  engine::Handle<engine::Sprite> standingSprite;
  engine::Handle<engine::Sprite> crouchingSprite;

  void onStart() override;
  void OnStanceChanged(bool crouched);
};

}  // namespace game
