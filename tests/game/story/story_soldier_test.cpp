/*
 * Puts story soldiers on a small field and checks their life, sight, walking and shooting for
 * three kinds of soldier. Each test places soldiers and the player by hand, sets the mission step,
 * then advances frames of 1/64 s and reads the soldier's flags, its animator and the shared
 * mission state. Hits are handed straight to the soldier, while sight, movement and flying rounds
 * go through the physics and navigation steps. Gate and story states live outside the scene, so
 * they are reset before every test, and again where a test reloads the field.
 */
#include "game/story/story_soldier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/audio/sound_source.h"
#include "engine/navigation/install.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/install.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/core/scene_contract.h"
#include "game/gate/gate_states.h"
#include "game/story/story_states.h"
#include "game/story/take_damage.h"
#include "game/story/wave_mission_state.h"
#include "scenes/kit/scene_kit.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

using engine::Vec3;

constexpr float kStanding = 0.9f;  // a soldier's centre above the field
constexpr Vec3 kPost{10.0f, kStanding, 0.0f};
constexpr Vec3 kPostView{10.0f, 5.0f, -10.0f};  // faced at the soldier's own height
constexpr Vec3 kPyramid{-20.0f, kStanding, 20.0f};
constexpr Vec3 kGateEnd{20.0f, kStanding, -20.0f};
constexpr Vec3 kFarAway{-28.0f, kStanding, -28.0f};  // the player, out of every soldier's sight
// About 75 units from kFarAway, so even the widest sight checked at this spot, 51.5, does not
// reach the player.
constexpr Vec3 kApart{25.0f, kStanding, 25.0f};

// The first two kinds count in the mission's soldiers alive and share its sight bonus; Korvash
// does neither. Only Tut dies with an animation.
enum class Kind { Tut, Skelder, Korvash };

// A 60 x 60 field (top at y = 0) with the legs' two ends, a post and what it faces, the soldiers'
// sounds, the player's body on the player's layer, and soldiers built as the home world builds them.
class StorySoldierTest : public engine::testing::EngineFixture {
 protected:
  // Physics and navigation are installed before any scene is loaded, so the field's colliders and
  // agents find them. The state resets keep one test's mission step or soldier count from leaking
  // into the next.
  StorySoldierTest() {
    engine::installPhysics(engine_);
    engine::installNavigation(engine_);
    resetGateStates();
    resetStoryStates();
  }
  // Also called in the middle of a test to get an empty field again. It replaces the scene but
  // does not touch the story state, which the caller must reset itself.
  void SetUp() override {
    load("Field", [this](engine::Scene& s) {
      engine::SceneObject& floor = s.createObject("Floor");
      floor.setPosition({0, -0.5f, 0});
      // One unit thick and centred at -0.5, which puts the top at y = 0, the level all the
      // standing heights are measured from.
      floor.addComponent<engine::BoxCollider>(Vec3(60, 1, 60));
      for (auto [name, at] : {std::pair{"DevantPyramide", kPyramid}, std::pair{"DevantPorte7", kGateEnd},
                              std::pair{"Post", kPost}, std::pair{"PostView", kPostView}}) {
        s.createObject(name).setPosition(at);
      }
      for (const char* sound : {"KorvashTir", "KorvashCharge", "KorvashImpact"}) {
        ::scenes::kit::sound(s, sound, nullptr, 0.5f);
      }
      engine::SceneObject& player = s.createObject(std::string(kStoryPlayerName));
      player.setTag(std::string(tags::kPlayer));
      player.setLayer(layers::kPlayer);
      player.setPosition(kFarAway);
      player.addComponent<engine::CapsuleCollider>(0.4f, 1.6f);
      auto& body = player.addComponent<engine::Rigidbody>();
      // A frozen body is not pushed by the rounds that strike it, so the distances the tests
      // measure stay true. Tests move the player with setPosition instead.
      body.setConstraints(engine::Freeze::All);
      player.addComponent<TakeDamage>();
      bullet_ = ::scenes::kit::roundProjectile(s,
                                               {.path = "Tests/KorvashBullet",
                                                .name = "KorvashBullet",
                                                .tag = tags::kKorvashBullet,
                                                .layer = layers::kSoldierBullets,
                                                .radius = 0.12f,
                                                .mass = 0.05f,
                                                .gravity = false,
                                                .materialPath = "Tests/KorvashBullet"},
                                               [](engine::SceneObject&) {});
      green_ = ::scenes::kit::material(s, "Tests/Green", {0, 1, 0, 1});
      yellow_ = ::scenes::kit::material(s, "Tests/Yellow", {1, 1, 0, 1});
    });
  }

  // Builds a soldier in the running scene and returns the component as its base type. Its start
  // happens later, so a test can still change fields such as walkPoint or IsKorvash before it runs
  // the next frame.
  StorySoldier& soldier(Kind kind, Vec3 at) {
    engine::Scene& s = *engine_.activeScene();
    engine::SceneObject& o = s.createObject("Soldier");
    o.setPosition(at);
    o.setTag(std::string(tags::kEnemy));
    o.setLayer(layers::kSoldiers);
    o.addComponent<engine::Renderer>(
        engine::PlaceholderShape{engine::ShapeKind::Capsule, Vec3(0.8f, 1.8f, 0.8f)},
        ::scenes::kit::material(s, "Tests/Armour", {1, 0, 0, 1}));
    // Kinematic, so the navigation agent moves the soldier and gravity or contacts do not.
    o.addComponent<engine::Rigidbody>().setKinematic(true);
    o.addComponent<engine::CapsuleCollider>(0.4f, 1.8f);
    // The order of these three children matters: the muzzle is fetched below as child 2, and a
    // child added before it would shift that index.
    s.createObject("Visor", &o);
    s.createObject("Rifle", &o);
    s.createObject("Bullet Spawn Point", &o).setLocalPosition({0, 0.2f, 0.9f});
    auto& agent = o.addComponent<engine::NavAgent>();  // before the soldier, whose creation finds it
    // The agent walks on the floor while the object's position is its centre, 0.9 higher. Without
    // the offset the soldier would sink to its waist.
    agent.baseOffset = kStanding;
    agent.stoppingDistance = 0.45f;
    StorySoldier* ai = nullptr;
    switch (kind) {
      case Kind::Tut:
        ai = &o.addComponent<ShootingAiTut>();
        break;
      case Kind::Skelder:
        ai = &o.addComponent<ShootingAiTutSkelder>();
        break;
      case Kind::Korvash:
        ai = &o.addComponent<ShootingAiTutKorvash>();
        break;
    }
    // The wave soldier is given no muzzle here, yet it must still fire in the shooting test below.
    if (kind != Kind::Tut) ai->Spawnpoints.bulletSpawnPoint = o.child(2).handle();
    // The sight checks take masks, not layer numbers, so each layer is turned into its bit.
    ai->whatIsPlayer = engine::layerBit(layers::kPlayer);
    ai->whatIsBullet = engine::layerBit(layers::kPlayerBullets);
    ai->green = green_;
    ai->yellow = yellow_;
    ai->Prefabs.bulletPrefab = bullet_;
    ai->KorvashNewObjectif = s.find("Post");
    ai->KorvashViewObjectif = s.find("PostView");
    ai->IsKorvash = true;
    engine::AnimatorGraph graph;
    // "Ispatrolling" and "IsPatrolling" differ only in one capital and are separate parameters.
    // The tests read both, so neither may be merged into the other.
    for (const char* p : {"Ispatrolling", "IsPatrolling", "IsHold", "IsAlert", "IsAttack", "IsDieSlowly"}) {
      graph.parameters.push_back({.name = p, .kind = engine::ParameterKind::Bool});
    }
    graph.states.push_back({.name = "Alive", .loop = true});
    o.addComponent<engine::Animator>(std::move(graph));
    return *ai;
  }

  // The player's bullet touching the soldier, as the contact step tells it.
  void hit(StorySoldier& s) {
    // The round stays on the default layer. The bullet sense looks for the player's bullet layer,
    // so a hit made here does not also count as a bullet passing nearby.
    engine::SceneObject& round = engine_.activeScene()->createObject("Round");
    round.setTag(std::string(tags::kBullet));
    engine::Collision contact;
    contact.collider = engine::Handle<engine::Collider>(&round.addComponent<engine::SphereCollider>(0.03f));
    // Called directly, so the damage is done on return, without a frame passing. Two calls in a
    // row therefore act like two contacts in one physics step.
    s.onContactEnter(contact);
  }
  // A player's bullet hanging in the air at `at`, for the soldiers' bullet sense.
  engine::SceneObject& bulletAt(Vec3 at) {
    engine::SceneObject& round = engine_.activeScene()->createObject("Hanging");
    round.setLayer(layers::kPlayerBullets);
    round.setPosition(at);
    // A trigger without a rigid body: it neither falls nor pushes anything, but can still be found
    // by an overlap check.
    round.addComponent<engine::SphereCollider>(0.03f).setTrigger(true);
    return round;
  }
  engine::SceneObject& player() { return *engine_.activeScene()->findObject(kStoryPlayerName); }
  bool playing(const char* sound) {
    return engine_.activeScene()->findObject(sound)->getComponent<engine::SoundSource>()->isPlaying();
  }
  std::size_t bulletsFlying() {
    std::size_t n = 0;
    // Only objects at the top of the scene are looked at, which is where fired rounds appear.
    for (const auto& root : engine_.activeScene()->roots()) n += root->hasTag(tags::kKorvashBullet) ? 1 : 0;
    return n;
  }
  // Returns a reference into the home world's state, so tests can both set the step and watch the
  // soldiers change it.
  int& step() { return gateState(World::HomeWorld).story.Story1Step; }
  // Steps frames until the condition holds or the time is up; 5 s allows 320 frames. The condition
  // is tested before each frame, so one that already holds costs no time, and once more at the
  // end, so a change on the last frame still counts.
  bool until(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 64.0f) && !done(); ++i) frames(1);
    return done();
  }

  engine::Handle<engine::SceneObject> bullet_;
  engine::Handle<engine::Material> green_, yellow_;
};

// Runs the same five hits on each kind, then follows its way of leaving: two kinds are gone after
// one frame, the wave soldier falls first.
TEST_F(StorySoldierTest, TheFifthHitKillsOnceAndEachKindGoesItsOwnWay) {
  struct Row {
    const char* label;
    Kind kind;
    int counted;      // in the soldiers alive
    bool diesSlowly;  // dying animation, removed 2.8 s later
  };
  const Row rows[] = {{"wave soldier", Kind::Tut, 1, true},
                      {"variant", Kind::Skelder, 1, false},
                      {"plain soldier", Kind::Korvash, 0, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // Each row needs a field without the last row's soldier, and the count back at zero. The reset
    // comes after the load so that nothing from the old scene can change the count afterwards.
    SetUp();
    resetStoryStates();
    // A handle rather than a reference, because the soldier is destroyed during the row and the
    // handle then reports empty.
    engine::Handle<StorySoldier> s(&soldier(row.kind, kApart));
    frames(1);
    EXPECT_EQ(waveMission().KorvashTotal, row.counted);
    for (int i = 0; i < 4; ++i) hit(*s);
    EXPECT_EQ(s->life, 10);
    EXPECT_FALSE(s->isDead);
    // Cleared just before the killing hit, so the lines counted below come from that hit alone.
    logLines_.clear();
    hit(*s);
    EXPECT_TRUE(s->isDead);
    EXPECT_EQ(waveMission().KorvashTotal, 0);
    // Compares two truths: the line must appear exactly once for the kind that dies slowly, and
    // must not for the others.
    EXPECT_EQ(row.diesSlowly, std::count(logLines_.begin(), logLines_.end(), "je rentre ici4True") == 1);
    EXPECT_EQ(std::count(logLines_.begin(), logLines_.end(), "Collides with player"), 1);
    hit(*s);  // later hits change nothing but the impact sound
    EXPECT_EQ(s->life, 0);
    EXPECT_EQ(waveMission().KorvashTotal, 0);
    EXPECT_EQ(playing("KorvashImpact"), row.kind != Kind::Korvash);
    frames(1);
    if (!row.diesSlowly) {
      EXPECT_TRUE(s.empty());
      continue;
    }
    EXPECT_TRUE(s->object().getComponent<engine::Animator>()->getBool("IsDieSlowly"));
    EXPECT_TRUE(s->object().getComponent<engine::NavAgent>()->isStopped()) << "it falls where it was hit";
    // With the frame above this makes 178 frames, or 2.78 s, so the soldier must still be there.
    // Two more make 180, or 2.81 s, just past the 2.8 s.
    frames(177);  // 2.8 s is 179.2 frames of 1/64 s
    EXPECT_FALSE(s.empty());
    frames(2);
    EXPECT_TRUE(s.empty());
  }
}

TEST_F(StorySoldierTest, TwoKillingHitsInOneStepCountOneDeath) {
  StorySoldier& s = soldier(Kind::Skelder, kApart);
  frames(1);
  // One hit from death, so the first hit kills and the second meets a soldier already dead but not
  // yet removed. Counting that death again would bring the total from 1 to -1 instead of 0.
  s.life = 10;
  hit(s);
  hit(s);
  EXPECT_EQ(waveMission().KorvashTotal, 0);
}

// Follows the two parts of the sight range frame by frame: a personal part, and a global part
// shared through the mission state and added to the base of 16.
TEST_F(StorySoldierTest, BulletsNearbyAndHitsWidenTheSightOfEveryCountedSoldier) {
  StorySoldier& first = soldier(Kind::Tut, kApart);
  frames(1);
  EXPECT_FLOAT_EQ(first.sightRange, 16.0f);
  hit(first);  // before any bullet came near: +50 of its own, +0.5 shared
  frames(1);
  EXPECT_FLOAT_EQ(first.PersonalSightRange, 50.0f);
  EXPECT_FLOAT_EQ(waveMission().GlobalSightRange, 0.5f);
  engine::SceneObject& round = bulletAt(first.object().position() + Vec3(0, 0, 10));
  frames(1);
  EXPECT_FLOAT_EQ(first.PersonalSightRange, 30.0f) << "the first alert sets 30 whatever it was";
  EXPECT_FLOAT_EQ(waveMission().GlobalSightRange, 4.5f);
  EXPECT_TRUE(first.IsAlertButOK);
  // Each further frame near the round adds 0.5 to both parts, so two frames take 30 to 31 and 4.5
  // to 5.5.
  frames(2);
  EXPECT_FLOAT_EQ(first.PersonalSightRange, 31.0f);
  EXPECT_FLOAT_EQ(waveMission().GlobalSightRange, 5.5f);
  // The range is worked out before the frame's own additions, so it uses the values one frame old:
  // 30.5 personal and 5 global.
  EXPECT_FLOAT_EQ(first.sightRange, 30.5f + 16.0f + 5.0f) << "the range of this frame's start";
  engine_.activeScene()->destroy(round);
  frames(1);  // the round lasts to the end of this frame
  // The frame before still added its 0.5, making 6. These two must add nothing, since the round is
  // gone.
  frames(2);
  EXPECT_FLOAT_EQ(waveMission().GlobalSightRange, 6.0f);

  // A soldier who never saw a bullet sees farther too; the plain soldier takes no share.
  StorySoldier& later = soldier(Kind::Tut, kApart + Vec3(-4, 0, 0));
  StorySoldier& plain = soldier(Kind::Korvash, kApart + Vec3(0, 0, -8));
  frames(2);
  EXPECT_FLOAT_EQ(later.sightRange, 16.0f + 6.0f);
  EXPECT_FLOAT_EQ(plain.sightRange, 16.0f);
  // Ten units from the plain soldier, but only 2 from where the first soldier was placed and about
  // 4.5 from the later one, so they sense it as well.
  bulletAt(plain.object().position() + Vec3(0, 0, 10));
  frames(1);
  EXPECT_FLOAT_EQ(plain.sightRange, 30.0f);
  EXPECT_TRUE(plain.IsAlert);
  frames(5);
  EXPECT_FLOAT_EQ(plain.sightRange, 30.0f) << "and it stays 30";
  EXPECT_GT(waveMission().GlobalSightRange, 6.0f) << "the counted soldiers near that bullet sense it too";
}

TEST_F(StorySoldierTest, AWaveSoldierHoldsItsPostThenWalksTheLegsAfterTheLastWave) {
  // Step 1 sends soldiers to the post. Step 2 starts the walk to the pyramid, arriving there sets
  // step 3, and arriving at the gate end sets step 2 again.
  step() = 1;
  StorySoldier& s = soldier(Kind::Tut, {0, kStanding, 0});
  frames(1);
  EXPECT_TRUE(s.IsPatrolling);
  EXPECT_EQ(s.object().getComponent<engine::Renderer>()->material().get(), green_.get());
  ASSERT_TRUE(until([&] { return s.IsHold; }, 10.0f));
  EXPECT_NEAR(s.object().position().x, kPost.x, 0.5f);
  EXPECT_FALSE(s.IsPatrolling);
  // Facing the look-at point level, not up at it; the agent's last steps short of the post turn it little.
  EXPECT_NEAR(s.object().forward().y, 0.0f, 1e-4f);
  // PostView lies straight towards -z from the post, so the negated z of the forward vector is
  // close to 1 when the soldier faces it.
  EXPECT_GT(-s.object().forward().z, 0.99f);
  frames(64);
  EXPECT_TRUE(s.IsHold) << "it stands at its post";
  EXPECT_GT(-s.object().forward().z, 0.95f);
  EXPECT_TRUE(s.object().getComponent<engine::Animator>()->getBool("IsHold"));

  step() = 2;
  frames(1);
  EXPECT_FALSE(s.IsHold) << "the post is left on the frame the last wave is over";
  EXPECT_TRUE(s.IsPatrolling);
  // The soldier itself moves the step on when it arrives, so waiting for the step and then
  // measuring the distance checks both at once.
  ASSERT_TRUE(until([&] { return step() == 3; }, 20.0f));
  EXPECT_NEAR(glm::distance(s.object().position(), kPyramid), 0.0f, 0.9f);
  ASSERT_TRUE(until([&] { return step() == 2; }, 30.0f));
  EXPECT_NEAR(glm::distance(s.object().position(), kGateEnd), 0.0f, 0.9f);
}

TEST_F(StorySoldierTest, ItChasesInSightAndStopsToShootOnceASecondInRange) {
  frames(70);  // past the first second of the clock, which a shot must follow
  step() = 1;
  StorySoldier& s = soldier(Kind::Tut, {0, kStanding, 0});
  player().setPosition({0, 0.8f, 14.0f});  // in sight (16), out of range (11)
  frames(2);                               // the sight spheres see the world as the last physics step left it
  EXPECT_TRUE(s.IsAlert);
  EXPECT_EQ(s.object().getComponent<engine::Renderer>()->material().get(), yellow_.get());
  EXPECT_EQ(bulletsFlying(), 0u);
  ASSERT_TRUE(until([&] { return s.IsAttack; }, 5.0f));
  EXPECT_EQ(bulletsFlying(), 1u) << "the first shot comes on the first frame of attacking";
  EXPECT_TRUE(playing("KorvashTir"));
  const Vec3 stoppedAt = s.object().position();
  // The range sphere meets the player's capsule (radius 0.4) at 11.
  EXPECT_NEAR(glm::distance(stoppedAt, player().position()), 11.4f, 0.2f);
  // Exactly 64 frames, one second, after the first shot there is still one round; the 65th frame
  // brings the second. The wait has to be passed, not just reached.
  frames(64);
  EXPECT_EQ(bulletsFlying(), 1u) << "no more than one a second";
  frames(1);
  EXPECT_EQ(bulletsFlying(), 2u);
  // It has not moved since it began to attack, even though the player is still in sight.
  EXPECT_NEAR(glm::distance(s.object().position(), stoppedAt), 0.0f, 1e-3f);
  // The rounds fly at 4 units a second at the player and cost him 10 points when they strike.
  ASSERT_TRUE(until([&] { return TakeDamage::state().vie < 100; }, 4.0f));
  // The wait ends on the frame of the first strike, so only one round's 10 points are gone. At 4
  // units a second the 11.4 units take under 3 s, which fits in the 4 s allowed.
  EXPECT_EQ(TakeDamage::state().vie, 90);
}

TEST_F(StorySoldierTest, ThePlainSoldierWalksToItsPointAndShootsWithoutTheMission) {
  frames(70);
  StorySoldier& s = soldier(Kind::Korvash, {0, kStanding, 0});
  // Given at floor level, while the soldier's centre stays 0.9 above it. The distance below is
  // therefore measured to a point at standing height.
  s.walkPoint = {5, 0, 5};
  // Overrides what soldier() set, before the first frame, to show that this kind's shooting sound
  // does not depend on the flag.
  s.IsKorvash = false;
  frames(1);
  EXPECT_EQ(waveMission().KorvashTotal, 0);
  ASSERT_TRUE(
      until([&] { return glm::distance(s.object().position(), Vec3(5, kStanding, 5)) < 0.5f; }, 5.0f));
  EXPECT_TRUE(s.object().getComponent<engine::Animator>()->getBool("IsPatrolling"));
  // Seven units beyond the walk point, well inside the shooting range of 11, so the soldier can
  // attack from where it stands.
  player().setPosition({5, 0.8f, 12.0f});
  ASSERT_TRUE(until([&] { return s.IsAttack; }, 5.0f));
  EXPECT_TRUE(playing("KorvashTir")) << "its shots sound whatever IsKorvash says";
  EXPECT_TRUE(s.object().getComponent<engine::Animator>()->getBool("IsPatrolling")) << "never lowered";
}

TEST_F(StorySoldierTest, TheVariantNamesItsMuzzlesAndKeepsItsPatrolLook) {
  step() = 1;
  StorySoldier& s = soldier(Kind::Skelder, {0, kStanding, 0});
  frames(2);
  EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), "Child found. Mame: Bullet Spawn Point"),
            logLines_.end());
  // Matches the three children soldier() creates, so adding one there changes this line.
  EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), "has 3 children"), logLines_.end());
  EXPECT_TRUE(s.IsPatrolling);
  // The patrol flag is up, but neither the green material nor the "Ispatrolling" parameter follows
  // it, unlike the wave soldier's material.
  EXPECT_NE(s.object().getComponent<engine::Renderer>()->material().get(), green_.get());
  EXPECT_FALSE(s.object().getComponent<engine::Animator>()->getBool("Ispatrolling"));
}

}  // namespace
}  // namespace game
