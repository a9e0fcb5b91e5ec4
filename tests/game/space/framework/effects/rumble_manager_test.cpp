/*
 * Checks how a RumbleManager turns its inputs into one level a frame. Timed rumbles are scaled by
 * their curve and by the distance to the listener, single-frame values are taken as they are, and
 * the strongest of them is broadcast through onRumble if it lies above a small threshold. The
 * fixture builds a listener and a manager, and frameAfter() feeds the manager, runs one frame and
 * returns what was heard. Further tests cover the single shared instance and the derived manager
 * that takes its listener from the player's vehicle.
 */
#include "game/space/framework/effects/rumble_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/game_agent.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {
namespace {

// 1/64 is a power of two, so sums of a few frames are exact in float. The test that expects a
// rumble to count when its elapsed time equals its duration depends on that.
constexpr float kFrame = 1.0f / 64.0f;

// A manager listening from "Listener" at the origin; every level it broadcasts lands in `heard_`.
class RumbleManagerTest : public testing::SpaceFixture {
 protected:
  RumbleManager& manager(const std::function<void(RumbleManager&)>& setUp = {}) {
    build([&](engine::Scene& s) {
      engine::SceneObject& listener = s.createObject("Listener");
      RumbleManager& m = s.createObject("Rumble").addComponent<RumbleManager>();
      m.listener = listener.handle();
      if (setUp) setUp(m);
    });
    // Looked up again because the `m` in the lambda ends with it. The subscription comes after the
    // build, so levels raised during the build would not reach `heard_`.
    RumbleManager& m = component<RumbleManager>("Rumble");
    m.onRumble.subscribe([this](float level) { heard_.push_back(level); });
    return m;
  }
  // The levels heard over one frame, after `feed` ran just before it.
  std::vector<float> frameAfter(const std::function<void(RumbleManager&)>& feed) {
    // Drops the levels of earlier frames, so the result belongs to this frame alone. An empty
    // result means that nothing was broadcast, which is not the same as hearing a 0.
    heard_.clear();
    feed(component<RumbleManager>("Rumble"));
    frames(1);
    return heard_;
  }

  std::vector<float> heard_;
};

// One row of the level table. `setUp` runs while the scene is being built and may be empty, and
// `feed` runs just before the measured frame. An empty `heard` demands silence.
struct LevelCase {
  const char* name;
  std::function<void(RumbleManager&)> setUp;
  std::function<void(RumbleManager&)> feed;
  std::vector<float> heard;  // what the next frame broadcasts
};

class RumbleLevels : public RumbleManagerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(RumbleLevels, AreTheStrongestContributionOfTheFrame) {
  manager(GetParam().setUp);
  const std::vector<float> heard = frameAfter(GetParam().feed);
  // An ASSERT rather than an EXPECT, since the loop below indexes both vectors and a difference in
  // size would read past the end of the shorter one.
  ASSERT_EQ(heard.size(), GetParam().heard.size());
  for (std::size_t i = 0; i < heard.size(); ++i) EXPECT_FLOAT_EQ(heard[i], GetParam().heard[i]);
}

// Adds a timed rumble with a flat curve of 1 and a duration of 10 s, so that its age has no
// influence on the single measured frame. What remains is maxLevel and, if asked for, the distance
// from the listener at the origin.
void at(RumbleManager& m, engine::Vec3 position, bool distanceBased = true, float maxLevel = 1.0f) {
  m.AddRumble(distanceBased, position, maxLevel, 10.0f, straightCurve(1.0f, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RumbleLevels,
    ::testing::Values(
        LevelCase{"Nothing", {}, [](RumbleManager&) {}, {}},
        LevelCase{
            "AtTheThresholdIsSilent", {}, [](RumbleManager& m) { m.AddSingleFrameRumble(0.00001f); }, {}},
        LevelCase{
            "JustAboveIsHeard", {}, [](RumbleManager& m) { m.AddSingleFrameRumble(0.00002f); }, {0.00002f}},
        LevelCase{"SingleFramesByMaximum",
                  {},
                  [](RumbleManager& m) {
                    // The largest value stands in the middle, so keeping the first or the last
                    // value would fail, as would adding them up to 1.3.
                    for (float v : {0.2f, 0.7f, 0.4f}) m.AddSingleFrameRumble(v);
                  },
                  {0.7f}},
        LevelCase{"HalfAtHalfTheDistance",
                  {},
                  [](RumbleManager& m) {
                    // The level falls off in a straight line over the default 1000 units: 1 - 500
                    // / 1000 = 0.5.
                    at(m, {500.0f, 0.0f, 0.0f});
                  },
                  {0.5f}},
        LevelCase{"NoneAtTheFullDistance",
                  {},
                  [](RumbleManager& m) {
                    // 1 - 1000 / 1000 = 0, which is not above the threshold, so no level is
                    // broadcast.
                    at(m, {0.0f, 0.0f, 1000.0f});
                  },
                  {}},
        LevelCase{"FarButNotDistanceBased",
                  {},
                  [](RumbleManager& m) {
                    at(m, {5000.0f, 0.0f, 0.0f}, false);
                  },
                  {1.0f}},
        LevelCase{"DistanceBasedWithoutAListener",
                  [](RumbleManager& m) { m.listener.reset(); },
                  [](RumbleManager& m) {
                    // With no listener there is no distance to measure, so the rumble counts at
                    // its full maxLevel although it is 5000 units out.
                    at(m, {5000.0f, 0.0f, 0.0f}, true, 0.8f);
                  },
                  {0.8f}},
        LevelCase{"TimedAndSingleFrameByMaximum",
                  {},
                  [](RumbleManager& m) {
                    at(m, {250.0f, 0.0f, 0.0f});  // 0.75
                    // The nearest rumble is not the strongest: at distance 0 it gives 0.5, against
                    // 1 - 250 / 1000 = 0.75 from the one above and 0.6 from the single-frame
                    // value. The maximum is 0.75.
                    at(m, {0.0f, 0.0f, 0.0f}, true, 0.5f);
                    m.AddSingleFrameRumble(0.6f);
                  },
                  {0.75f}},
        LevelCase{"NoEffectDistanceSilencesTimedRumbles",
                  [](RumbleManager& m) { m.maxEffectDistance = 0.0f; },
                  [](RumbleManager& m) {
                    // Not distance based and right at the listener, yet an effect distance of 0
                    // still silences it. The single-frame value does not pass through that check
                    // and is heard at 0.3.
                    at(m, {0.0f, 0.0f, 0.0f}, false);
                    m.AddSingleFrameRumble(0.3f);
                  },
                  {0.3f}}),
    [](const ::testing::TestParamInfo<LevelCase>& row) { return std::string(row.param.name); });

TEST_F(RumbleManagerTest, ASingleFrameValueLastsOneFrame) {
  manager();
  EXPECT_EQ(frameAfter([](RumbleManager& m) { m.AddSingleFrameRumble(0.7f); }), std::vector<float>{0.7f});
  // A frame without input raises no event, although CurrentLevel() has gone back to 0. A
  // subscriber therefore gets no call that tells it the rumble has ended.
  EXPECT_TRUE(frameAfter([](RumbleManager&) {}).empty());
  EXPECT_EQ(component<RumbleManager>("Rumble").CurrentLevel(), 0.0f);
}

TEST_F(RumbleManagerTest, ARumbleFollowsItsCurveCountsAtItsLastMomentAndIsDroppedAfter) {
  RumbleManager& m = manager();
  // The curve rises from 0 to 1 over two frames. After one frame it is at 0.5, giving 0.5 * 0.8 =
  // 0.4; after two it is at 1, giving 0.8; on the third the elapsed time exceeds the duration and
  // the rumble leaves the list.
  m.AddRumble(false, engine::Vec3(0.0f), 0.8f, 2.0f * kFrame, straightCurve(0.0f, 1.0f));
  frames(1);
  EXPECT_FLOAT_EQ(m.CurrentLevel(), 0.4f) << "half way through";
  frames(1);
  EXPECT_FLOAT_EQ(m.CurrentLevel(), 0.8f) << "elapsed equal to its duration still counts";
  EXPECT_EQ(m.Rumbles().size(), 1u);
  frames(1);
  EXPECT_EQ(m.CurrentLevel(), 0.0f);
  EXPECT_TRUE(m.Rumbles().empty());
}

TEST_F(RumbleManagerTest, ASecondManagerRemovesItselfAndTheNextScenesManagerTakesOver) {
  build([](engine::Scene& s) {
    s.createObject("First").addComponent<RumbleManager>();
    s.createObject("Second").addComponent<RumbleManager>();
  });
  RumbleManager* first = &component<RumbleManager>("First");
  EXPECT_EQ(RumbleManager::Instance(), first);
  // The surplus manager's object is looked for after a frame has passed, since its removal need
  // not be complete when the build returns.
  frames(1);
  EXPECT_EQ(scene().findAny("Second"), nullptr);
  // Builds a new scene in place of the one that held "First". The instance must have been given up
  // with the old scene, or the new manager would count as a second one and remove itself.
  manager();
  EXPECT_EQ(RumbleManager::Instance(), &component<RumbleManager>("Rumble"));
}

class CountingRumbleManager : public engine::ComponentOf<CountingRumbleManager, TamrikRumbleManager> {
 public:
  int vehicleCalls = 0;
  using TamrikRumbleManager::SetListener;
  // Counts the calls and passes them on, so the listener still changes as usual. Overriding this
  // overload would hide the one that takes a GameAgent, which is why the using-declaration above
  // is needed.
  void SetListener(Vehicle* vehicle) override {
    ++vehicleCalls;
    TamrikRumbleManager::SetListener(vehicle);
  }
};

// The vehicle-aware manager listens from the vehicle the player's pilot sits in.
TEST_F(RumbleManagerTest, TheTamrikManagerListensFromThePlayersVehicle) {
  build([](engine::Scene& s) {
    // Created ahead of the pilot and not a player, so picking simply the first agent would give
    // the wrong one.
    s.createObject("Drone").addComponent<GameAgent>();
    s.createObject("Pilot").addComponent<GameAgent>().isPlayer = true;
    s.createObject("Ship").addComponent<Vehicle>();
    s.createObject("Rumble").addComponent<CountingRumbleManager>();
  });
  auto& m = component<CountingRumbleManager>("Rumble");
  GameAgent& pilot = component<GameAgent>("Pilot");
  EXPECT_EQ(m.ListenerGameAgent(), &pilot) << "the first player among the agents";
  EXPECT_FALSE(m.listener);
  m.SetListener(&pilot);  // again: still one handler
  pilot.EnterVehicle(&component<Vehicle>("Ship"));
  EXPECT_EQ(m.listener.get(), &object("Ship"));
  // The total since the build. Following the pilot while he had no vehicle added nothing, and a
  // second handler left by the repeated SetListener() would have made it 2.
  EXPECT_EQ(m.vehicleCalls, 1);
  pilot.EnterVehicle(nullptr);
  EXPECT_FALSE(m.listener) << "out of any vehicle: no listener";

  // Following another agent has to drop the handler on the pilot. The drone sits in no vehicle, so
  // the listener must stay empty when the pilot boards the ship again.
  m.SetListener(&component<GameAgent>("Drone"));
  pilot.EnterVehicle(&component<Vehicle>("Ship"));
  EXPECT_FALSE(m.listener) << "the pilot no longer counts";
}

TEST_F(RumbleManagerTest, TheTamrikManagerKeepsAListenerSetInTheScene) {
  build([](engine::Scene& s) {
    s.createObject("Pilot").addComponent<GameAgent>().isPlayer = true;
    engine::SceneObject& ear = s.createObject("Ear");
    // Set during the build, before the manager looks for a player. As a listener is already there,
    // no agent is followed even though the scene has a player.
    s.createObject("Rumble").addComponent<TamrikRumbleManager>().listener = ear.handle();
  });
  EXPECT_EQ(component<TamrikRumbleManager>("Rumble").ListenerGameAgent(), nullptr);
}

}  // namespace
}  // namespace game::zeltra
