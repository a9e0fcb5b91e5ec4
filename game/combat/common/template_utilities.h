#pragma once

#include "engine/core/math.h"
#include "engine/input/key.h"
#include "engine/scene/component.h"

namespace game {

class PlayerCharacterController;

// Walking enemies copy these into their navigation agent.
class NavigationModule : public engine::ComponentOf<NavigationModule> {
 public:
  float moveSpeed = 0.0f;
  float angularSpeed = 0.0f;
  float acceleration = 0.0f;
};

class ConstantRotation : public engine::ComponentOf<ConstantRotation> {
 public:
  float rotatingSpeed = 360.0f;  // degrees per second about the object's own up
  void onFrame() override;
};

// Rises from where it started by up to bobbingAmount and back.
class PositionBobbing : public engine::ComponentOf<PositionBobbing> {
 public:
  float verticalBobFrequency = 1.0f;
  float bobbingAmount = 0.5f;
  void onStart() override;
  void onFrame() override;

 private:
  engine::Vec3 m_StartPosition{0.0f};
};

// Keeps the offset to the player it had at its start.
class FollowPlayer : public engine::ComponentOf<FollowPlayer> {
 public:
  void onStart() override;
  void onLateFrame() override;

 private:
  engine::Handle<engine::SceneObject> m_PlayerTransform;
  engine::Vec3 m_OriginalOffset{0.0f};
};

// A debug shortcut: the player jumps here and is healed.
class TeleportPlayer : public engine::ComponentOf<TeleportPlayer> {
 public:
  // Our keyboard layer has no function keys, so the shortcut is off until a scene picks a key.
  engine::Key activateKey = engine::Key::None;
  void onCreate() override;
  void onFrame() override;

 private:
  engine::Handle<PlayerCharacterController> m_PlayerCharacterController;
};

inline constexpr float kTeleportHeal = 999.0f;

}  // namespace game
