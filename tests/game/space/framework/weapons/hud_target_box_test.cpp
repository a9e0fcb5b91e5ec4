/*
 * Checks the lock frames and the distance label of the box drawn around a target. Missile lockers
 * get their lock state set by hand and are added to the box, which passes each one to the next
 * free frame and counts the completed locks. A new frame of the game clears all that, so lockers
 * have to be added again every frame. The distance is tested with and without a lookup in the
 * scene.
 */
#include "game/space/framework/weapons/hud_target_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text_label.h"
#include "game/space/framework/hud/hud_distance_lookup.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

// Margins are half sizes: a part at 20 is 40 across.
constexpr float kLockingMargin = 20.0f;
constexpr float kLockedMargin = 10.0f;

// A target box with a distance label and two lock frames of one part each, and three missile lockers.
class LockBoxTest : public testing::SpaceFixture {
 protected:
  void SetUp() override {
    build([](engine::Scene& s) {
      engine::SceneObject& boxObject = s.createObject("TargetBox");
      auto& box = boxObject.addComponent<HUDTargetBox>();
      engine::SceneObject& distance = s.createObject("Distance", &boxObject);
      distance.addComponent<engine::TextLabel>();
      box.distanceText = engine::Handle<TamrikText>(&distance.addComponent<TamrikText>());
      engine::SceneObject& locksObject = s.createObject("Locks", &boxObject);
      auto& locks = locksObject.addComponent<HUDTargetBox_LocksController>();
      box.locksController = engine::Handle<HUDTargetBox_LocksController>(&locks);
      locksObject.addComponent<engine::TextLabel>();
      locks.numLocksText = engine::Handle<TamrikText>(&locksObject.addComponent<TamrikText>());
      for (const char* name : {"LockA", "LockB"}) {
        engine::SceneObject& frame = s.createObject(name, &locksObject);
        auto& lock = frame.addComponent<HUDTargetBox_LockController>();
        engine::SceneObject& part = s.createObject(std::string(name) + "Part", &frame);
        lock.lockBoxAnimations = {{engine::Handle<engine::UiRect>(&part.addComponent<engine::UiRect>()),
                                   kLockingMargin, kLockedMargin}};
        // The order counts: the first locker added in a frame gets LockA and the second LockB.
        locks.lockBoxes.emplace_back(&lock);
      }
      // The lockers stand alone without targets, since the tests set their lock states directly.
      for (const char* name : {"Missile1", "Missile2", "Missile3"})
        s.createObject(name).addComponent<TargetLocker>();
    });
    frames(1);
  }
  HUDTargetBox& box() { return component<HUDTargetBox>("TargetBox"); }
  HUDTargetBox_LocksController& locks() { return component<HUDTargetBox_LocksController>("Locks"); }
  TargetLocker& locker(int n) { return component<TargetLocker>("Missile" + std::to_string(n)); }
  float margin(const char* part) { return component<engine::UiRect>(part).size.x / 2.0f; }
  std::string text(const char* name) { return component<engine::TextLabel>(name).text; }
};

TEST_F(LockBoxTest, ALockShrinksFromTheLockingToTheLockedMarginAndOnlyCompletedLocksCount) {
  locker(1).SetLockState(LockState::Locked);
  // Time runs from the moment of locking, not from the first drawing, as the box sees the locker
  // only after these frames. Half the shrink takes the margin from 20 to 15.
  frames(16);  // 0.25 s of the 0.5 s shrink
  locker(2).SetLockState(LockState::Locking);
  box().AddLock(locker(1));
  box().AddLock(locker(2));
  EXPECT_FLOAT_EQ(margin("LockAPart"), 15.0f);
  EXPECT_FLOAT_EQ(margin("LockBPart"), kLockingMargin);
  EXPECT_TRUE(object("LockAPart").activeSelf());
  EXPECT_EQ(locks().numLocks, 1);
  EXPECT_EQ(text("Locks"), "1");

  // Another 0.5 s brings the lock to 0.75 s, past the end of the shrink, where the margin stops at
  // 10.
  frames(32);
  box().AddLock(locker(1));
  EXPECT_FLOAT_EQ(margin("LockAPart"), kLockedMargin) << "closed once the shrink is over";
}

TEST_F(LockBoxTest, EveryFrameStartsWithNoFramesAndLocksPastTheLastFrameAreNeitherDrawnNorCounted) {
  for (int n = 1; n <= 3; ++n) locker(n).SetLockState(LockState::Locked);
  // Two frames serve three completed locks, so the third is left out without any error.
  for (int n = 1; n <= 3; ++n) box().AddLock(locker(n));
  EXPECT_EQ(locks().numLocks, 2);
  EXPECT_EQ(text("Locks"), "2");
  frames(1);
  EXPECT_FALSE(object("LockAPart").activeSelf());
  EXPECT_FALSE(object("LockBPart").activeSelf());
  EXPECT_EQ(locks().numLocks, 0);
  // With -1 as the last used index, the next lock added starts again at the first frame.
  EXPECT_EQ(locks().lastUsedIndex, -1);
  EXPECT_EQ(text("Locks"), "0");

  locker(1).SetLockState(LockState::NoLock);
  box().AddLock(locker(1));
  EXPECT_FALSE(object("LockAPart").activeSelf()) << "a locker without a lock hides its frame";
}

TEST_F(LockBoxTest, TheDistanceReadsFromTheSceneLookupOrInWholeMetresWithoutOne) {
  // Fractions of a metre are cut off and not rounded, since 1234.9 reads as 1234.
  box().SetDistance(1234.9f);
  EXPECT_EQ(text("Distance"), "1234 M");
  // Replaces the scene with one that has a lookup. The box is not given it and has to find it in
  // the scene.
  build([](engine::Scene& s) {
    s.createObject("Distances").addComponent<HUDDistanceLookup>();
    engine::SceneObject& boxObject = s.createObject("TargetBox");
    auto& b = boxObject.addComponent<HUDTargetBox>();
    boxObject.addComponent<engine::TextLabel>();
    b.distanceText = engine::Handle<TamrikText>(&boxObject.addComponent<TamrikText>());
  });
  component<HUDTargetBox>("TargetBox").SetDistance(1234.9f);
  EXPECT_EQ(component<engine::TextLabel>("TargetBox").text, "1.2 KM");
}

}  // namespace
}  // namespace game::zeltra
