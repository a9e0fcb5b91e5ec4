// Where each world leaves the player: the way from where a visit sets him down to the console's face, the
// console's close-up, and the position reset.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sight.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"
#include "game/gate/gate_names.h"
#include "game/gate/gate_row.h"
#include "game/player/controls/manage_controler.h"
#include "game/travel/trip_fixture.h"
#include "game/worlds/home/home_gate_row.h"
#include "game/worlds/home_base/home_base_gate_row.h"
#include "game/worlds/planets/planet_gate_rows.h"
#include "game/worlds/snow/snow_gate_row.h"

namespace game {
namespace {

namespace names = gate_names;
using engine::Vec2;
using engine::Vec3;

constexpr int kKeys = kGlyphKeys;
constexpr float kWalkSeconds = 40.0f;  // the longest way, down the home world's ramp, takes about 12
// Where the player stops to dial: far enough from the console (measured level) that its whole ring of
// keys fits the view. Its view button shows a step closer, within 2 m of it on each axis.
constexpr float kDialingDistance = 2.3f;
constexpr float kViewButtonDistance = 1.9f;
// How far a walker goes on once he lets go of W at a walk (the key's axis eases off over a third of a
// second, then he slides), and how many short steps (W touched for a few frames, a few tenths of a metre) he
// takes at most to make up what he stopped short by.
constexpr float kSlideMetres = 4.5f;
constexpr int kMostSteps = 30;
constexpr int kStepFrames = 3;

enum class Visit { Trip, Relaunch };
struct VisitCase {
  const char* name;
  World world;
  Visit visit;
  const char* console = "FinalKelpadV3";
  bool closeUp = true;  // the world has the view button
};
void PrintTo(const VisitCase& c, std::ostream* out) {
  *out << c.name;
}

class StandingPlaceTest : public testing::TripFixture {
 protected:
  engine::Camera& mainCamera() { return *engine::findMainCamera(scene()); }
  engine::Vec2 level(Vec3 v) { return {v.x, v.z}; }

  // Sets the world up as a visit starts it: through its gate, or by a launch that resumes there.
  void visit(World world, Visit how) {
    if (world == World::HomeBase) store().setString(keys::kFirstTime, "False");  // its intro seen
    if (how == Visit::Trip) {
      travelTo(world);
    } else {
      store().setString(keys::kInvortex, "true");
      store().setString(keys::kLastPlanet, std::string(worldInfo(world).code));
      load(kFirstScene);
      frames(1);
      ASSERT_EQ(scene().name(), worldInfo(world).scene) << "the launch resumes there";
    }
    seconds(4.0f);  // the push out of the gate's mouth and the closing horizon are over
  }

  // W held, the view kept level on the point, until the player stands within `reach` of it, measured
  // level: he lets go a slide's length early, and makes up what is left in short steps.
  void walkTo(Vec3 point, float reach) {
    const auto away = [&] { return glm::length(level(point - playerAt())); };
    const auto aim = [&] {
      Vec3 ahead = point;
      ahead.y = mainCamera().object().position().y;
      turnTo(ahead);
    };
    walk(1.0f);
    for (int i = 0; i < static_cast<int>(kWalkSeconds * 64.0f) && away() > reach + kSlideMetres; ++i) {
      aim();
      frames(1);
    }
    walk(0.0f);
    seconds(1.0f);
    for (int step = 0; step < kMostSteps && away() > reach; ++step) {
      aim();
      walk(1.0f);
      frames(kStepFrames);
      walk(0.0f);
      seconds(0.5f);
    }
  }

  // The keys of the console the camera sees from in front of its face, and whether its centre key shows.
  struct Shown {
    int keys = 0;
    bool centre = false;
    std::string missing;
  };
  Shown shownBy(const engine::Camera& camera, const engine::SceneObject& console) {
    const Vec3 face = console.rotation() * -engine::kForward;
    const bool inFront = glm::dot(camera.object().position() - console.position(), face) > 0.0f;
    Shown shown;
    for (int n = 1; n <= kKeys; ++n) {
      const bool seen =
          engine::sightOf(camera, object(std::to_string(n))).verdict == engine::SightVerdict::Seen;
      if (inFront && seen) {
        ++shown.keys;
      } else {
        shown.missing += " " + std::to_string(n);
      }
    }
    if (scene().findAny(names::kCentreKey) != nullptr) {
      shown.centre = inFront && engine::sightOf(camera, object(std::string(names::kCentreKey))).verdict ==
                                    engine::SightVerdict::Seen;
    }
    return shown;
  }

  // A finger on a button, where it stands on the screen.
  void touch(const std::string& name) {
    const auto* rect = object(name).getComponent<engine::UiRect>();
    ASSERT_NE(rect, nullptr) << name;
    engine::scriptedInput(engine_)->tap(rect->screenRect().center());
    frames(2);
  }

  // Whether some UI element over the view covers the point: anything that takes a touch there but the
  // look field under the whole screen.
  bool underTheHud(Vec2 at) {
    const engine::SceneObject* element = engine_.system<engine::UiService>()->elementAt(scene(), at);
    return element != nullptr && element->name() != ManageControler::kTouchFieldName;
  }
};

class ConsoleFromTheArrivalTest : public StandingPlaceTest,
                                  public ::testing::WithParamInterface<VisitCase> {};

// From where a visit sets him down, the player walks straight to the console and turns to it: he stands
// before its face, the centre key and the keys in sight; with the close-up on, every key and the centre
// key show, none under a button or panel of the screen.
TEST_P(ConsoleFromTheArrivalTest, WalkingToTheConsoleEndsBeforeItsFace) {
  const VisitCase& c = GetParam();
  visit(c.world, c.visit);
  engine::SceneObject& console = object(c.console);
  walkTo(console.position(), kDialingDistance);
  turnTo(console.position());
  frames(2);
  SCOPED_TRACE("at " + std::to_string(glm::length(level(playerAt() - console.position()))) +
               " m from the console");
  // Before its face, not beside it: within 45 degrees of its face's normal, measured level.
  const Vec3 normal = console.rotation() * -engine::kForward;
  const Vec2 toPlayer = glm::normalize(level(playerAt() - console.position()));
  EXPECT_GT(glm::dot(toPlayer, glm::normalize(level(normal))), std::cos(glm::radians(45.0f)));
  const Shown face = shownBy(mainCamera(), console);
  EXPECT_GE(face.keys, kKeys - 2) << "not seen:" << face.missing;
  if (scene().findAny(names::kCentreKey) != nullptr) {
    EXPECT_TRUE(face.centre) << "the centre key";
  }
  if (!c.closeUp) return;

  walkTo(console.position(), kViewButtonDistance);
  touch(std::string(names::kCameraButton));
  engine::SceneObject& second = object(std::string(names::kSecondCamera));
  ASSERT_TRUE(second.getComponent<engine::Camera>()->enabled()) << "the view button switched to the close-up";
  const engine::Camera& closeUp = mainCamera();
  ASSERT_EQ(&closeUp.object(), &second);
  const Shown close = shownBy(closeUp, console);
  EXPECT_EQ(close.keys, kKeys) << "not seen:" << close.missing;
  EXPECT_TRUE(close.centre);
  for (int n = 1; n <= kKeys; ++n) {
    const engine::SceneObject& key = object(std::to_string(n));
    const Vec3 half = 0.5f * key.getComponent<engine::Renderer>()->shape.size;
    for (const Vec2& corner : {Vec2(-1.0f, -1.0f), Vec2(-1.0f, 1.0f), Vec2(1.0f, -1.0f), Vec2(1.0f, 1.0f)}) {
      const Vec3 at =
          closeUp.worldToScreenPoint(key.transformPoint({corner.x * half.x, corner.y * half.y, 0.0f}));
      EXPECT_FALSE(underTheHud(Vec2(at))) << "key " << n << " at " << at.x << ", " << at.y;
    }
  }
  const Vec3 centre = closeUp.worldToScreenPoint(object(std::string(names::kCentreKey)).position());
  EXPECT_FALSE(underTheHud(Vec2(centre))) << "the centre key";
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, ConsoleFromTheArrivalTest,
    ::testing::Values(VisitCase{"HomeWorldByTrip", World::HomeWorld, Visit::Trip},
                      VisitCase{"HomeWorldRelaunched", World::HomeWorld, Visit::Relaunch},
                      VisitCase{"ForestByTrip", World::Forest, Visit::Trip},
                      VisitCase{"ForestRelaunched", World::Forest, Visit::Relaunch},
                      VisitCase{"LavaByTrip", World::Lava, Visit::Trip},
                      VisitCase{"LavaRelaunched", World::Lava, Visit::Relaunch},
                      VisitCase{"SnowByTrip", World::Snow, Visit::Trip},
                      VisitCase{"SnowRelaunched", World::Snow, Visit::Relaunch},
                      VisitCase{"CaveByTrip", World::Cave, Visit::Trip},
                      VisitCase{"CaveRelaunched", World::Cave, Visit::Relaunch},
                      VisitCase{"DesertByTrip", World::Desert, Visit::Trip},
                      VisitCase{"DesertRelaunched", World::Desert, Visit::Relaunch},
                      VisitCase{"HuntByTrip", World::Hunt, Visit::Trip},
                      VisitCase{"HuntRelaunched", World::Hunt, Visit::Relaunch},
                      VisitCase{"HomeBaseByTrip", World::HomeBase, Visit::Trip, "KelpadHaldor", false},
                      VisitCase{"HomeBaseRelaunched", World::HomeBase, Visit::Relaunch, "KelpadHaldor",
                                false}),
    [](const ::testing::TestParamInfo<VisitCase>& row) { return std::string(row.param.name); });

struct ResetCase {
  const char* name;
  World world;
  const GateRow& row;
};
void PrintTo(const ResetCase& c, std::ostream* out) {
  *out << c.name;
}

class ResetPositionTest : public StandingPlaceTest, public ::testing::WithParamInterface<ResetCase> {};

// The position reset, touched on the options panel, puts the player on his feet where the world's row
// says: five seconds on he stands at that height (nothing under him gave way) and, turned to the gate,
// sees its ring.
TEST_P(ResetPositionTest, LeavesThePlayerStandingWithTheGateInView) {
  const ResetCase& c = GetParam();
  visit(c.world, Visit::Trip);
  touch(std::string(names::kOptionsButton));
  touch(std::string(names::kResetPosition));
  touch(std::string(names::kOptionsButton));
  const Vec3 put = c.row.panels.resetPosition;
  EXPECT_LT(glm::length(player().localPosition() - put), 0.5f) << "put at the reset point";
  seconds(5.0f);
  EXPECT_NEAR(player().localPosition().y, put.y, 2.0f) << "still standing where he was put";
  EXPECT_TRUE(player().getComponent<RigidbodyFirstPersonController>()->Grounded());
  turnTo(object("Ring.001").position());
  frames(2);
  const engine::Sight ring = engine::sightOf(mainCamera(), object("Ring.001"));
  EXPECT_EQ(ring.verdict, engine::SightVerdict::Seen)
      << engine::verdictName(ring.verdict) << " " << ring.hiddenBy;
}

INSTANTIATE_TEST_SUITE_P(Worlds, ResetPositionTest,
                         ::testing::Values(ResetCase{"HomeWorld", World::HomeWorld, kHomeWorldGate},
                                           ResetCase{"Forest", World::Forest, planetGateRow(World::Forest)},
                                           ResetCase{"Lava", World::Lava, planetGateRow(World::Lava)},
                                           ResetCase{"Snow", World::Snow, kSnowWorldGate},
                                           ResetCase{"Cave", World::Cave, planetGateRow(World::Cave)},
                                           ResetCase{"Desert", World::Desert, planetGateRow(World::Desert)},
                                           ResetCase{"Hunt", World::Hunt, planetGateRow(World::Hunt)},
                                           ResetCase{"HomeBase", World::HomeBase, kHomeBaseGate}),
                         [](const ::testing::TestParamInfo<ResetCase>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace game
