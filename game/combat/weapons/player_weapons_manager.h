/*
 * Holds the player's weapons in numbered slots and lets a pickup add to them. The public handles
 * and numbers are settings that the frame steps read as they run, while callers add, remove and
 * switch weapons and listen to the events. The weapon's place is kept as three offsets, main, bob
 * and recoil, so that each can be eased on its own before they are summed.
 */
#pragma once

#include <array>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"

namespace game {

class Pickup;
class PlayerCharacterController;
class PlayerInputHandler;
class WeaponController;

// A full switch runs Up, PutDownPrevious, PutUpNew, Up; with nothing in hand it starts at
// PutUpNew. Down is the state at the start and after lowering a weapon with none to follow.
enum class WeaponSwitchState { Up, Down, PutDownPrevious, PutUpNew };

// The player's nine weapon slots: fire and aim go to the active weapon; a switch lowers the old weapon
// over weaponSwitchDelay seconds and raises the new one over as many again.
class PlayerWeaponsManager : public engine::ComponentOf<PlayerWeaponsManager> {
 public:
  static constexpr int kMaxWeapons = 9;

  std::vector<engine::Handle<engine::SceneObject>> startingWeapons;  // templates carrying a WeaponController
  engine::Handle<engine::Camera> weaponCamera;
  engine::Handle<engine::SceneObject> weaponParentSocket;
  engine::Handle<engine::SceneObject> defaultWeaponPosition;
  engine::Handle<engine::SceneObject> aimingWeaponPosition;
  engine::Handle<engine::SceneObject> downWeaponPosition;
  float bobFrequency = 10.0f;
  float bobSharpness = 10.0f;
  float defaultBobAmount = 0.05f;
  float aimingBobAmount = 0.02f;
  float recoilSharpness = 50.0f;
  float maxRecoilDistance = 0.5f;
  float recoilRestitutionSharpness = 10.0f;
  float aimingAnimationSpeed = 10.0f;
  float defaultFOV = 60.0f;
  float weaponFOVMultiplier = 1.0f;
  float weaponSwitchDelay = 1.0f;
  // Must carry exactly one bit, because AddWeapon turns the mask into a layer number through log2.
  engine::LayerMask FPSWeaponLayer = engine::layerBit(0);
  Event<WeaponController*> onSwitchedToWeapon;  // the new weapon, or none
  Event<WeaponController*, int> onAddedWeapon;
  Event<WeaponController*, int> onRemovedWeapon;

  bool isAiming = false;
  bool isPointingAtEnemy = false;
  // An index of -1 means no slot; GetWeaponAtSlotIndex rejects it, so GetActiveWeapon returns
  // none.
  int activeWeaponIndex = -1;

  void onStart() override;
  void onFrame() override;
  void onLateFrame() override;

  bool AddWeapon(const engine::SceneObject& weaponPrefab);
  bool RemoveWeapon(WeaponController& weaponInstance);
  bool HasWeapon(const engine::SceneObject& weaponPrefab) const;
  void SwitchWeapon(bool ascendingOrder);
  void SwitchToWeaponIndex(int newWeaponIndex, bool force = false);
  WeaponController* GetActiveWeapon() const { return GetWeaponAtSlotIndex(activeWeaponIndex); }
  WeaponController* GetWeaponAtSlotIndex(int index) const;
  static int GetDistanceBetweenWeaponSlots(int fromSlotIndex, int toSlotIndex, bool ascendingOrder);
  void SetFOV(float fov);

  WeaponSwitchState switchState() const { return m_WeaponSwitchState; }
  engine::Vec3 weaponMainLocalPosition() const { return m_WeaponMainLocalPosition; }

 private:
  void OnWeaponSwitched(WeaponController* newWeapon);
  void updateAiming(float dt);
  void updateBob(float dt);
  void updateRecoil(float dt);
  void updateSwitching();
  engine::Vec3 localPositionOf(const engine::Handle<engine::SceneObject>& point) const;

  std::array<engine::Handle<WeaponController>, kMaxWeapons> m_WeaponSlots{};
  engine::Handle<PlayerInputHandler> m_InputHandler;
  engine::Handle<PlayerCharacterController> m_PlayerCharacterController;
  float m_WeaponBobFactor = 0.0f;
  engine::Vec3 m_LastCharacterPosition{0.0f};
  engine::Vec3 m_WeaponMainLocalPosition{0.0f};
  engine::Vec3 m_WeaponBobLocalPosition{0.0f};
  engine::Vec3 m_WeaponRecoilLocalPosition{0.0f};
  // The point the recoil is heading for; m_WeaponRecoilLocalPosition trails behind it.
  engine::Vec3 m_AccumulatedRecoil{0.0f};
  // Start of the current half of a switch. It is set again when the old weapon is down, so that
  // the raise gets the full delay too.
  float m_TimeStartedWeaponSwitch = 0.0f;
  WeaponSwitchState m_WeaponSwitchState = WeaponSwitchState::Down;
  // Kept apart from activeWeaponIndex because the old weapon stays active until it has been
  // lowered.
  int m_WeaponSwitchNewWeaponIndex = 0;
};

// A pick-up that hands one more weapon to the player.
class WeaponPickup : public engine::ComponentOf<WeaponPickup> {
 public:
  engine::Handle<engine::SceneObject> weaponPrefab;

  void onStart() override;
  void OnPicked(PlayerCharacterController& byPlayer);

 private:
  engine::Handle<Pickup> m_Pickup;
};

inline constexpr float kPointingRayLength = 1000.0f;

}  // namespace game
