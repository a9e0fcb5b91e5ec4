/*
 * Checks two ways in which a watched object can fire a trigger. The first test moves the ship
 * along z and runs a frame at each position, so the distance check fires and resets by itself. The
 * second calls the enter and exit handlers directly with colliders and runs no frames. Both
 * compare the order of the two events, which SetUp subscribes into one shared trace.
 */
#include "game/space/framework/world/object_trigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

using Trace = std::vector<std::string>;

// A trigger at the origin watching a ship (a body with a collider on a child); another body passes by.
class ObjectTriggerTest : public testing::SpaceFixture {
 protected:
  void SetUp() override {
    build([this](engine::Scene& s) {
      engine::SceneObject& ship = s.createObject("Ship");
      ship.setPosition({0.0f, 0.0f, 600.0f});
      ship.addComponent<engine::Rigidbody>().setUseGravity(false);
      s.createObject("Hull", &ship).addComponent<engine::BoxCollider>(engine::Vec3(2.0f));
      s.createObject("Other").addComponent<engine::BoxCollider>(engine::Vec3(2.0f));
      auto& trigger = s.createObject("Gate").addComponent<ObjectTrigger>();
      trigger.triggerObject = ship.handle();
      trigger.distanceTrigger = true;
      trigger.onTriggered.subscribe([this] { trace_.push_back("triggered"); });
      trigger.onTriggerReset.subscribe([this] { trace_.push_back("reset"); });
    });
  }
  ObjectTrigger& trigger() { return component<ObjectTrigger>("Gate"); }
  void shipAt(float z) {
    object("Ship").setPosition({0.0f, 0.0f, z});
    frames(1);
  }
  engine::Collider& collider(const char* name) { return *object(name).getComponent<engine::Collider>(); }

  Trace trace_;
};

TEST_F(ObjectTriggerTest, TheDistanceFiresOnceWithin500ResetsBeyondAndFiresOnTheNextApproach) {
  frames(1);
  EXPECT_FALSE(trigger().Tripped());
  // Exactly 500 already counts as near, while 501 further down counts as beyond and resets.
  shipAt(500.0f);
  EXPECT_TRUE(trigger().Tripped());
  shipAt(100.0f);
  EXPECT_EQ(trace_, Trace{"triggered"});
  shipAt(501.0f);
  EXPECT_FALSE(trigger().Tripped());
  shipAt(300.0f);
  EXPECT_EQ(trace_, (Trace{"triggered", "reset", "triggered"}));

  // With the reset off, the trigger tripped at 300 stays tripped through 900, so the approach to
  // 10 adds nothing to the three entries.
  trigger().resetOnDistanceExceeded = false;
  shipAt(900.0f);
  shipAt(10.0f);
  EXPECT_EQ(trace_.size(), 3u) << "no reset, so no second firing";
  // An empty handle leaves nothing to measure, so the next frame must drop the within-distance
  // flag although the ship still stands at 10.
  trigger().triggerObject = {};
  frames(1);
  EXPECT_FALSE(trigger().triggerObjectWithinDistance);
}

TEST_F(ObjectTriggerTest, TheVolumeFiresOnEveryEntryOfTheWatchedObjectAndResetsWhenItLeaves) {
  trigger().distanceTrigger = false;
  trigger().onTriggerEnter(collider("Hull"));
  trigger().onTriggerEnter(collider("Hull"));
  trigger().onTriggerEnter(collider("Other"));
  EXPECT_EQ(trace_, (Trace{"triggered", "triggered"})) << "the hull belongs to the ship's body";
  // Set by hand so that the exits have something to clear: Other's exit must leave it, Hull's must
  // drop it.
  trigger().triggered = true;
  trigger().onTriggerExit(collider("Other"));
  EXPECT_TRUE(trigger().triggered);
  trigger().onTriggerExit(collider("Hull"));
  EXPECT_FALSE(trigger().triggered);
  trigger().resetOnLeave = false;
  trigger().onTriggerExit(collider("Hull"));
  EXPECT_EQ(trace_, (Trace{"triggered", "triggered", "reset"}));
}

}  // namespace
}  // namespace game::zeltra
