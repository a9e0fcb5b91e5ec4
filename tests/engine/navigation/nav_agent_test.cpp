#include "engine/navigation/nav_agent.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/navigation/install.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/install.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// A 20 x 20 floor (top at y = 0) split by a wall along x from -5 to 5 at z = 0, and a walker at z = -6.
class NavAgentTest : public testing::EngineFixture {
 protected:
  static constexpr Vec3 kStart{0, 0, -6};
  static constexpr Vec3 kGoal{0, 0, 6};

  NavAgentTest() : navigation_(installNavigation(engine_)) { installPhysics(engine_); }
  void SetUp() override {
    load("Yard", [](Scene& s) {
      SceneObject& floor = s.createObject("Floor");
      floor.setPosition({0, -0.5f, 0});
      floor.addComponent<BoxCollider>(Vec3(20, 1, 20));
      SceneObject& wall = s.createObject("Wall");
      wall.setPosition({0, 1, 0});
      wall.addComponent<BoxCollider>(Vec3(10, 2, 1));
      SceneObject& walker = s.createObject("Walker");
      walker.setPosition(kStart);
      walker.addComponent<NavAgent>();
    });
    agent_ = engine_.activeScene()->findObject("Walker")->getComponent<NavAgent>();
  }
  NavigationWorld& navigation_;
  NavAgent* agent_ = nullptr;
};

TEST_F(NavAgentTest, WalksAroundAnObstacleToItsDestination) {
  ASSERT_TRUE(agent_->setDestination(kGoal));
  EXPECT_TRUE(agent_->hasPath());
  EXPECT_GE(agent_->pathAhead().size(), 2u);  // a corner at the wall's end, then the goal
  EXPECT_GT(agent_->remainingDistance(), 12.0f + 2.0f);
  bool crossedTheWall = false;
  for (int i = 0; i < 64 * 10 && !agent_->reached(); ++i) {
    frames(1);
    const Vec3 p = agent_->object().position();
    if (std::abs(p.z) < 0.5f && std::abs(p.x) < 5.0f) crossedTheWall = true;
  }
  EXPECT_FALSE(crossedTheWall);
  EXPECT_TRUE(agent_->reached());
  const Vec3 end = agent_->object().position();
  EXPECT_NEAR(end.x, kGoal.x, 0.05f);
  EXPECT_NEAR(end.z, kGoal.z, 0.05f);
  EXPECT_NEAR(end.y, 0.0f, 0.25f);
  // It faces the way it last walked, roughly towards +z.
  EXPECT_GT(glm::dot(agent_->object().forward(), kForward), 0.0f);
}

TEST_F(NavAgentTest, KeepsToSpeedStopsShortAndWaitsWhenStopped) {
  agent_->speed = 2.0f;
  agent_->acceleration = 1000.0f;
  agent_->stoppingDistance = 1.0f;
  ASSERT_TRUE(agent_->setDestination({6, 0, -6}));
  frames(32);  // half a second
  EXPECT_NEAR(agent_->object().position().x, 1.0f, 0.1f);
  EXPECT_NEAR(glm::length(agent_->velocity()), 2.0f, 0.05f);
  agent_->setStopped(true);
  frames(32);
  EXPECT_NEAR(agent_->object().position().x, 1.0f, 0.1f);
  agent_->setStopped(false);
  frames(64 * 4);
  EXPECT_TRUE(agent_->reached());
  EXPECT_NEAR(agent_->object().position().x, 5.0f, 0.1f);
  EXPECT_NEAR(agent_->remainingDistance(), 1.0f, 0.1f);
}

TEST_F(NavAgentTest, WarpsOntoTheSurfaceAndFailsSafelyOffIt) {
  EXPECT_TRUE(agent_->warp({3, 1, 3}));
  EXPECT_NEAR(agent_->object().position().x, 3.0f, 0.05f);
  EXPECT_NEAR(agent_->object().position().y, 0.0f, 0.25f);
  EXPECT_FALSE(agent_->hasPath());
  EXPECT_FALSE(agent_->warp({100, 0, 100}));
  agent_->object().setPosition({100, 0, 100});
  EXPECT_FALSE(agent_->setDestination(kGoal));
  EXPECT_FALSE(agent_->reached());
  frames(4);  // nothing to walk: nothing moves, nothing breaks
  EXPECT_EQ(agent_->object().position(), Vec3(100, 0, 100));
  ASSERT_EQ(logLines_.size(), 1u);
  EXPECT_NE(logLines_[0].find("no walkable surface"), std::string::npos);
}

// A destination off the surface, however far, sends the walker to the surface's nearest point: beside
// the floor, high over it, far off a corner (the surface keeps the walker's radius and a cell or so off
// the floor's edge).
TEST_F(NavAgentTest, ADestinationOffTheSurfaceSendsItToTheNearestPointOfIt) {
  struct Case {
    Vec3 destination, end;
  };
  for (const Case& c : {Case{{300, 0, 0}, {9.5f, 0, 0}}, Case{{0, 100, 6}, {0, 0, 6}},
                        Case{{-40, -30, -400}, {-9.5f, 0, -9.5f}}}) {
    ASSERT_TRUE(agent_->setDestination(c.destination)) << c.destination.x;
    const Vec3 end = agent_->pathAhead().back();
    EXPECT_NEAR(end.x, c.end.x, 0.5f) << c.destination.x;
    EXPECT_NEAR(end.y, c.end.y, 0.25f) << c.destination.x;
    EXPECT_NEAR(end.z, c.end.z, 0.5f) << c.destination.x;
  }
  EXPECT_TRUE(logLines_.empty());
}

// A plan that fails leaves the walker on the path it had, and says so once for each run of failures: a
// walker lifted off the surface and asked for a new destination every frame keeps walking its old path,
// and the line comes again only after a plan has worked in between.
TEST_F(NavAgentTest, AFailedPlanKeepsThePathItHadAndSaysSoOnceARun) {
  ASSERT_TRUE(agent_->setDestination(kGoal));
  frames(16);
  SceneObject& walker = agent_->object();
  const auto liftAndAsk = [&](int times) {
    for (int i = 0; i < times; ++i) {
      walker.setPosition(walker.position() + Vec3(0, 20, 0));
      EXPECT_FALSE(agent_->setDestination(kStart));
      walker.setPosition(walker.position() - Vec3(0, 20, 0));
      frames(1);
    }
  };
  const std::vector<Vec3> path = agent_->pathAhead();
  liftAndAsk(8);
  ASSERT_TRUE(agent_->hasPath());
  EXPECT_EQ(agent_->pathAhead().back(), path.back()) << "still bound where it was";
  EXPECT_EQ(agent_->destination(), kStart) << "the last asked for";
  ASSERT_EQ(logLines_.size(), 1u);
  EXPECT_EQ(logLines_[0], "NavAgent on \"Walker\": no walkable surface under the agent");
  ASSERT_TRUE(agent_->setDestination(kGoal));
  liftAndAsk(8);
  EXPECT_EQ(logLines_.size(), 2u);
  for (int i = 0; i < 64 * 10 && !agent_->reached(); ++i) frames(1);
  EXPECT_TRUE(agent_->reached());
}

// Soldiers ask for their destination every frame. Asked again for where it already goes, a walker keeps
// its path and walks exactly as one asked once; moved by something else, or on a surface built again,
// it plans afresh from where it stands.
TEST_F(NavAgentTest, AskingAgainForTheSameDestinationKeepsThePathWhileItHolds) {
  Scene& scene = *engine_.activeScene();
  SceneObject& twin = scene.createObject("Twin");
  twin.setPosition(kStart);
  NavAgent& askedOnce = twin.addComponent<NavAgent>();
  ASSERT_TRUE(askedOnce.setDestination(kGoal));
  for (int i = 0; i < 64; ++i) {
    ASSERT_TRUE(agent_->setDestination(kGoal));
    frames(1);
    ASSERT_EQ(agent_->object().position(), twin.position()) << "frame " << i;
  }

  // A path's first corner is where it starts on the surface: the walk goes from the feet to the next.
  auto distanceAlong = [](Vec3 from, const std::vector<Vec3>& corners) {
    float total = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
      total += glm::distance(std::exchange(from, corners[i]), corners[i]);
    return total;
  };
  // Pushed aside: the path is the one from the new place.
  agent_->object().setPosition(agent_->object().position() + Vec3(3.0f, 0.0f, 0.0f));
  ASSERT_TRUE(agent_->setDestination(kGoal));
  const Vec3 feet = agent_->object().position();
  EXPECT_NEAR(agent_->remainingDistance(), distanceAlong(feet, navigation_.findPath(scene, feet, kGoal)),
              1e-3f);

  // The wall's end the walker heads for is closed and the surface built again: the same destination
  // is planned round the other end.
  const std::vector<Vec3> before = agent_->pathAhead();
  ASSERT_GE(before.size(), 2u);
  const float side = before.front().x > 0.0f ? 1.0f : -1.0f;
  SceneObject& block = scene.createObject("Block");
  block.setPosition({7.5f * side, 1, 0});
  block.addComponent<BoxCollider>(Vec3(5, 2, 1));
  navigation_.rebuild(scene);
  ASSERT_TRUE(agent_->setDestination(kGoal));
  ASSERT_GE(agent_->pathAhead().size(), 2u);
  EXPECT_LT(agent_->pathAhead().front().x * side, 0.0f);
}

// A gap of 2 between two walls: the default grain keeps a way through for a walker of radius 0.5, a
// grain of 1 closes it (each wall is kept a whole cell off); a scene's own grain is the one it builds at.
TEST_F(NavAgentTest, ASceneBuildsAtItsOwnGrainWhereItHasOne) {
  for (const float cell : {0.2f, 1.0f}) {
    SCOPED_TRACE(cell);
    load("Gap", [cell](Scene& s) {
      SceneObject& floor = s.createObject("Floor");
      floor.setPosition({0, -0.5f, 0});
      floor.addComponent<BoxCollider>(Vec3(20, 1, 20));
      for (float x : {-6.0f, 6.0f}) {
        SceneObject& wall = s.createObject("Wall");
        wall.setPosition({x, 1, 0});
        wall.addComponent<BoxCollider>(Vec3(10, 2, 1));
      }
      s.createObject("Grain").addComponent<NavigationArea>().settings.cellSize = cell;
    });
    const std::vector<Vec3> path = navigation_.findPath(*engine_.activeScene(), kStart, kGoal);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(glm::distance(path.back(), kGoal) < 0.3f, cell < 0.5f);
  }
}

// A scene whose area builds over frames loads with nothing built, then builds a tile a frame; a path asked
// for before the last tile finishes the build there and then.
TEST_F(NavAgentTest, AnAreaBuiltOverFramesBuildsATileAFrameOrAtTheFirstPath) {
  auto yard = [](Scene& s) {
    SceneObject& floor = s.createObject("Floor");
    floor.setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>(Vec3(60, 1, 60));
    auto& area = s.createObject("Area").addComponent<NavigationArea>();
    area.settings = NavBuildSettings::forWalkers(0.5f, 2.0f);
    area.settings.tileCells = 16;
    area.overFrames = true;
  };
  load("Later", yard);
  EXPECT_TRUE(navigation_.mesh().empty());
  int frameCount = 0;
  while (navigation_.mesh().empty() && frameCount < 100) {
    frames(1);
    ++frameCount;
  }
  EXPECT_EQ(frameCount, navigation_.mesh().tileCount()) << "a tile a frame";
  EXPECT_GT(frameCount, 1);

  load("Sooner", yard);
  frames(1);
  EXPECT_TRUE(navigation_.mesh().empty());
  EXPECT_EQ(navigation_.findPath(*engine_.activeScene(), {-20, 0, -20}, {20, 0, 20}).size(), 2u);
  EXPECT_FALSE(navigation_.mesh().empty());
}

}  // namespace
}  // namespace engine
