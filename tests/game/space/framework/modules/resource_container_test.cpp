/*
 * Drives a ResourceContainer through frames and direct calls and checks its amount together with
 * the filled and empty events. The container() helper builds a scene with one tank, lets the test
 * set its fields before the start and logs both events. Timing tests count frames of 1/64 s, a
 * step that floats hold exactly, while the others mostly set changeRate to 0 so that refilling
 * does not disturb the amount. The last two tests use a ResourceHandler, where Ready() asks
 * whether a use can be paid for and Implement() takes the cost.
 */
#include "game/space/framework/modules/resource_container.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

using Events = std::vector<std::string>;

// One container, set up by the test before the scene starts; its events go to `events_`.
class ResourceContainerTest : public testing::SpaceFixture {
 protected:
  // Without setUp the tank starts with 100 of 100 and refills at 25 per second. Each call builds a
  // new scene, so a test that calls it in a loop has to take the new reference each time.
  ResourceContainer& container(const std::function<void(ResourceContainer&)>& setUp = {}) {
    build([this, setUp](engine::Scene& s) {
      ResourceContainer& c = s.createObject("Tank").addComponent<ResourceContainer>();
      if (setUp) setUp(c);
      c.onFilled.subscribe([this] { events_.push_back("filled"); });
      c.onEmpty.subscribe([this] { events_.push_back("empty"); });
    });
    return component<ResourceContainer>("Tank");
  }
  // Frames of 1/64 s until the condition holds; how many it took.
  int framesUntil(const std::function<bool()>& condition, int most = 1000) {
    // A frame runs before the condition is tested, so the smallest answer is 1. If the condition
    // never holds within the limit the answer is -1, which no expected count equals.
    for (int n = 1; n <= most; ++n) {
      frames(1);
      if (condition()) return n;
    }
    return -1;
  }

  Events events_;
};

TEST_F(ResourceContainerTest, AFullContainerStaysFullAndRefillsAtItsRateRaisingFilledOnArrival) {
  ResourceContainer& tank = container();
  frames(10);
  EXPECT_EQ(tank.CurrentAmountFloat(), 100.0f);
  EXPECT_TRUE(tank.IsFull());
  EXPECT_EQ(events_, Events{});

  tank.AddRemove(-40.0f);
  // 25 per second is 25/64 a frame: 60 + 102 frames is 99.84, the 103rd reaches 100 (1.61 s).
  const int took = framesUntil([&] { return !events_.empty(); });
  EXPECT_EQ(took, 103);
  EXPECT_EQ(events_, Events{"filled"});
  EXPECT_EQ(tank.CurrentAmountFloat(), 100.0f);
  frames(20);
  EXPECT_EQ(events_, Events{"filled"}) << "once";
}

TEST_F(ResourceContainerTest, EventsComeOnlyWhenABoundIsReachedFromAwayFromIt) {
  struct Row {
    const char* name;
    float start;
    std::function<void(ResourceContainer&)> act;
    float amount;
    Events events;
  };
  // The direct calls differ from AddRemove() at a bound: Fill() on a full container and Empty() on
  // an empty one still raise their event, while adding to a full one raises nothing.
  const std::vector<Row> rows = {
      {"adding to a full one", 100.0f, [](ResourceContainer& c) { c.AddRemove(10.0f); }, 100.0f, {}},
      {"filling a full one", 100.0f, [](ResourceContainer& c) { c.Fill(); }, 100.0f, {"filled"}},
      {"taking more than there is",
       100.0f,
       [](ResourceContainer& c) {
         // Taking 150 from 100 stops at 0 and raises empty. The further -1 finds the container
         // already at the bound, so no second event follows.
         c.AddRemove(-150.0f);
         c.AddRemove(-1.0f);
       },
       0.0f,
       {"empty"}},
      {"emptying an empty one", 0.0f, [](ResourceContainer& c) { c.Empty(); }, 0.0f, {"empty"}},
      {"an int change counts as a float",
       50.0f,
       [](ResourceContainer& c) { c.AddRemove(50); },
       100.0f,
       {"filled"}},
      {"a start above the capacity is clamped", 250.0f, [](ResourceContainer&) {}, 100.0f, {}},
  };
  for (const Row& row : rows) {
    // Cleared before the scene is built, so that events from the start count as well: the start of
    // 250, cut to 100, must not raise filled.
    events_.clear();
    ResourceContainer& tank = container([&row](ResourceContainer& c) {
      c.startAmount = row.start;
      c.changeRate = 0.0f;
    });
    row.act(tank);
    EXPECT_EQ(tank.CurrentAmountFloat(), row.amount) << row.name;
    EXPECT_EQ(events_, row.events) << row.name;
  }
}

TEST_F(ResourceContainerTest, AnEmptiedPauseHoldsTheContainerThenFillsItAtOnce) {
  ResourceContainer& tank = container([](ResourceContainer& c) { c.emptiedPause = 2.0f; });
  frames(1);
  tank.Empty();
  EXPECT_TRUE(tank.Pausing());
  // Even a change of zero is refused during the pause, so CanAddRemove(0) tells whether the
  // container accepts changes at all.
  EXPECT_FALSE(tank.CanAddRemove(0.0f));
  EXPECT_FALSE(tank.CanAddRemove(5.0f));
  tank.Fill();
  EXPECT_EQ(tank.CurrentAmountFloat(), 0.0f) << "filling waits for the pause";
  frames(127);  // 127/64 s: not yet two seconds
  EXPECT_EQ(tank.CurrentAmountFloat(), 0.0f);
  EXPECT_EQ(events_, Events{"empty"});
  // The 128th frame completes 128/64 = 2 s. The amount then jumps from 0 to 100, where refilling
  // at 25 per second would have added less than half a unit.
  frames(1);
  EXPECT_EQ(tank.CurrentAmountFloat(), 100.0f);
  EXPECT_EQ(events_, (Events{"empty", "filled"}));
  EXPECT_TRUE(tank.CanAddRemove(0.0f));
}

TEST_F(ResourceContainerTest, AFilledPauseCanEmptyTheContainerWhenItEnds) {
  ResourceContainer& tank = container([](ResourceContainer& c) {
    // One frame adds 640/64 = 10, so 90 becomes exactly 100 in the first frame and the pause
    // begins there.
    c.startAmount = 90.0f;
    c.changeRate = 640.0f;  // 10 a frame
    c.filledPause = 0.5f;
    c.emptyAfterFilledPause = true;
  });
  frames(1);
  EXPECT_EQ(events_, Events{"filled"});
  EXPECT_TRUE(tank.Pausing());
  // 32/64 s is the whole pause. The amount is still 0 afterwards, so the frame that empties the
  // container does not refill it as well.
  frames(32);
  EXPECT_EQ(events_, (Events{"filled", "empty"}));
  EXPECT_EQ(tank.CurrentAmountFloat(), 0.0f);
}

TEST_F(ResourceContainerTest, CanAddRemoveAsksForRoomOrStock) {
  ResourceContainer& tank = container([](ResourceContainer& c) {
    c.startAmount = 40.0f;
    c.changeRate = 0.0f;
  });
  EXPECT_TRUE(tank.CanAddRemove(0.0f));
  // The limits are inclusive: 100 - 40 leaves room for exactly 60, and -40 takes all the stock.
  // AddRemove() would cut a larger change to fit, so a caller that wants all or nothing has to ask
  // here first.
  EXPECT_TRUE(tank.CanAddRemove(60.0f));
  EXPECT_FALSE(tank.CanAddRemove(60.5f));
  EXPECT_TRUE(tank.CanAddRemove(-40));
  EXPECT_FALSE(tank.CanAddRemove(-41));
  EXPECT_TRUE(tank.HasAmount(40));
  EXPECT_FALSE(tank.HasAmount(40.5f));
}

TEST_F(ResourceContainerTest, IntegerReadsTruncate) {
  // Rounding would give 100 and 13 for these values, so 99 and 12 show that the fraction is
  // dropped.
  ResourceContainer& tank = container([](ResourceContainer& c) {
    c.capacity = 99.9f;
    c.startAmount = 12.7f;
    c.changeRate = 0.0f;
  });
  EXPECT_EQ(tank.CapacityInteger(), 99);
  EXPECT_EQ(tank.CurrentAmountInteger(), 12);
}

TEST_F(ResourceContainerTest, AUseThatCannotBePaidForBurnsTheRest) {
  ResourceContainer& tank = container([](ResourceContainer& c) {
    c.startAmount = 20.0f;
    c.changeRate = 0.0f;
  });
  ResourceHandler shot;
  shot.resourceContainer = engine::Handle<ResourceContainerBase>(&tank);
  shot.unitResourceChange = -30.0f;
  // Ready() is more than a question. A cost of 30 against a stock of 20 returns false and also
  // empties the container, as long as setEmptyWhenInsufficient keeps its default.
  EXPECT_FALSE(shot.Ready(1));
  EXPECT_EQ(tank.CurrentAmountFloat(), 0.0f);
  EXPECT_EQ(events_, Events{"empty"});

  tank.AddRemove(50.0f);
  shot.setEmptyWhenInsufficient = false;
  EXPECT_FALSE(shot.Ready(2)) << "two shots cost 60";
  EXPECT_EQ(tank.CurrentAmountFloat(), 50.0f) << "kept without setEmptyWhenInsufficient";
  // One use costs 30 of the 50. Ready() leaves the amount alone when it agrees, and Implement()
  // then brings it down to 20.
  EXPECT_TRUE(shot.Ready(1));
  shot.Implement(1);
  EXPECT_EQ(tank.CurrentAmountFloat(), 20.0f);

  ResourceHandler unbound;
  EXPECT_FALSE(unbound.Ready(1));
  unbound.Implement(1);  // nothing to do, and no harm
}

TEST_F(ResourceContainerTest, APerSecondHandlerSpendsItsRateAtAnyFrameRate) {
  // Two seconds are exactly 128 or 32 of these frames. A frame costs 10/64 = 0.15625 or 10/16 =
  // 0.625, and both add up to 20.
  for (const float frame : {1.0f / 64.0f, 1.0f / 16.0f}) {
    ResourceContainer& tank = container([](ResourceContainer& c) { c.changeRate = 0.0f; });
    ResourceHandler thruster;
    thruster.resourceContainer = engine::Handle<ResourceContainerBase>(&tank);
    thruster.unitResourceChange = -10.0f;
    thruster.perSecond = true;
    const int count = static_cast<int>(2.0f / frame);
    for (int i = 0; i < count; ++i) {
      // The frame runs before the handler is used, so that the cost is reckoned with the length of
      // the frame under test.
      engine_.frame(frame);
      ASSERT_TRUE(thruster.Ready(1));
      thruster.Implement(1);
    }
    EXPECT_FLOAT_EQ(tank.CurrentAmountFloat(), 80.0f) << "two seconds at frames of " << frame;
  }
}

}  // namespace
}  // namespace game::zeltra
