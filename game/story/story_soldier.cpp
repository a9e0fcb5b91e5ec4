/*
 * Drives three kinds of story soldier through one frame loop, with each class's kind() record
 * choosing the branches. A frame refreshes the shared references, works out the sight range,
 * senses bullets and the player, then patrols, chases or attacks, and lastly turns the flags those
 * steps left into animator parameters. Hits arrive outside that loop through onContactEnter, which
 * lowers life and leaves Shooted for the next frame. Mission soldiers also affect one another,
 * through the shared sight range, the count of the living and the story step that sets the patrol
 * leg.
 */
#include "game/story/story_soldier.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/core/scene_contract.h"
#include "game/core/stored_keys.h"
#include "game/gate/gate_states.h"
#include "game/shared/scene_helpers.h"
#include "game/shared/spawn_helpers.h"
#include "game/story/wave_mission_state.h"

namespace game {

namespace {
constexpr float kBaseSight = 16.0f;
constexpr float kAlertedSight = 30.0f;  // the first bullets nearby, and the plain soldier's for good
constexpr float kAttackRange = 11.0f;
constexpr float kFirstAlertShare = 4.0f;  // added to the shared range by each soldier's first alert
constexpr float kAlertGrowth = 0.5f;      // a frame of bullets nearby, and a hit, for both ranges
constexpr float kHitSight = 50.0f;
constexpr int kDamagePerHit = 10;
constexpr float kReach = 0.5f;  // on each axis
// Compared with a squared distance, so it stands for a movement of 0.00001 units.
constexpr float kMovedSquared = 1e-10f;
constexpr std::size_t kMuzzleChild = 2;
constexpr std::string_view kMuzzleName = "Bullet Spawn Point";
constexpr int kLegToPyramid = 2;
constexpr int kLegToGate = 3;

constexpr std::string_view kPatrolling = "Ispatrolling";
constexpr std::string_view kPlainPatrolling = "IsPatrolling";
constexpr std::string_view kHold = "IsHold";
constexpr std::string_view kAlert = "IsAlert";
constexpr std::string_view kAttack = "IsAttack";
constexpr std::string_view kDieSlowly = "IsDieSlowly";

// Returns a reference, so a soldier that assigns to it changes the step for the whole story.
int& storyStep() {
  return gateState(World::HomeWorld).story.Story1Step;
}

// Tests a box, not a sphere: a point 0.5 away on all three axes still counts, though it is about
// 0.87 units off.
bool reached(engine::Vec3 at, engine::Vec3 point) {
  return std::abs(at.x - point.x) <= kReach && std::abs(at.y - point.y) <= kReach &&
         std::abs(at.z - point.z) <= kReach;
}

void play(const SoundRef& sound) {
  if (auto* s = sound.get()) s->play();
}
}  // namespace

void StorySoldier::onStart() {
  Anim = engine::Handle<engine::Animator>(object().getComponent<engine::Animator>());
  sightRange = kBaseSight;
  attackRange = kAttackRange;
  // The plain soldier needs only the animator and the two ranges; what follows is the mission's
  // bookkeeping.
  if (!kind().inMission) return;
  IsAttack = false;
  IsAlert = false;
  IsAlertButOK = false;
  SoldierShared& shared = kind().shared();
  shared.DevantPyramide = objectNamed(scene(), "DevantPyramide");
  shared.DevantPorte7 = objectNamed(scene(), "DevantPorte7");
  PersonalSightRange = 0.0f;
  // Counted once per soldier here and taken off once in die(), so the total follows the soldiers
  // alive.
  ++waveMission().KorvashTotal;
  if (kind().logsMuzzleChildren) {
    for (const auto& child : object().children()) {
      if (child->name() == kMuzzleName) log().info("Child found. Mame: " + child->name());
    }
    log().info(fmt::format("has {} children", object().childCount()));
  }
}

void StorySoldier::onFrame() {
  const SoldierKind& k = kind();
  SoldierShared& shared = k.shared();
  shared.KorvashTir = componentNamed<engine::SoundSource>(scene(), "KorvashTir");
  if (k.inMission) {
    shared.KorvashCharge = componentNamed<engine::SoundSource>(scene(), "KorvashCharge");
    shared.KorvashImpact = componentNamed<engine::SoundSource>(scene(), "KorvashImpact");
  }
  if (k.muzzleIsThirdChild) {
    // Index 2 exists only with at least three children; otherwise the reference is a missing one
    // that carries a description of what was sought.
    Spawnpoints.bulletSpawnPoint = object().childCount() > kMuzzleChild
                                       ? object().child(kMuzzleChild).handle()
                                       : ObjectRef::missing("child 2 of \"" + object().name() + "\"");
  }
  // Rebuilt from its parts on every frame. With the shared range at 0 a fresh soldier sees 0 + 16
  // + 0 = 16 units. After its first alert it sees 30 + 16 + 4 = 50, while a comrade who noticed
  // nothing sees 0 + 16 + 4 = 20.
  if (k.inMission) sightRange = PersonalSightRange + kBaseSight + waveMission().GlobalSightRange;

  const engine::Vec3 at = object().position();
  const engine::Vec3 moved = at - LastEnnemis;
  // Uses the IsAttack left by the previous frame, as this frame's decision comes further down.
  // LastEnnemis moves on only when the threshold is passed, so a drift too small to count in one
  // frame adds up until it does.
  IsAttackAndWalk = IsAttack && glm::dot(moved, moved) >= kMovedSquared;
  if (IsAttackAndWalk) LastEnnemis = at;

  if (!isDead) {
    senseBullets();
    // Contacts only raise the flag, so several hits between two frames widen the ranges once. The
    // soldier itself gains 50.5 units from it and its comrades 0.5.
    if (Shooted && k.inMission) {
      PersonalSightRange += kHitSight;
      waveMission().GlobalSightRange += kAlertGrowth;
      Shooted = false;
    }
    // This frame's growth of the ranges counts from the next frame.
    detectPlayer();
    if (k.inMission && playerInAlertRange && !IsAttack) {
      IsAlert = true;
      IsAlertButOK = false;
      IsHold = false;
      play(shared.KorvashCharge);
    }
    // Holding only suppresses patrolling; a soldier at its post still chases or attacks a player
    // who comes into range.
    const bool holding = k.inMission && IsHold;
    if (!playerInSightRange && !playerInAttackRange && !holding) {
      Patroling();
    } else if (playerInSightRange && !playerInAttackRange) {
      ChasePlayer();
    } else if (playerInSightRange && playerInAttackRange) {
      AttackPlayer();
    }
  }
  animate();
}

// Without a physics world nothing counts as near. Mission soldiers leave playerInAlertRange alone
// and raise IsAlertButOK instead, which animateMission turns into the alert pose.
void StorySoldier::senseBullets() {
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  const bool near = physics != nullptr && physics->checkSphere(object().position(), sightRange, whatIsBullet);
  if (!kind().inMission) {
    // The plain soldier's alert is its own: no sound and no share in the mission's range.
    playerInAlertRange = near;
    if (!near) return;
    sightRange = kAlertedSight;
    if (!IsAttack) IsAlert = true;
    return;
  }
  if (!near) return;
  log().info("je rentre ici3");
  IsAlertButOK = true;
  WaveMissionState& m = waveMission();
  // The first alert sets the personal range, and later ones add to it. Every further frame with
  // bullets near widens this soldier's sight by 1 unit, half from each range, and that of its
  // comrades by 0.5.
  if (FirstAlert) {
    PersonalSightRange = kAlertedSight;
    m.GlobalSightRange += kFirstAlertShare;
    FirstAlert = false;
  } else {
    PersonalSightRange += kAlertGrowth;
    m.GlobalSightRange += kAlertGrowth;
  }
}

void StorySoldier::Patroling() {
  if (isDead) return;
  IsPatrolling = true;
  if (kind().inMission) {
    IsAlert = false;
    patrolMission();
  } else {
    walkTo(walkPoint);
  }
  if (kind().greenWhilePatrolling) setMaterial(green);
}

// Up to step 1 each soldier walks to its own post; at steps 2 and 3 all of them walk the shared
// legs. At any other step no new destination is given.
void StorySoldier::patrolMission() {
  int& step = storyStep();
  const engine::Vec3 at = object().position();
  if (step <= 1) {
    if (IsHold) return;
    const engine::Vec3 post = KorvashNewObjectif->position();
    walkTo(post);
    if (!reached(at, post)) return;
    const engine::Vec3 view = KorvashViewObjectif->position();
    // The point looked at is put at the soldier's own height, so it turns on the spot without
    // tilting up or down.
    face({view.x, at.y, view.z});
    // From the next frame on, onFrame sees the hold and stops calling Patroling until the flag is
    // cleared.
    IsHold = true;
    IsPatrolling = false;
    return;
  }
  // The first soldier to reach an end of the legs turns every patrolling soldier round.
  if (step == kLegToPyramid) {
    const engine::Vec3 pyramid = kind().shared().DevantPyramide->position();
    walkTo(pyramid);
    if (reached(at, pyramid)) step = kLegToGate;
  }
  // Not an else: `step` refers to the story's own value, so a soldier that has just reached the
  // pyramid comes in here on the same frame and sets off for the gate.
  if (step == kLegToGate) {
    const engine::Vec3 gate = kind().shared().DevantPorte7->position();
    walkTo(gate);
    if (reached(at, gate)) step = kLegToPyramid;
  }
}

void StorySoldier::ChasePlayer() {
  if (isDead) return;
  // Only the mission's flags are switched here; the plain soldier keeps the alert and attack state
  // it had.
  if (kind().inMission) {
    IsAlert = true;
    IsAttack = false;
    setParameter(kAlert, true);
    setParameter(kAttack, false);
  }
  const engine::Vec3 target = playerPosition();
  walkTo(target);
  face(target);
  setMaterial(yellow);
}

void StorySoldier::AttackPlayer() {
  if (isDead) return;
  IsAlert = false;
  IsAttack = true;
  // Its own position as destination brings the soldier to a halt while it shoots.
  walkTo(object().position());
  face(playerPosition());
  const float now = time().now();
  // Stopping and turning happen every frame, and only the shot is limited: a fireRate of 1 leaves
  // a second between shots, a rate of 4 a quarter of one. With lastFired at 0, the first shot also
  // waits until game time has passed that interval.
  if (now - lastFired <= 1.0f / fireRate) return;
  lastFired = now;
  const engine::SceneObject& muzzle = *Spawnpoints.bulletSpawnPoint;
  if (engine::SceneObject* round =
          spawnCopy(scene(), Prefabs.bulletPrefab, muzzle.position(), muzzle.rotation())) {
    if (auto* body = round->getComponent<engine::Rigidbody>())
      body->setVelocity(round->forward() * bulletForce);
  }
  const SoundRef& shot = kind().shared().KorvashTir;
  if (!kind().inMission) {
    playUnlessPlaying(shot);
  } else if (IsKorvash) {
    play(shot);
  }
}

void StorySoldier::onContactEnter(const engine::Collision& contact) {
  const engine::SceneObject* other = contact.object();
  if (other == nullptr || !other->hasTag(tags::kBullet)) return;
  if (kind().inMission) {
    Shooted = true;
    play(kind().shared().KorvashImpact);
  }
  // In steps of 10, a life of 50 reaches 0 at the fifth hit. The test below asks for exactly 0, so
  // a life set in the scene has to be a multiple of 10.
  if (life > 0) life -= kDamagePerHit;
  // Exactly 0, once: a later hit finds it dead, and two hits in one step count one death.
  if (life == 0 && !isDead) die();
  log().info("Collides with player");
}

// isDead goes up first, which keeps later contacts from coming back here and taking a second
// soldier off the mission's total.
void StorySoldier::die() {
  isDead = true;
  if (kind().inMission) --waveMission().KorvashTotal;
  if (!kind().diesSlowly) {
    Destroyy();
    return;
  }
  // It falls where it was hit rather than walking on to its last destination.
  if (auto* walker = agent.get()) walker->setStopped(true);
  for (std::string_view parameter : {kAlert, kAttack, kPatrolling, kHold}) setParameter(parameter, false);
  setParameter(kDieSlowly, true);
  // Read back from the animator for the log line only; the removal below does not depend on it.
  const bool dying = Anim && Anim->getBool(kDieSlowly);
  log().info(fmt::format("je rentre ici4{}", flags::trueFalse(dying)));
  callLater("Destroyy", kStorySoldierRemovalDelay, [this] { Destroyy(); });
}

void StorySoldier::Destroyy() {
  scene().destroy(object());
}

// `health` is apart from `life` and starts at 0 unless the scene sets it, so by default
// TakeDamage(1) gives -1 and is already fatal, while TakeDamage(0) changes nothing.
void StorySoldier::TakeDamage(int damage) {
  health -= damage;
  if (health < 0) {
    isDead = true;
    callLater("Destroyy", kStorySoldierRemovalDelay, [this] { Destroyy(); });
  }
}

void StorySoldier::animate() {
  if (kind().inMission) {
    animateMission();
  } else {
    animatePlain();
  }
}

// The blocks run in order of rising priority, and each clears flags that later ones test. Alert
// drops patrol, hold and attack before those are looked at; an attack that is still standing
// overrides the rest. Moving a block changes which state wins.
void StorySoldier::animateMission() {
  if (IsAlertButOK) {
    setParameter(kPatrolling, false);
    setParameter(kHold, false);
    setParameter(kAlert, true);
    log().info("je rentre ici4");
  }
  // Where the kind does not raise the parameter, patrolling still ends a hold but leaves the
  // animator alone.
  if (IsPatrolling) {
    if (kind().raisesPatrolParameter) {
      setParameter(kPatrolling, true);
      setParameter(kHold, false);
    }
    IsHold = false;
  }
  if (IsAlert) {
    IsAttack = false;
    IsPatrolling = false;
    IsHold = false;
    setParameter(kAlert, true);
    setParameter(kHold, false);
    log().info("je rentre ici5");
  }
  if (IsHold) {
    IsPatrolling = false;
    setParameter(kHold, true);
    setParameter(kPatrolling, false);
    // The last wave is over: the post is left on this frame.
    if (storyStep() == kLegToPyramid) {
      IsHold = false;
      IsPatrolling = true;
    }
  }
  // This flag was set at the top of the frame, so it can still be up after ChasePlayer has cleared
  // IsAttack; the soldier then shows the alert pose and skips the attack block below.
  if (IsAttackAndWalk) {
    setParameter(kAlert, true);
    setParameter(kHold, false);
    IsPatrolling = false;
    IsHold = false;
    log().info("je rentre ici6");
  } else if (IsAttack) {
    setParameter(kAttack, true);
    setParameter(kHold, false);
    IsPatrolling = false;
    IsHold = false;
  }
  // Has the last word: whatever the blocks above set, a standing attack leaves the attack
  // parameter as the only one of these four raised.
  if (IsAttack) {
    IsPatrolling = false;
    IsAlert = false;
    IsHold = false;
    setParameter(kPatrolling, false);
    setParameter(kHold, false);
    setParameter(kAlert, false);
    setParameter(kAttack, true);
  }
}

// The patrol parameter here differs from the mission's in the case of one letter and is only ever
// raised. An attacking soldier that is still moving shows the alert pose, and the attack pose once
// it stands.
void StorySoldier::animatePlain() {
  if (IsPatrolling) setParameter(kPlainPatrolling, true);
  setParameter(kAlert, IsAlert);
  if (IsAlert) IsAttack = false;
  if (IsAttackAndWalk) {
    setParameter(kAlert, true);
    setParameter(kAttack, false);
  } else {
    setParameter(kAttack, IsAttack);
  }
}

// A target at the soldier's own position gives a zero direction instead of a division by zero; the
// current rotation is passed along for that case.
void StorySoldier::face(engine::Vec3 target) {
  object().setRotation(
      engine::lookRotation(normalizedOrZero(target - object().position()), engine::kUp, object().rotation()));
}

void StorySoldier::setMaterial(const MaterialRef& material) {
  auto* renderer = object().getComponent<engine::Renderer>();
  // An unset material keeps the current look, so a scene can leave green or yellow empty.
  if (renderer != nullptr && material) renderer->setMaterial(material);
}

void StorySoldier::setParameter(std::string_view name, bool value) {
  if (auto* animator = Anim.get()) animator->setBool(name, value);
}

// Each class has its own static, so the three kinds never share sounds or leg ends. It outlives
// the scene, which is why the references are looked up again.
SoldierShared& ShootingAiTut::shared() {
  static SoldierShared s;
  return s;
}
SoldierShared& ShootingAiTutSkelder::shared() {
  static SoldierShared s;
  return s;
}
SoldierShared& ShootingAiTutKorvash::shared() {
  static SoldierShared s;
  return s;
}

// Relies on the defaults of SoldierKind, which describe this soldier; the other two list only
// their differences. A changed default therefore changes every kind that does not override it.
const SoldierKind& ShootingAiTut::kind() const {
  static constexpr SoldierKind k{.shared = &ShootingAiTut::shared};
  return k;
}
const SoldierKind& ShootingAiTutSkelder::kind() const {
  static constexpr SoldierKind k{.shared = &ShootingAiTutSkelder::shared,
                                 .muzzleIsThirdChild = false,
                                 .logsMuzzleChildren = true,
                                 .greenWhilePatrolling = false,
                                 .raisesPatrolParameter = false,
                                 .diesSlowly = false};
  return k;
}
// With inMission off, animateMission and the muzzle logging are not reached, so the flags for
// those have no effect here. greenWhilePatrolling keeps its default and does apply.
const SoldierKind& ShootingAiTutKorvash::kind() const {
  static constexpr SoldierKind k{.shared = &ShootingAiTutKorvash::shared,
                                 .inMission = false,
                                 .muzzleIsThirdChild = false,
                                 .raisesPatrolParameter = false,
                                 .diesSlowly = false};
  return k;
}

}  // namespace game
