/*
 * Carries the snow mission's enemies from spawn to removal: mothers that send out units on a
 * clock, units that chase and shoot the player, and remains that delete themselves. Mothers and
 * units raise their counter in swarmMission() in the start step and lower it as they go; the
 * mission moves on when both are 0, so each machine must be counted in once and out once. Hits on
 * either kind pass through struckByBullet and then surviveHit. A mother's death is played out and
 * noticed in onFrame, while a unit is removed within the trigger call.
 */
#include "game/worlds/snow/swarm_machines.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <iterator>

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "game/core/scene_contract.h"
#include "game/core/stored_keys.h"
#include "game/gate/first_style_manager.h"
#include "game/gate/gate_states.h"
#include "game/shared/scene_helpers.h"
#include "game/shared/spawn_helpers.h"
#include "game/story/story_soldier.h"
#include "game/worlds/snow/snow_gate_row.h"
#include "game/worlds/snow/swarm_mission_state.h"

namespace game {

namespace {
constexpr float kSpawnPeriod = 5.0f;  // seconds between units, strictly more
constexpr int kHitCost = 10;
constexpr std::string_view kDieParameter = "Die";
constexpr std::string_view kDieState = "Die";
constexpr float kUnitAttackRange = 10.0f;
constexpr float kShotPeriod = 1.0f;
constexpr float kRunVolume = 0.2f;
constexpr int kMuzzleChild = 13;
constexpr int kRemainsChild = 14;
constexpr std::string_view kAttack = "isAttack";
constexpr std::string_view kMoving = "ismoving";
constexpr float kRemainsTime = 1.0f;

// What both machines log of whatever struck them; true for the player's bullets, which cost life.
bool struckByBullet(const engine::Component& machine, const engine::Collider& other) {
  const std::string& tag = other.object().tag();
  machine.log().warning(tag);
  machine.log().info("-Collides with player");
  return tag == tags::kBullet;
}
// Takes a hit's life; true while some is left, after logging as both machines do.
bool surviveHit(const engine::Component& machine, int& life) {
  // With a life of 20, the first hit leaves 10 and returns true, the second leaves 0 and returns
  // false. Later hits take nothing and return false again, so callers must cope with more than one
  // false.
  if (life >= 1) life -= kHitCost;
  if (life <= 0) return false;
  machine.log().info("Collides with player");
  return true;
}

// An index past the last child gives a missing reference that names the child and its parent. A
// negative index becomes a huge unsigned one and ends the same way.
ObjectRef childAt(const engine::SceneObject& o, int index) {
  const auto i = static_cast<std::size_t>(index);
  if (i < o.childCount()) return o.child(i).handle();
  return ObjectRef::missing(fmt::format("child {} of \"{}\"", index, o.name()));
}
AnimatorRef ownAnimator(const AnimatorRef& set, const engine::SceneObject& o) {
  if (!set.empty()) return set;
  return AnimatorRef(o.getComponent<engine::Animator>());
}

// A target at the object's own position gives a zero direction; the present rotation is passed
// along for that case.
engine::Quat lookingAt(const engine::SceneObject& o, engine::Vec3 target) {
  return engine::lookRotation(normalizedOrZero(target - o.position()), engine::kUp, o.rotation());
}
}  // namespace

void ManageMotherSkelder::onCreate() {
  // No creation step of its own: the snow world's gate runs its own again, here in the middle of play.
  FirstStyleManager::createGate(*this, gateState(World::Snow), kSnowWorldGate, TimerSouffle);
  Die = ownAnimator(Die, object());
}

void ManageMotherSkelder::onStart() {
  ++swarmMission().MotherSkelderNumber;
}

void ManageMotherSkelder::onFrame() {
  SkelderSpawnPoint = objectNamed(scene(), "LieuCrash");
  SkelderDeath = componentNamed<engine::SoundSource>(scene(), "SkelderDeath");
  TimerCreateNewBlock += time().deltaTime;
  // The clock restarts at 0 and drops any surplus: with frames of 0.3 s a unit comes at 5.1 s, and
  // the next wait begins at 0, not 0.1.
  if (TimerCreateNewBlock > kSpawnPeriod) {
    const engine::SceneObject& at = *SkelderSpawnPoint;
    scene().instantiate(*SkelderPrefab, at.position(), at.rotation());
    TimerCreateNewBlock = 0.0f;
  }
  const engine::Animator& animator = *Die;
  const engine::AnimatorStateInfo state = animator.stateInfo();
  // A normalized time above 1 means the clip has played through once. The name is tested too,
  // since other states can also run past 1. The counter drops only here, so the mission waits for
  // the animation and not just for the last hit.
  if (state.name == kDieState && state.normalizedTime > 1.0f) {
    --swarmMission().MotherSkelderNumber;
    scene().destroy(object());
  }
}

void ManageMotherSkelder::onTriggerEnter(engine::Collider& other) {
  // surviveHit takes life as a side effect, so it must stay to the right of the tag test;
  // otherwise anything touching the mother would hurt it.
  if (!struckByBullet(*this, other) || surviveHit(*this, life)) return;
  // Shot down; later hits only say so again.
  playUnlessPlaying(SkelderDeath);
  Die->setBool(kDieParameter, true);
  log().info("Collides with player");
}

void ManageSkelder::onCreate() {
  PatrolSoldier::onCreate();
  Diee = ownAnimator(Diee, object());
}

std::string_view ManageSkelder::playerObjectName() const {
  return kStoryPlayerName;
}

void ManageSkelder::onStart() {
  bulletSpawnPoint = childAt(object(), kMuzzleChild);
  SkelderSpawnPoint = childAt(object(), kRemainsChild);
  playUnlessPlaying(swarmMission().SkelderRun);
  attackRange = kUnitAttackRange;
  ++swarmMission().SkelderNumber;
}

bool ManageSkelder::attacking() const {
  // The animator's bool is the only record of attacking, so there is no second flag to keep in
  // step with it.
  return Diee->getBool(kAttack);
}

void ManageSkelder::onFrame() {
  if (auto* run = swarmMission().SkelderRun.get()) run->volume = kRunVolume;
  // A unit has no sight range: the attack range is its only test.
  playerInAttackRange = playerWithin(attackRange);
  engine::Animator& animator = *Diee;
  if (playerInAttackRange) {
    // Written into a buffer on the stack: at 9 units these lines come about twenty times a frame.
    fmt::memory_buffer line;
    // The text is formatted only when someone listens to the log.
    if (log().listened()) {
      fmt::format_to(std::back_inserter(line), FMT_COMPILE("J'z t'ataque{}"), flags::trueFalse(attacking()));
      log().info({line.data(), line.size()});
    }
    TimerAttack += time().deltaTime;
    if (log().listened()) {
      line.clear();
      fmt::format_to(std::back_inserter(line), FMT_COMPILE("{}"), TimerAttack);
      log().info({line.data(), line.size()});
    }
    // Time gathered earlier counts: a unit that had 0.6 s when the player left fires 0.4 s after
    // he is back in range.
    if (TimerAttack >= kShotPeriod) {
      log().info("Je tire");
      TimerAttack = 0.0f;
      shoot();
    }
    animator.setBool(kAttack, true);
    log().info(flags::trueFalse(attacking()));
  } else {
    animator.setBool(kAttack, false);
    animator.setBool(kMoving, true);
  }
  // The bool was written just above from the range test, so a unit in range stops here and neither
  // walks nor turns.
  if (attacking()) return;
  player = scene().find(kStoryPlayerName);
  log().info("J'avance sur toi");
  const engine::Vec3 target = player->position();
  walkTo(target);
  engine::SceneObject& muzzle = *bulletSpawnPoint;
  muzzle.setRotation(lookingAt(muzzle, target));
  object().setRotation(lookingAt(object(), target));
}

void ManageSkelder::shoot() {
  const engine::SceneObject& muzzle = *bulletSpawnPoint;
  engine::SceneObject& round =
      scene().instantiate(*Prefabs.bulletPrefab, muzzle.position(), muzzle.rotation());
  // The round flies along the forward direction it took from the muzzle. At 4 units per second it
  // needs 2.5 s to cover the attack range of 10.
  if (auto* body = round.getComponent<engine::Rigidbody>()) body->setVelocity(round.forward() * bulletForce);
}

void ManageSkelder::onTriggerEnter(engine::Collider& other) {
  if (!struckByBullet(*this, other) || surviveHit(*this, life) || dead) return;
  // Set before the counter drops: another bullet in the same frame also gets false from
  // surviveHit, and only this flag stops it from lowering the counter twice. A count of -1 would
  // keep completionTest, which wants exactly 0, from passing.
  dead = true;
  --swarmMission().SkelderNumber;
  scene().destroy(object());
  // This point is a child of the object just passed to destroy, so that object must stay readable
  // until the call ends.
  const engine::SceneObject& at = *SkelderSpawnPoint;
  scene().instantiate(*Prefabs.SkelderPrefab, at.position(), at.rotation());
  log().info("Collides with player");
}

// Remains are in neither counter, so the mission can move on while they are still lying there.
void ManageDieSkelder::onFrame() {
  TimerDie += time().deltaTime;
  if (TimerDie >= kRemainsTime) scene().destroy(object());
}

}  // namespace game
