/*
 * Drives an animator through a small state graph and checks which state it is in, what it reports
 * on entering and leaving, and what a copy takes along. SetUp builds the graph, hangs a counting
 * behaviour on Fire and a listener on the whole animator, then runs one frame, so each test starts
 * in Idle. Parameters set by a test take effect on the next frame, whereas play() switches at
 * once.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace engine {
namespace {

using Test = TransitionCondition::Test;

// Counts into ints it does not own, so a copied behaviour adds to the same totals as the one it
// was copied from.
struct EnterCounter : StateBehaviourOf<EnterCounter> {
  int* enters;
  int* exits;
  EnterCounter(int* e, int* x) : enters(e), exits(x) {}
  void onStateEnter(Animator&, const AnimatorStateInfo&, int) override { ++*enters; }
  void onStateExit(Animator&, const AnimatorStateInfo&, int) override { ++*exits; }
};

// A rifle's arms: Idle, Fire from any state on the "Shoot" trigger, back to Idle when Fire has run;
// Run while the "Speed" float is above 0.5.
AnimatorGraph armsGraph() {
  AnimatorGraph g;
  g.parameters = {
      {"Shoot", ParameterKind::Trigger}, {"Speed", ParameterKind::Float}, {"Holster", ParameterKind::Bool}};
  g.states = {{"Idle", 1.0f}, {"Fire", 0.25f}, {"Run", 1.0f, 1.0f, true}};
  // An empty source name stands for any state. Fire goes back to Idle without a condition, by its
  // exit time of 1.0, one full run of its 0.25 s.
  g.transitions = {
      {"", "Fire", {{"Shoot", Test::IsSet, 0.0f}}, std::nullopt, false},
      {"Fire", "Idle", {}, 1.0f, false},
      {"Idle", "Run", {{"Speed", Test::Greater, 0.5f}}, std::nullopt, false},
      {"Run", "Idle", {{"Speed", Test::Less, 0.5f}}, std::nullopt, false},
  };
  return g;
}

class AnimatorTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    load("Arms", [this](Scene& scene) {
      auto& a = scene.createObject("Arms").addComponent<Animator>(armsGraph());
      a.addBehaviour("Fire", std::make_unique<EnterCounter>(&fireEnters_, &fireExits_));
      // Added while the scene is being built, so the first entry into Idle is recorded too and
      // heads entered_ in the tests.
      a.addStateListener([this](Animator&, const std::string& state) { entered_.push_back(state); });
      animator_ = Handle<Animator>(&a);
    });
    frames(1);
  }
  Animator& animator() { return *animator_; }

  Handle<Animator> animator_;
  int fireEnters_ = 0;
  int fireExits_ = 0;
  std::vector<std::string> entered_;
};

TEST_F(AnimatorTest, TriggerEntersItsStateOnceAndIsConsumed) {
  EXPECT_EQ(animator().currentState(), "Idle");
  animator().setTrigger("Shoot");
  frames(1);
  EXPECT_EQ(animator().currentState(), "Fire");
  EXPECT_EQ(fireEnters_, 1);
  EXPECT_EQ(entered_, (std::vector<std::string>{"Idle", "Fire"}));
  EXPECT_FALSE(animator().getBool("Shoot")) << "wrong kind: logged, reads false";

  // After these 15 frames Fire has run 15/64 s, just short of 0.25 s; the 16th frame completes it.
  frames(15);
  EXPECT_EQ(fireEnters_, 1) << "the trigger was used up by the transition";
  EXPECT_EQ(animator().currentState(), "Fire");
  frames(1);
  EXPECT_EQ(animator().currentState(), "Idle") << "Fire ran its 0.25 s";
  EXPECT_EQ(fireExits_, 1);
}

TEST_F(AnimatorTest, ConditionsOverNumbersAndForcedPlay) {
  animator().setFloat("Speed", 1.0f);
  frames(1);
  EXPECT_EQ(animator().currentState(), "Run");
  animator().setFloat("Speed", 0.0f);
  frames(1);
  EXPECT_EQ(animator().currentState(), "Idle");

  // No frame runs between the two calls and the check, so both entries must have happened inside
  // play() itself.
  animator().play("Fire");
  animator().play("Fire");
  EXPECT_EQ(fireEnters_, 2) << "play re-enters";
  animator().play("Nowhere");
  EXPECT_EQ(animator().currentState(), "Fire");
  // The graph declares no "Ammo", so the 3 is not kept and reading gives 0.
  animator().setInteger("Ammo", 3);
  EXPECT_EQ(animator().getInteger("Ammo"), 0);
}

TEST_F(AnimatorTest, CopiesCarryBehavioursButNotListeners) {
  SceneObject& copy = engine_.activeScene()->instantiate(animator().object());
  frames(1);
  copy.getComponent<Animator>()->setTrigger("Shoot");
  frames(1);
  EXPECT_EQ(copy.getComponent<Animator>()->currentState(), "Fire");
  // The copy's counter points at the fixture's ints, which is how its entry shows up here while
  // the original stays in Idle.
  EXPECT_EQ(fireEnters_, 1) << "the copy's own behaviour counted";
  EXPECT_EQ(animator().currentState(), "Idle");
  EXPECT_EQ(entered_, (std::vector<std::string>{"Idle"}));
}

}  // namespace
}  // namespace engine
