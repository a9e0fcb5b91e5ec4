/*
 * Keeps the player's weapons in fixed slots, carries switches through lowering and raising, and
 * moves the socket that the weapon copies hang from. The frame step reads input to fire, aim and
 * ask for switches; the late step works out the main, bob and recoil offsets and writes their sum
 * to the socket. The active index and the switch state link the two, since firing waits for Up and
 * a switch changes the index once the old weapon is down or at once if none is held. A pickup
 * fills the same slots and is used up only when its weapon was taken.
 */
#include "game/combat/weapons/player_weapons_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/enemies/enemy_controller.h"
#include "game/combat/player/pickup.h"
#include "game/combat/player/player_character_controller.h"
#include "game/combat/player/player_input_handler.h"
#include "game/combat/weapons/weapon_controller.h"

namespace game {
namespace {

void setLayerRecursively(engine::SceneObject& o, int layer) {
  o.setLayer(layer);
  for (const auto& c : o.children()) setLayerRecursively(*c, layer);
}

// Share of the remaining gap to close this frame. At sharpness 10 a frame of 0.02 seconds gives
// 0.2; one of 0.25 seconds would give 2.5 and is held at 1, so a slow frame lands on the target
// instead of overshooting it.
float fraction(float sharpness, float dt) {
  return std::clamp(sharpness * dt, 0.0f, 1.0f);
}

}  // namespace

void PlayerWeaponsManager::onStart() {
  activeWeaponIndex = -1;
  m_WeaponSwitchState = WeaponSwitchState::Down;
  m_InputHandler = engine::Handle<PlayerInputHandler>(object().getComponent<PlayerInputHandler>());
  m_PlayerCharacterController =
      engine::Handle<PlayerCharacterController>(object().getComponent<PlayerCharacterController>());
  SetFOV(defaultFOV);
  // Subscribed before the first switch below, because AddWeapon hides each copy and this listener
  // is what shows the chosen one.
  onSwitchedToWeapon.subscribe(*this, [this](WeaponController* w) { OnWeaponSwitched(w); });
  for (const auto& prefab : startingWeapons) {
    if (const engine::SceneObject* p = prefab.get()) AddWeapon(*p);
  }
  SwitchWeapon(true);
}

void PlayerWeaponsManager::SetFOV(float fov) {
  if (const PlayerCharacterController* player = m_PlayerCharacterController.get()) {
    if (engine::Camera* camera = player->playerCamera.get()) camera->fieldOfView = fov;
  }
  if (engine::Camera* camera = weaponCamera.get()) camera->fieldOfView = fov * weaponFOVMultiplier;
}

WeaponController* PlayerWeaponsManager::GetWeaponAtSlotIndex(int index) const {
  if (index < 0 || index >= kMaxWeapons) return nullptr;
  return m_WeaponSlots[static_cast<std::size_t>(index)].get();
}

bool PlayerWeaponsManager::HasWeapon(const engine::SceneObject& weaponPrefab) const {
  for (const auto& slot : m_WeaponSlots) {
    const WeaponController* w = slot.get();
    if (w != nullptr && w->sourcePrefab.get() == &weaponPrefab) return true;
  }
  return false;
}

// Returns true only when a new copy has gone into a slot, the first free one. A template already
// held is refused, and the copy stays hidden until a switch brings it up.
bool PlayerWeaponsManager::AddWeapon(const engine::SceneObject& weaponPrefab) {
  if (HasWeapon(weaponPrefab)) return false;
  for (int i = 0; i < kMaxWeapons; ++i) {
    if (m_WeaponSlots[static_cast<std::size_t>(i)]) continue;
    engine::SceneObject* socket = weaponParentSocket.get();
    engine::SceneObject& copy = scene().instantiate(weaponPrefab, socket != nullptr ? socket : &object());
    copy.setLocalPosition(engine::Vec3(0.0f));
    copy.setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* weapon = copy.getComponent<WeaponController>();
    if (weapon == nullptr) {
      // A template without a weapon is a content mistake: nothing to hold.
      scene().destroy(copy);
      return false;
    }
    weapon->owner = object().handle();
    // HasWeapon recognises a held weapon by comparing this pointer with the template, so it must
    // name the template and not the copy.
    weapon->sourcePrefab =
        engine::Handle<engine::SceneObject>(const_cast<engine::SceneObject*>(&weaponPrefab));
    weapon->ShowWeapon(false);
    // The mask is taken to hold a single bit, whose position is the layer number: a mask of 8
    // gives layer 3.
    const int layer = static_cast<int>(std::lround(std::log2(static_cast<double>(FPSWeaponLayer))));
    setLayerRecursively(copy, layer);
    m_WeaponSlots[static_cast<std::size_t>(i)] = engine::Handle<WeaponController>(weapon);
    onAddedWeapon.raise(weapon, i);
    return true;
  }
  if (GetActiveWeapon() == nullptr) SwitchWeapon(true);
  return false;
}

// Empties the slot first, so that removing the active weapon leaves GetActiveWeapon with none and
// SwitchWeapon raises another at once instead of lowering one that is gone. Listeners hear of it
// before the object is destroyed.
bool PlayerWeaponsManager::RemoveWeapon(WeaponController& weaponInstance) {
  for (int i = 0; i < kMaxWeapons; ++i) {
    auto& slot = m_WeaponSlots[static_cast<std::size_t>(i)];
    if (slot.get() != &weaponInstance) continue;
    slot.reset();
    onRemovedWeapon.raise(&weaponInstance, i);
    scene().destroy(weaponInstance.object());
    if (i == activeWeaponIndex) SwitchWeapon(true);
    return true;
  }
  return false;
}

// Counts the steps between two slots in the given direction, wrapping round the ends. From 7 to 1
// ascending, 1 - 7 is -6, and adding 9 gives 3 steps, by way of 8 and 0; descending it is 6.
int PlayerWeaponsManager::GetDistanceBetweenWeaponSlots(int fromSlotIndex, int toSlotIndex,
                                                        bool ascendingOrder) {
  int d = ascendingOrder ? toSlotIndex - fromSlotIndex : fromSlotIndex - toSlotIndex;
  if (d < 0) d += kMaxWeapons;
  return d;
}

// Before the first switch the active index is -1, so ascending puts slot 0 at distance 1 and it
// wins if filled. When no slot qualifies, newIndex stays -1 and the unforced call ignores it.
void PlayerWeaponsManager::SwitchWeapon(bool ascendingOrder) {
  int newIndex = -1;
  int closest = kMaxWeapons;
  for (int i = 0; i < kMaxWeapons; ++i) {
    if (i == activeWeaponIndex || GetWeaponAtSlotIndex(i) == nullptr) continue;
    const int d = GetDistanceBetweenWeaponSlots(activeWeaponIndex, i, ascendingOrder);
    if (d < closest) {
      closest = d;
      newIndex = i;
    }
  }
  SwitchToWeaponIndex(newIndex, false);
}

// Unless forced, a negative or already active target is ignored. With nothing in hand the index
// changes here and the raise starts from the down position; otherwise the old weapon stays active
// until updateSwitching has lowered it.
void PlayerWeaponsManager::SwitchToWeaponIndex(int newWeaponIndex, bool force) {
  if (!force && (newWeaponIndex < 0 || newWeaponIndex == activeWeaponIndex)) return;
  m_WeaponSwitchNewWeaponIndex = newWeaponIndex;
  m_TimeStartedWeaponSwitch = time().now();
  if (GetActiveWeapon() == nullptr) {
    m_WeaponMainLocalPosition = localPositionOf(downWeaponPosition);
    m_WeaponSwitchState = WeaponSwitchState::PutUpNew;
    activeWeaponIndex = m_WeaponSwitchNewWeaponIndex;
    onSwitchedToWeapon.raise(GetWeaponAtSlotIndex(m_WeaponSwitchNewWeaponIndex));
  } else {
    m_WeaponSwitchState = WeaponSwitchState::PutDownPrevious;
  }
}

void PlayerWeaponsManager::OnWeaponSwitched(WeaponController* newWeapon) {
  if (newWeapon != nullptr) newWeapon->ShowWeapon(true);
}

void PlayerWeaponsManager::onFrame() {
  WeaponController* active = GetActiveWeapon();
  const PlayerInputHandler* input = m_InputHandler.get();

  // Outside the Up state fire and aim input is not read, so a weapon on its way up or down cannot
  // shoot.
  if (active != nullptr && input != nullptr && m_WeaponSwitchState == WeaponSwitchState::Up) {
    isAiming = input->GetAimInputHeld();
    const bool fired = active->HandleShootInputs(input->GetFireInputDown(), input->GetFireInputHeld(),
                                                 input->GetFireInputReleased());
    if (fired) {
      m_AccumulatedRecoil += engine::Vec3(0.0f, 0.0f, -1.0f) * active->recoilForce;
      const float length = glm::length(m_AccumulatedRecoil);
      // Kicks add up to a limit: with maxRecoilDistance at 0.5, two of 0.4 make 0.8, which is
      // scaled by 0.625 back to 0.5.
      if (length > maxRecoilDistance) m_AccumulatedRecoil *= maxRecoilDistance / length;
    }
  }

  // Input cannot start a switch while the weapon is aiming, charging or already being moved by an
  // earlier switch.
  if (input != nullptr && !isAiming && (active == nullptr || !active->isCharging) &&
      (m_WeaponSwitchState == WeaponSwitchState::Up || m_WeaponSwitchState == WeaponSwitchState::Down)) {
    const int switchInput = input->GetSwitchWeaponInput();
    if (switchInput != 0) {
      SwitchWeapon(switchInput > 0);
    } else {
      const int select = input->GetSelectWeaponInput();
      if (select != 0 && GetWeaponAtSlotIndex(select - 1) != nullptr) SwitchToWeaponIndex(select - 1);
    }
  }

  isPointingAtEnemy = false;
  const engine::Camera* camera = weaponCamera.get();
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  if (active != nullptr && camera != nullptr && physics != nullptr) {
    const engine::Ray ray{camera->object().position(), camera->object().forward()};
    if (auto hit = physics->raycast(ray, kPointingRayLength,
                                    {.mask = engine::kAllLayers, .triggers = engine::TriggerHits::Ignore})) {
      if (const engine::SceneObject* o = hit->object()) {
        isPointingAtEnemy = o->getComponentInParent<EnemyController>() != nullptr;
      }
    }
  }
}

engine::Vec3 PlayerWeaponsManager::localPositionOf(const engine::Handle<engine::SceneObject>& point) const {
  const engine::SceneObject* p = point.get();
  return p != nullptr ? p->localPosition() : engine::Vec3(0.0f);
}

void PlayerWeaponsManager::updateAiming(float dt) {
  if (m_WeaponSwitchState != WeaponSwitchState::Up) return;
  const float s = fraction(aimingAnimationSpeed, dt);
  const WeaponController* active = GetActiveWeapon();
  const PlayerCharacterController* player = m_PlayerCharacterController.get();
  const engine::Camera* camera = player != nullptr ? player->playerCamera.get() : nullptr;
  // The blend starts from the camera's present angle, so it slows near the goal: with a default of
  // 60, a zoom ratio of 0.5 and s at 0.2, it goes 60, 54, 49.2 towards 30.
  const float fov = camera != nullptr ? camera->fieldOfView : defaultFOV;
  if (isAiming && active != nullptr) {
    m_WeaponMainLocalPosition =
        glm::mix(m_WeaponMainLocalPosition, localPositionOf(aimingWeaponPosition) + active->aimOffset, s);
    SetFOV(glm::mix(fov, active->aimZoomRatio * defaultFOV, s));
  } else {
    m_WeaponMainLocalPosition =
        glm::mix(m_WeaponMainLocalPosition, localPositionOf(defaultWeaponPosition), s);
    SetFOV(glm::mix(fov, defaultFOV, s));
  }
}

void PlayerWeaponsManager::updateBob(float dt) {
  if (dt <= 0.0f) return;
  const PlayerCharacterController* player = m_PlayerCharacterController.get();
  const engine::Vec3 position = object().position();
  const float playerSpeed = glm::length(position - m_LastCharacterPosition) / dt;
  float target = 0.0f;
  if (player != nullptr && player->isGrounded) {
    target = std::clamp(playerSpeed / (player->maxSpeedOnGround * player->sprintSpeedModifier), 0.0f, 1.0f);
  }
  m_WeaponBobFactor = glm::mix(m_WeaponBobFactor, target, fraction(bobSharpness, dt));
  const float amount = isAiming ? aimingBobAmount : defaultBobAmount;
  const float t = time().now();
  m_WeaponBobLocalPosition.x = std::sin(t * bobFrequency) * amount * m_WeaponBobFactor;
  // Twice the frequency gives two rises per sideways cycle, and the half scale and shift move the
  // sine into 0 to 1, so the weapon bobs up from its place and not below it.
  m_WeaponBobLocalPosition.y =
      std::abs((std::sin(t * bobFrequency * 2.0f) * 0.5f + 0.5f) * amount * m_WeaponBobFactor);
  m_LastCharacterPosition = position;
}

// The kick lies along negative z. With -0.5 asked for, the weapon is pushed back until it passes
// -0.495, then eases home. The return copies its own position into m_AccumulatedRecoil, so the
// target shrinks with it and the next shot adds to where the weapon is now.
void PlayerWeaponsManager::updateRecoil(float dt) {
  if (m_WeaponRecoilLocalPosition.z >= m_AccumulatedRecoil.z * 0.99f) {
    m_WeaponRecoilLocalPosition =
        glm::mix(m_WeaponRecoilLocalPosition, m_AccumulatedRecoil, fraction(recoilSharpness, dt));
  } else {
    m_WeaponRecoilLocalPosition =
        glm::mix(m_WeaponRecoilLocalPosition, engine::Vec3(0.0f), fraction(recoilRestitutionSharpness, dt));
    m_AccumulatedRecoil = m_WeaponRecoilLocalPosition;
  }
}

void PlayerWeaponsManager::updateSwitching() {
  float f = 1.0f;
  if (weaponSwitchDelay != 0.0f) {
    f = std::clamp((time().now() - m_TimeStartedWeaponSwitch) / weaponSwitchDelay, 0.0f, 1.0f);
  }
  if (f >= 1.0f) {
    if (m_WeaponSwitchState == WeaponSwitchState::PutDownPrevious) {
      if (WeaponController* old = GetActiveWeapon()) old->ShowWeapon(false);
      activeWeaponIndex = m_WeaponSwitchNewWeaponIndex;
      // Restarting at 0 puts the new weapon at the down position in this same frame; left at 1, it
      // would flash at the hip.
      f = 0.0f;
      WeaponController* next = GetActiveWeapon();
      onSwitchedToWeapon.raise(next);
      if (next != nullptr) {
        m_TimeStartedWeaponSwitch = time().now();
        m_WeaponSwitchState = WeaponSwitchState::PutUpNew;
      } else {
        m_WeaponSwitchState = WeaponSwitchState::Down;
      }
    } else if (m_WeaponSwitchState == WeaponSwitchState::PutUpNew) {
      m_WeaponSwitchState = WeaponSwitchState::Up;
    }
  }
  const engine::Vec3 hip = localPositionOf(defaultWeaponPosition);
  const engine::Vec3 down = localPositionOf(downWeaponPosition);
  if (m_WeaponSwitchState == WeaponSwitchState::PutDownPrevious) {
    m_WeaponMainLocalPosition = glm::mix(hip, down, f);
  } else if (m_WeaponSwitchState == WeaponSwitchState::PutUpNew) {
    m_WeaponMainLocalPosition = glm::mix(down, hip, f);
  }
}

void PlayerWeaponsManager::onLateFrame() {
  const float dt = time().deltaTime;
  updateAiming(dt);
  updateBob(dt);
  updateRecoil(dt);
  updateSwitching();
  if (engine::SceneObject* socket = weaponParentSocket.get()) {
    socket->setLocalPosition(m_WeaponMainLocalPosition + m_WeaponBobLocalPosition +
                             m_WeaponRecoilLocalPosition);
  }
}

void WeaponPickup::onStart() {
  auto* pickup = object().getComponent<Pickup>();
  m_Pickup = engine::Handle<Pickup>(pickup);
  if (pickup != nullptr) {
    pickup->onPick.subscribe(*this, [this](PlayerCharacterController& player) { OnPicked(player); });
  }
  // Only the active parts of the pickup's model go on the default layer; a hidden one keeps its own.
  const auto activeToDefault = [](auto& self, engine::SceneObject& o) -> void {
    // The lambda receives itself as self because it cannot call itself by name. Skipping an
    // inactive child skips everything below it too, and the pickup's own object keeps its layer.
    for (const auto& c : o.children()) {
      if (!c->activeSelf()) continue;
      c->setLayer(engine::kDefaultLayer);
      self(self, *c);
    }
  };
  activeToDefault(activeToDefault, object());
}

// When AddWeapon refuses, because the weapon is already held or the slots are full, the pickup
// gives no feedback and stays in the world. A player with empty hands raises a weapon at once.
void WeaponPickup::OnPicked(PlayerCharacterController& byPlayer) {
  auto* weapons = byPlayer.object().getComponent<PlayerWeaponsManager>();
  const engine::SceneObject* prefab = weaponPrefab.get();
  if (weapons == nullptr || prefab == nullptr || !weapons->AddWeapon(*prefab)) return;
  if (weapons->GetActiveWeapon() == nullptr) weapons->SwitchWeapon(true);
  if (Pickup* pickup = m_Pickup.get()) pickup->PlayPickupFeedback();
  scene().destroy(object());
}

}  // namespace game
