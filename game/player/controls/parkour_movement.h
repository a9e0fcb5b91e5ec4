#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/ui/health_bar.h"
#include "engine/ui/text_label.h"
#include "game/core/player_movement_mark.h"

namespace game {

inline constexpr float kEnergyFull = 100.0f;
inline constexpr float kWallRunEnergyDrain = 15.0f;  // per second
inline constexpr float kWallProbe = 1.0f;
inline constexpr float kLadderProbe = 1.0f;
inline constexpr float kSpeedCapStep = 0.1f;
inline constexpr float kSpeedCapPeriod = 2.0f;  // seconds of the growth and decay accumulators
inline constexpr float kSpeedCapDecayRate = 0.6f;
inline constexpr float kSpeedCapMargin = 3.0f;
inline constexpr float kDoubleTapWindow = 0.3f;
inline constexpr int kGroundingSteps = 3;  // physics steps a lost floor contact still grounds the player

// The parkour runner on a rigid body: a speed cap that grows while speed is kept up, slides, ground, air
// and wall jumps, wall runs with a camera roll, ladders, a double-tap dash, and an energy bar that only
// shows. It reads the keys and axes itself and turns its own camera.
class playerMovement : public engine::ComponentOf<playerMovement, PlayerMovementMark> {
 public:
  engine::Handle<engine::SceneObject> playerCam;
  engine::Handle<engine::SceneObject> orientation;
  engine::Handle<engine::Rigidbody> rb;
  bool lockLook = false;
  float xRotation = 0.0f;
  float sensitivity = 50.0f;
  float sensMultiplier = 1.0f;
  float energy = 0.0f;
  float energyRegen = 0.0f;
  engine::Handle<engine::HealthBar> energyBar;
  float moveSpeed = 4500.0f;
  float startBaseSpeed = 15.0f;
  float baseSpeed = 15.0f;
  bool grounded = false;
  engine::LayerMask whatIsGround = 0;
  float counterMovement = 0.175f;
  float threshold = 0.01f;
  float maxSlopeAngle = 35.0f;
  engine::Vec3 crouchScale{1.0f, 0.5f, 1.0f};
  engine::Vec3 playerScale{1.0f};
  float slideForce = 400.0f;
  float slideCounterMovement = 0.2f;
  float crouchGravityMultiplier = 0.0f;
  bool readyToJump = true;
  float jumpCooldown = 0.25f;
  float jumpForce = 550.0f;
  int startDoubleJumps = 1;
  int doubleJumpsLeft = 0;
  float x = 0.0f;
  float y = 0.0f;
  bool jumping = false;
  bool crouching = false;
  float dashForce = 0.0f;
  bool readyToDash = false;
  int wTapTimes = 0;
  engine::Vec3 normalVector{0.0f, 1.0f, 0.0f};
  engine::LayerMask whatIsWall = 0;
  bool isWallRight = false;
  bool isWallLeft = false;
  float wallrunForce = 0.0f;
  float wallrunUpwardForce = 0.0f;
  float maxWallSpeed = 0.0f;
  int wallJumps = 0;
  int wallJumpsLeft = 0;
  bool readyToWallrun = false;
  bool isWallRunning = false;
  bool resetDoubleJumpsOnWall = false;
  float maxWallRunCameraTilt = 0.0f;
  float wallRunCameraTilt = 0.0f;
  float climbForce = 0.0f;
  float maxClimbSpeed = 0.0f;
  engine::LayerMask whatIsLadder = 0;
  bool alreadyStoppedAtLadder = false;
  float speedRecord = 0.0f;
  engine::Handle<engine::TextLabel> baseVelocityDisplay;
  engine::Handle<engine::TextLabel> currentVelocityDisplay;
  engine::Handle<engine::TextLabel> recordVelocityDisplay;
  float desiredX = 0.0f;
  float timer1 = 0.0f;
  float timer2 = 0.0f;
  bool cancellingGrounded = false;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;
  void onContactEnter(const engine::Collision& contact) override { groundingTest(contact); }
  void onContactStay(const engine::Collision& contact) override { groundingTest(contact); }

  void DashInDirection(engine::Vec3 dir, float force);
  engine::Vec2 FindVelRelativeToLook() const;
  bool IsFloor(engine::Vec3 normal) const;

 protected:
  // The earlier copy keeps its cap fixed and lets a wall run skip the counter-movement altogether.
  virtual bool growsSpeedCap() const { return true; }
  virtual bool counterMovesWhileWallRunning() const { return true; }

 private:
  void MyInput();
  void Look();
  void CheckForWall();
  void EnergyManager();
  void StartCrouch();
  void StopCrouch();
  void Jump();
  void Dash();
  void StartWallrun();
  void StopWallRun();
  void Climb();
  void Movement();
  void CounterMovement(float inputX, float inputY, engine::Vec2 mag);
  void speedTexts();
  void groundingTest(const engine::Collision& contact);
  bool rayHits(engine::Vec3 direction, float length, engine::LayerMask mask) const;
};

// The earlier copy of the runner: its scene sets baseSpeed (20 by default), which stays the cap.
class pmVersion01 : public engine::ComponentOf<pmVersion01, playerMovement> {
 public:
  pmVersion01() { baseSpeed = 20.0f; }
  void onCreate() override;

 protected:
  bool growsSpeedCap() const override { return false; }
  bool counterMovesWhileWallRunning() const override { return false; }
};

}  // namespace game
