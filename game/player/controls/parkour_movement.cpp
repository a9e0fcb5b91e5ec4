/*
 * Turns keys, axes and contacts into forces on the player's rigid body. Each frame MyInput stores
 * the axes and starts one-off moves such as jumps and dashes, then the camera turns and
 * CheckForWall probes both sides, so MyInput acts on the wall flags of the frame before. Each
 * physics step Movement spends the stored x and y, dropping an axis already past the baseSpeed
 * cap. Contact callbacks set grounded and a delayed call clears it; jumps, slides and friction
 * depend on that flag. Movement on the ground refills the dash, double jumps and wall jumps.
 */
#include "game/player/controls/parkour_movement.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"

namespace game {

namespace {

constexpr float kCrouchDrop = 0.5f;
constexpr float kSlideMinSpeed = 0.5f;
constexpr float kGroundJumpUp = 1.5f;
constexpr float kGroundJumpNormal = 0.5f;
constexpr float kAirJumpForward = 1.2f;
constexpr float kAirJumpUp = 1.7f;
constexpr float kAirJumpNormal = 0.7f;
constexpr float kAirJumpKeep = 0.4f;
constexpr float kWallJumpUp = 1.5f;
constexpr float kWallJumpNormal = 0.75f;
constexpr float kWallJumpAway = 3.2f;
// A divisor, not a factor: a larger value presses the runner against the wall more weakly.
constexpr float kWallPress = 5.0f;
constexpr float kJumpRiseLimit = 0.5f;
constexpr float kExtraGravity = 10.0f;
constexpr float kSlidePress = 3000.0f;
constexpr float kLadderStopPush = 500.0f;
constexpr float kLadderForwardInput = 0.9f;
constexpr float kClimbRiseLimit = 0.5f;
constexpr float kIdleInput = 0.05f;
constexpr int kBuildIndexOfTrack = 1;

float round0(float v) {
  return std::nearbyint(v);
}

}  // namespace

void playerMovement::onCreate() {
  if (rb.empty()) rb = engine::Handle<engine::Rigidbody>(object().getComponent<engine::Rigidbody>());
  baseSpeed = startBaseSpeed;
}

void pmVersion01::onCreate() {
  if (rb.empty()) rb = engine::Handle<engine::Rigidbody>(object().getComponent<engine::Rigidbody>());
  // Copies the other way round from the base class, so the configured baseSpeed survives instead
  // of being overwritten.
  startBaseSpeed = baseSpeed;
}

void playerMovement::onStart() {
  playerScale = object().localScale();
  if (engine::Input* input = inputOf(*this)) {
    input->setPointerLocked(true);
    input->setPointerVisible(false);
  }
}

void playerMovement::onFrame() {
  MyInput();
  if (!lockLook) Look();
  CheckForWall();
  EnergyManager();
  const engine::Input* input = inputOf(*this);
  if (input != nullptr && input->keyDown(engine::Key::L)) engine().loadScene(kBuildIndexOfTrack);
  speedTexts();
  const float speed = glm::length(rb->velocity());
  if (speedRecord < speed) speedRecord = round0(speed);
  if (input != nullptr && input->keyDown(engine::Key::R)) speedRecord = 0.0f;
}

void playerMovement::speedTexts() {
  const float speed = glm::length(rb->velocity());
  if (auto* label = currentVelocityDisplay.get()) label->setText(fmt::format("currVel: {}", round0(speed)));
  if (auto* label = baseVelocityDisplay.get()) label->setText(fmt::format("baseVel: {}", baseSpeed));
  if (auto* label = recordVelocityDisplay.get()) label->setText(fmt::format("recordVel: {}", speedRecord));
}

bool playerMovement::rayHits(engine::Vec3 direction, float length, engine::LayerMask mask) const {
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  if (physics == nullptr) return false;
  return physics->raycast({object().position(), normalizedOrZero(direction)}, length, {.mask = mask})
      .has_value();
}

void playerMovement::MyInput() {
  const engine::Input* input = inputOf(*this);
  if (input == nullptr) return;
  x = input->axisRaw("Horizontal");
  y = input->axisRaw("Vertical");
  jumping = input->buttonHeld("Jump");
  crouching = input->keyHeld(engine::Key::LeftShift);
  if (input->keyDown(engine::Key::LeftShift)) StartCrouch();
  if (input->keyUp(engine::Key::LeftShift)) StopCrouch();
  // Holding the button repeats ground jumps as soon as the cooldown allows, while an air jump
  // needs a fresh press. grounded picks one of the two lines, so one frame never jumps twice.
  if (readyToJump && jumping && grounded) Jump();
  if (input->buttonDown("Jump") && !grounded && doubleJumpsLeft >= 1) Jump();
  if (input->keyDown(engine::Key::W) && wTapTimes <= 1) {
    wTapTimes += 1;
    callLater("ResetTapTimes", kDoubleTapWindow, [this] { wTapTimes = 0; });
  }
  if (wTapTimes == 2 && readyToDash) Dash();
  if (isWallRight && !grounded && readyToWallrun) StartWallrun();
  if (isWallLeft && !grounded && readyToWallrun) StartWallrun();
  // StopWallRun disarms wall running; it is armed again once neither side probe finds a wall.
  if (!isWallRight && !isWallLeft && !readyToWallrun) readyToWallrun = true;
  if (rayHits(orientation->forward(), kLadderProbe, whatIsLadder) && y > kLadderForwardInput) {
    Climb();
  } else {
    alreadyStoppedAtLadder = false;
  }
}

void playerMovement::Look() {
  const engine::Input* input = inputOf(*this);
  // The physics step, not the frame time, scales the look: the feel was tuned that way.
  const float scale = sensitivity * time().fixedDeltaTime * sensMultiplier;
  const float mx = input != nullptr ? input->axis("Mouse X") * scale : 0.0f;
  const float my = input != nullptr ? input->axis("Mouse Y") * scale : 0.0f;
  engine::SceneObject& cam = *playerCam;
  desiredX = cam.localEulerAngles().y + mx;
  // Pitch is kept in its own field rather than read back from the camera, and the clamp stops the
  // view from flipping over past straight up or down.
  xRotation = std::clamp(xRotation - my, -90.0f, 90.0f);
  cam.setLocalEulerAngles({xRotation, desiredX, wallRunCameraTilt});
  orientation->setLocalEulerAngles({0.0f, desiredX, 0.0f});

  const float s = time().deltaTime * maxWallRunCameraTilt * 2.0f;
  if (std::abs(wallRunCameraTilt) < maxWallRunCameraTilt && isWallRunning && isWallRight)
    wallRunCameraTilt += s;
  if (std::abs(wallRunCameraTilt) < maxWallRunCameraTilt && isWallRunning && isWallLeft)
    wallRunCameraTilt -= s;
  if (wallRunCameraTilt > 0.0f && !isWallRight && !isWallLeft) wallRunCameraTilt -= s;
  if (wallRunCameraTilt < 0.0f && !isWallRight && !isWallLeft) wallRunCameraTilt += s;
}

void playerMovement::CheckForWall() {
  isWallRight = rayHits(orientation->right(), kWallProbe, whatIsWall);
  isWallLeft = rayHits(-orientation->right(), kWallProbe, whatIsWall);
  if (!isWallLeft && !isWallRight && isWallRunning) StopWallRun();
  if (isWallLeft || (isWallRight && resetDoubleJumpsOnWall)) doubleJumpsLeft = startDoubleJumps;
}

void playerMovement::EnergyManager() {
  const float dt = time().deltaTime;
  if (isWallRunning && energy > 0.0f) energy -= kWallRunEnergyDrain * dt;
  if (!isWallRunning && energy < kEnergyFull) energy += energyRegen * dt;
  energyBar->setValue(energy / kEnergyFull);
}

void playerMovement::StartCrouch() {
  object().setLocalScale(crouchScale);
  // StopCrouch adds the same drop back; unequal amounts would shift the player with every crouch.
  object().setPosition(object().position() - engine::Vec3(0.0f, kCrouchDrop, 0.0f));
  if (glm::length(rb->velocity()) > kSlideMinSpeed && grounded)
    rb->addForce(orientation->forward() * slideForce);
}

void playerMovement::StopCrouch() {
  object().setLocalScale(playerScale);
  object().setPosition(object().position() + engine::Vec3(0.0f, kCrouchDrop, 0.0f));
}

void playerMovement::Jump() {
  const engine::Input* input = inputOf(*this);
  const bool holdA = input != nullptr && input->keyHeld(engine::Key::A);
  const bool holdD = input != nullptr && input->keyHeld(engine::Key::D);
  if (grounded) {
    readyToJump = false;
    rb->addForce(engine::kUp * jumpForce * kGroundJumpUp);
    rb->addForce(normalVector * jumpForce * kGroundJumpNormal);
    const engine::Vec3 v = rb->velocity();
    // Limits what the old vertical motion leaves behind: falling or nearly level motion becomes 0,
    // while a rise of 4 is halved to 2.
    if (v.y < kJumpRiseLimit) {
      rb->setVelocity({v.x, 0.0f, v.z});
    } else if (v.y > 0.0f) {
      rb->setVelocity({v.x, v.y * 0.5f, v.z});
    }
    callLater("ResetJump", jumpCooldown, [this] { readyToJump = true; });
  }
  if (!grounded && !isWallRunning) {
    readyToJump = false;
    doubleJumpsLeft -= 1;
    rb->addForce(orientation->forward() * jumpForce * kAirJumpForward);
    rb->addForce(engine::kUp * jumpForce * kAirJumpUp);
    rb->addForce(normalVector * jumpForce * kAirJumpNormal);
    const engine::Vec3 v = rb->velocity();
    rb->setVelocity({v.x, v.y * kAirJumpKeep, v.z});
    callLater("ResetJump", jumpCooldown, [this] { readyToJump = true; });
  }
  if (isWallRunning && wallJumpsLeft >= 1) {
    readyToJump = false;
    wallJumpsLeft -= 1;
    // With one wall in reach, holding the key that leads away from it (D for a left wall, A for a
    // right one) swaps this hop for the sideways push below: 550 * 3.2 = 1760 at the default
    // jumpForce.
    if ((isWallLeft && !holdD) || (isWallRight && !holdA)) {
      rb->addForce(engine::kUp * jumpForce * kWallJumpUp);
      rb->addForce(normalVector * jumpForce * kWallJumpNormal);
    }
    if (isWallRight || (isWallLeft && holdA) || holdD) rb->addForce(-orientation->up() * jumpForce);
    if (isWallRight && holdA) rb->addForce(orientation->right() * jumpForce * -kWallJumpAway);
    if (isWallLeft && holdD) rb->addForce(orientation->right() * jumpForce * kWallJumpAway);
    rb->addForce(orientation->forward() * jumpForce);
    rb->setVelocity(engine::Vec3(0.0f));
    callLater("ResetJump", jumpCooldown, [this] { readyToJump = true; });
  }
}

void playerMovement::Dash() {
  rb->addForce(orientation->forward() * dashForce);
  // Stays false until Movement finds the player grounded, so there is at most one dash per stretch
  // in the air.
  readyToDash = false;
  wTapTimes = 0;
}

void playerMovement::DashInDirection(engine::Vec3 dir, float force) {
  rb->addForce(dir * force, engine::ForceMode::Impulse);
}

void playerMovement::StartWallrun() {
  log().info("StartWallrun");
  isWallRunning = true;
  const float dt = time().deltaTime;
  // MyInput calls this on every airborne frame beside a wall, so the forces are scaled by the
  // frame time. The lift continues above maxWallSpeed; the forward and sideways pushes do not.
  rb->addForce(orientation->up() * wallrunUpwardForce * dt);
  if (glm::length(rb->velocity()) <= maxWallSpeed) {
    rb->addForce(orientation->forward() * wallrunForce * dt);
    const float k = isWallRight ? kWallPress : -kWallPress;
    rb->addForce(orientation->right() * wallrunForce / k * dt);
  }
}

void playerMovement::StopWallRun() {
  log().info("StopWallrun");
  readyToWallrun = false;
  isWallRunning = false;
}

void playerMovement::Climb() {
  const float dt = time().deltaTime;
  const engine::Vec3 v = rb->velocity();
  // Runs once per ladder contact: the fall is stopped and the player is pressed forward. MyInput
  // clears the flag when the ladder is out of reach or the forward input ends.
  if (v.y < kClimbRiseLimit && !alreadyStoppedAtLadder) {
    rb->setVelocity({v.x, 0.0f, v.z});
    alreadyStoppedAtLadder = true;
    rb->addForce(orientation->forward() * kLadderStopPush * dt);
  }
  if (glm::length(rb->velocity()) < maxClimbSpeed) rb->addForce(orientation->up() * climbForce * dt);
  const engine::Input* input = inputOf(*this);
  // Climbing takes over the forward input, so Movement does not also push the player at the
  // ladder. The next MyInput reads the axis afresh.
  if (input == nullptr || !input->keyHeld(engine::Key::S)) y = 0.0f;
}

// Splits the velocity into sideways (x) and forward (y) parts relative to the view. u is the
// signed angle from the look to the motion: look 350 and move 10 give -340, wrapped to 20. Level
// motion at speed 10 then yields x = 10 * cos(70) = 3.4 and y = 10 * cos(20) = 9.4.
engine::Vec2 playerMovement::FindVelRelativeToLook() const {
  const float look = orientation->eulerAngles().y;
  const engine::Vec3 v = rb->velocity();
  const float move = glm::degrees(std::atan2(v.x, v.z));
  float u = std::fmod(move - look, 360.0f);
  if (u < 0.0f) u += 360.0f;
  if (u > 180.0f) u -= 360.0f;
  const float w = 90.0f - u;
  const float m = glm::length(v);
  return {m * std::cos(glm::radians(w)), m * std::cos(glm::radians(u))};
}

void playerMovement::onPhysicsStep() {
  Movement();
}

void playerMovement::Movement() {
  const float dt = time().deltaTime;
  rb->addForce(-engine::kUp * dt * (crouching ? crouchGravityMultiplier : kExtraGravity));
  const engine::Vec2 mag = FindVelRelativeToLook();
  // Runs before the cap below zeroes an axis, since a zero input counts as a released key here and
  // would trigger braking.
  CounterMovement(x, y, mag);
  if (grounded) {
    readyToDash = true;
    doubleJumpsLeft = startDoubleJumps;
    wallJumpsLeft = wallJumps;
    // A grounded slide is pressed down hard and returns early, skipping both the input push and
    // the speed-cap timers.
    if (crouching && readyToJump) {
      rb->addForce(-engine::kUp * dt * kSlidePress);
      return;
    }
  }
  // Only input that would add speed past the cap is dropped: at mag.x = 16 and a cap of 15, x = 1
  // becomes 0 but x = -1 still slows the player.
  if ((mag.x > baseSpeed && x > 0.0f) || (mag.x < -baseSpeed && x < 0.0f)) x = 0.0f;
  if ((mag.y > baseSpeed && y > 0.0f) || (mag.y < -baseSpeed && y < 0.0f)) y = 0.0f;
  const float a = grounded ? 1.0f : 0.5f;
  const float b = !grounded ? 0.5f : (crouching ? 0.0f : 1.0f);
  rb->addForce(orientation->forward() * y * moveSpeed * dt * a * b);
  rb->addForce(orientation->right() * x * moveSpeed * dt * a);
  if (!growsSpeedCap()) return;

  // Speed within 3 of the cap counts as keeping it up: above 12 at a cap of 15, each 2 seconds add
  // 0.1. Slower movement loses a step in about 3.3 seconds, 2 / 0.6. Neither branch resets the
  // other's timer, so short dips keep their progress.
  if (glm::length(rb->velocity()) > baseSpeed - kSpeedCapMargin) {
    timer1 += dt;
    if (timer1 > kSpeedCapPeriod) {
      timer1 = 0.0f;
      baseSpeed += kSpeedCapStep;
    }
  } else if (baseSpeed > startBaseSpeed) {
    timer2 += dt * kSpeedCapDecayRate;
    if (timer2 > kSpeedCapPeriod) {
      timer2 = 0.0f;
      baseSpeed -= kSpeedCapStep;
    }
  }
}

void playerMovement::CounterMovement(float inputX, float inputY, engine::Vec2 mag) {
  if (isWallRunning && !counterMovesWhileWallRunning()) return;
  const engine::Vec3 v = rb->velocity();
  // Cuts only the horizontal speed and keeps v.y, so jumps and falls are not clipped: level motion
  // of (12, 0, 16) at a cap of 15 becomes (9, 0, 12).
  if (glm::length(engine::Vec2(v.x, v.z)) > baseSpeed) {
    const engine::Vec3 n = normalizedOrZero(v);
    rb->setVelocity({n.x * baseSpeed, v.y, n.z * baseSpeed});
  }
  if (!grounded || jumping || isWallRunning) return;
  const float dt = time().deltaTime;
  if (crouching) {
    rb->addForce(-(moveSpeed * dt * normalizedOrZero(rb->velocity()) * slideCounterMovement));
    return;
  }
  // Brakes sideways drift when no key is held or the key opposes the motion. The force is
  // proportional to mag.x, so it fades as the drift does.
  if ((std::abs(mag.x) > threshold && std::abs(inputX) < kIdleInput) ||
      (inputX > 0.0f && mag.x < -threshold) || (inputX < 0.0f && mag.x > threshold)) {
    rb->addForce(counterMovement * dt * moveSpeed * orientation->right() * -mag.x);
  }
  if ((std::abs(mag.y) > threshold && std::abs(inputY) < kIdleInput) ||
      (inputY > 0.0f && mag.y < -threshold) || (inputY < 0.0f && mag.y > threshold)) {
    rb->addForce(counterMovement * dt * moveSpeed * orientation->forward() * -mag.y);
  }
}

bool playerMovement::IsFloor(engine::Vec3 normal) const {
  // Rounding can push the dot product slightly past 1, where acos returns NaN, hence the clamp. A
  // zero normal gives 90 degrees, which the default limit of 35 rejects.
  const float angle =
      glm::degrees(std::acos(std::clamp(glm::dot(engine::kUp, normalizedOrZero(normal)), -1.0f, 1.0f)));
  return angle < maxSlopeAngle;
}

void playerMovement::groundingTest(const engine::Collision& contact) {
  const engine::SceneObject* other = contact.object();
  if (other == nullptr || (whatIsGround & engine::layerBit(other->layer())) == 0) return;
  for (const engine::ContactPoint& point : contact.contacts) {
    if (!IsFloor(point.normal)) continue;
    grounded = true;
    cancellingGrounded = false;
    normalVector = point.normal;
    cancelCalls("StopGrounded");
  }
  // A floor contact above has cancelled the old countdown and cleared the flag, so a new one
  // starts here. While contacts keep arriving it never runs out; once they stop, grounded falls
  // after 3 steps, 0.06 s at a 0.02 s step. Brief gaps on uneven ground therefore do not unground
  // the player, and no contact-exit handler is needed.
  if (!cancellingGrounded) {
    cancellingGrounded = true;
    callLater("StopGrounded", static_cast<float>(kGroundingSteps) * time().fixedDeltaTime,
              [this] { grounded = false; });
  }
}

}  // namespace game
