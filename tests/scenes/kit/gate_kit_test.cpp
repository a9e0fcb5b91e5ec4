#include "scenes/kit/gate_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_service.h"
#include "game/gate/gate_names.h"
#include "game/gate/gate_states.h"
#include "game/gate/glyph_entry.h"
#include "game/player/controls/manage_controler.h"
#include "game/player/controls/rigidbody_first_person_controller.h"
#include "game/worlds/standalone/manage_wayring2.h"
#include "scenes/kit/player_kit.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

struct RingCase {
  const char* name;
  std::string_view scene;
  World world;
};

void PrintTo(const RingCase& c, std::ostream* out) {
  *out << c.name;
}

class GateRingTest : public testing::HomeWorldFixture, public ::testing::WithParamInterface<RingCase> {
 protected:
  // The direction the ring's placeholder is round about: its one odd extent, turned as the ring is.
  engine::Vec3 ringAxis() {
    engine::SceneObject& ring = object("Ring.001");
    const engine::Vec3 size = ring.getComponent<engine::Renderer>()->shape.size;
    const engine::MeshAxis axis = engine::cylinderAxis(size);
    const engine::Vec3 local = axis == engine::MeshAxis::X   ? engine::kRight
                               : axis == engine::MeshAxis::Y ? engine::kUp
                                                             : engine::kForward;
    return ring.rotation() * local;
  }
  engine::Vec3 gateNormal() { return object("FinalGateV2 1").forward(); }
};

// The rows turn the ring by their own angles; whatever the world, a whole dial turns it in the gate's
// plane, from the scene's start through every frame of the spin to the lock.
TEST_P(GateRingTest, TheRingTurnsInTheGatesPlaneThroughAWholeDial) {
  store().setString(keys::kAsReset, "Vrai");
  engine_.loadScene(GetParam().scene);
  frames(1);
  WorldGateState& gate = gateState(GetParam().world);
  EXPECT_NEAR(std::abs(glm::dot(ringAxis(), gateNormal())), 1.0f, 1e-5f) << "as the scene stands it";
  const engine::Quat before = object("Ring.001").rotation();
  float turned = 0.0f;
  for (int glyph : {36, 17, 11, 27, 31, 22, 20}) {
    ASSERT_TRUE(enterGlyph(gate, glyph));
    frames(2);
  }
  int frame = 0;
  for (; frame < 800 && !gate.status.GateEnclenche(); ++frame) {
    frames(1);
    ASSERT_NEAR(std::abs(glm::dot(ringAxis(), gateNormal())), 1.0f, 1e-5f) << "frame " << frame;
    const engine::Quat now = object("Ring.001").rotation();
    turned = std::max(turned, glm::degrees(glm::angle(glm::inverse(before) * now)));
  }
  ASSERT_TRUE(gate.status.GateEnclenche()) << "locked";
  EXPECT_GT(turned, 90.0f) << "the ring turned";
  EXPECT_NEAR(std::abs(glm::dot(ringAxis(), gateNormal())), 1.0f, 1e-5f) << "locked";
}

INSTANTIATE_TEST_SUITE_P(Worlds, GateRingTest,
                         ::testing::Values(RingCase{"HomeWorld", scenes::kHomeWorld, World::HomeWorld},
                                           RingCase{"Forest", scenes::kForest, World::Forest},
                                           RingCase{"Lava", scenes::kLava, World::Lava},
                                           RingCase{"Cave", scenes::kCave, World::Cave},
                                           RingCase{"Desert", scenes::kDesert, World::Desert},
                                           RingCase{"Hunt", scenes::kHunt, World::Hunt},
                                           RingCase{"Snow", scenes::kSnow, World::Snow}),
                         [](const ::testing::TestParamInfo<RingCase>& row) {
                           return std::string(row.param.name);
                         });

// What the player sees of a console: the triangles of every shape drawn under it, in the world, each
// with the object it belongs to. The colliders play no part, so that a tap can be checked against the
// picture rather than against what the physics makes of it.
class DrawnConsole {
 public:
  explicit DrawnConsole(engine::SceneObject& console) { gather(console); }

  // The object drawn first along the ray, if any.
  const engine::SceneObject* firstAlong(const engine::Ray& ray) const {
    const engine::SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Triangle& t : triangles_) {
      if (const auto d = hit(ray, t); d && *d < best) {
        best = *d;
        nearest = t.owner;
      }
    }
    return nearest;
  }

 private:
  struct Triangle {
    engine::Vec3 a, b, c;
    const engine::SceneObject* owner;
  };

  void gather(const engine::SceneObject& object) {
    if (const auto* r = object.getComponent<engine::Renderer>(); r != nullptr && object.activeInHierarchy()) {
      const engine::Mat4 world = object.localToWorld();
      const std::vector<engine::MeshVertex> mesh =
          engine::buildShapeMesh(r->shape.kind, engine::cylinderAxis(r->shape.size));
      auto at = [&](std::size_t i) {
        return engine::Vec3(world * engine::Vec4(mesh[i].position * r->shape.size, 1.0f));
      };
      for (std::size_t i = 0; i + 2 < mesh.size(); i += 3)
        triangles_.push_back({at(i), at(i + 1), at(i + 2), &object});
    }
    for (const auto& child : object.children()) gather(*child);
  }

  static std::optional<float> hit(const engine::Ray& ray, const Triangle& t) {
    const engine::Vec3 e1 = t.b - t.a, e2 = t.c - t.a;
    const engine::Vec3 p = glm::cross(ray.direction, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-12f) return std::nullopt;
    const engine::Vec3 s = ray.origin - t.a;
    const float u = glm::dot(s, p) / det;
    if (u < 0.0f || u > 1.0f) return std::nullopt;
    const engine::Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(ray.direction, q) / det;
    if (v < 0.0f || u + v > 1.0f) return std::nullopt;
    const float d = glm::dot(e2, q) / det;
    if (d <= 0.0f) return std::nullopt;
    return d;
  }

  std::vector<Triangle> triangles_;
};

struct ConsoleCase {
  const char* name;
  std::string_view scene;
  std::optional<World> world;  // none for the older standalone gate, which has its own state
  const char* console = "FinalKelpadV3";
};

void PrintTo(const ConsoleCase& c, std::ostream* out) {
  *out << c.name;
}

// Where a player stands to dial, derived from the world as built: where a visit starts, where a trip
// through the gate sets him down (once any push-out is over), the foot of a ramp up to the gate, the
// two sides of the console's face, and behind it.
struct StandingPlace {
  std::string name;
  engine::Vec3 centre;  // the player's object
  bool dialsFromHere;   // a place the player is set down at to dial: every key must show there
};

class ConsoleTapTest : public testing::HomeWorldFixture, public ::testing::WithParamInterface<ConsoleCase> {
 protected:
  static constexpr float kSettleSeconds = 4.0f;  // a visit's push-out and closing horizon are over by then
  static constexpr float kBesideConsole = 2.2f;  // metres from its centre, over the ground
  static constexpr float kSideAngle = 65.0f;     // degrees off its face's normal
  static constexpr float kRampFootRun = 1.5f;    // metres out from the ramp's lower end

  engine::SceneObject& player() { return object(std::string(gate_names::kPlayer)); }
  engine::SceneObject& console() { return object(GetParam().console); }
  WorldGateState& gate() { return GetParam().world ? gateState(*GetParam().world) : ManageWayring2::state(); }
  engine::PhysicsWorld& physics() { return *engine_.system<engine::PhysicsWorld>(); }

  // Loads the world as a visit starts it, fresh or through the gate, and lets it settle.
  engine::Vec3 settledStart(bool throughTheGate) {
    store().setString(keys::kInvortex, throughTheGate ? "true" : "false");
    engine_.loadScene(GetParam().scene);
    seconds(kSettleSeconds);
    return player().position();
  }

  // The player's centre standing on whatever solid lies under `at`.
  engine::Vec3 standingOver(engine::Vec3 at) {
    const engine::Rigidbody* body = player().getComponent<engine::Rigidbody>();
    const auto ground = physics().raycast({at + engine::Vec3(0.0f, 3.0f, 0.0f), -engine::kUp}, 50.0f,
                                          {.triggers = engine::TriggerHits::Ignore, .ignoredBody = body});
    return (ground ? ground->point : at) + engine::Vec3(0.0f, ::scenes::kit::kPlayerFeet, 0.0f);
  }

  // The console's face normal, level.
  engine::Vec3 faceDirection() {
    engine::Vec3 n = console().rotation() * -engine::kForward;
    n.y = 0.0f;
    return glm::normalize(n);
  }

  std::vector<StandingPlace> places() {
    std::vector<StandingPlace> all;
    all.push_back({"the start", settledStart(false), true});
    all.push_back({"the arrival point", settledStart(true), true});
    if (const engine::SceneObject* ramp = scene().findAny("GateRamp")) {
      const float half = 0.5f * ramp->getComponent<engine::Renderer>()->shape.size.z;
      engine::Vec3 foot = ramp->transformPoint({0.0f, 0.0f, -half});
      engine::Vec3 top = ramp->transformPoint({0.0f, 0.0f, half});
      if (top.y < foot.y) std::swap(foot, top);
      engine::Vec3 out = foot - top;
      out.y = 0.0f;
      all.push_back({"the foot of the ramp", standingOver(foot + glm::normalize(out) * kRampFootRun), false});
    }
    const engine::Vec3 centre = console().position();
    for (const auto& [name, angle] :
         {std::pair{"the console's left", kSideAngle}, std::pair{"the console's right", -kSideAngle},
          std::pair{"behind the console", 180.0f}}) {
      const engine::Vec3 away = engine::angleAxis(angle, engine::kUp) * faceDirection();
      all.push_back({name, standingOver(centre + away * kBesideConsole), false});
    }
    return all;
  }

  // Puts the player at `place`, still, his view on the console's centre.
  void standAt(const StandingPlace& place) {
    // Nothing but the test turns the view or moves the player.
    if (auto* c = player().getComponent<RigidbodyFirstPersonController>()) c->setEnabled(false);
    if (auto* c = player().getComponent<ManageControler>()) c->setEnabled(false);
    player().getComponent<engine::Rigidbody>()->setKinematic(true);
    player().setPosition(place.centre);
    engine::SceneObject& eye = object(std::string(gate_names::kMainCamera));
    eye.setRotation(engine::lookRotation(console().position() - eye.position()));
    frames(1);
    physics().syncTransforms();
  }

  // Whether a UI element drawn over the point takes a press there, which then never reaches the world.
  bool uiOver(engine::Vec2 at) { return engine_.system<engine::UiService>()->pressTakerAt(scene(), at).ui; }

  // A point of key `n`'s face that the picture shows under the pointer, on the screen and clear of the
  // UI drawn over the world, if any. The key shows as itself or as its lit twin, which on a console
  // without a depth table stands over it once pressed.
  std::optional<engine::Vec2> visiblePointOf(int n, const DrawnConsole& drawn) {
    const engine::Camera& camera = *engine::findMainCamera(scene());
    const engine::SceneObject& key = object(std::to_string(n));
    const engine::SceneObject& lit = object(gate_names::numbered().lit[static_cast<std::size_t>(n)]);
    const engine::Vec3 half = 0.5f * key.getComponent<engine::Renderer>()->shape.size;
    const engine::Rect screen = camera.pixelRect();
    for (const float u : {0.0f, -0.6f, 0.6f}) {
      for (const float v : {0.0f, -0.6f, 0.6f}) {
        const engine::Vec3 point =
            camera.worldToScreenPoint(key.transformPoint({u * half.x, v * half.y, -half.z}));
        const engine::Vec2 at(point);
        if (point.z <= 0.0f || !screen.contains(at) || uiOver(at)) continue;
        const engine::SceneObject* seen = drawn.firstAlong(camera.screenPointToRay(at));
        if (seen == &key || seen == &lit) return at;
      }
    }
    return std::nullopt;
  }

  // Whether something solid of the world, drawn as the console is not, stands between the eye and `at`.
  bool worldInTheWay(engine::Vec2 at) {
    const engine::Camera& camera = *engine::findMainCamera(scene());
    const auto hit = physics().raycast(camera.screenPointToRay(at));
    if (!hit || hit->colliderPtr() == nullptr) return false;
    const engine::Collider& c = *hit->colliderPtr();
    for (const engine::SceneObject* o = &c.object(); o != nullptr; o = o->parent()) {
      if (o == &console()) return false;
    }
    return !c.isTrigger();
  }

  // A tap at `at` and what it entered into the dial; the dial is cleared again afterwards.
  std::string tapAt(engine::Vec2 at) {
    engine::scriptedInput(engine_)->tap(at);
    frames(1);
    const std::string entered = gate().dial.TotalAdress;
    const int count = gate().dial.AdressCount;
    gate().status.requestReset();
    frames(2);
    return count > 1 ? "more than one key: " + entered : entered;
  }
};

// From every place a player dials from, a tap wherever the picture shows a key presses that key and no
// other; from behind the console, where its body hides the keys, a tap on it presses none. Where the
// player is set down to dial, every key shows.
TEST_P(ConsoleTapTest, ATapPressesTheKeySeenUnderThePointer) {
  for (const StandingPlace& place : places()) {
    for (const bool afterAFullDial : {false, true}) {
      SCOPED_TRACE(place.name + (afterAFullDial ? ", every key pressed and the dial cleared" : ""));
      // Each place on a console as a visit finds it, and as a cleared dial leaves it: on a console without
      // a depth table a pressed key stays where the press put it, its lit twin over it.
      settledStart(true);
      if (afterAFullDial) {
        for (int n = 1; n <= kGlyphKeys; ++n) pressGlyph(gate(), n);
        gate().status.requestReset();
        frames(2);
      }
      standAt(place);
      const engine::Camera& camera = *engine::findMainCamera(scene());
      const bool facing = glm::dot(camera.object().position() - console().position(),
                                   console().rotation() * -engine::kForward) > 0.0f;
      int shown = 0;
      for (int n = 1; n <= kGlyphKeys; ++n) {
        SCOPED_TRACE("key " + std::to_string(n));
        const DrawnConsole drawn(console());
        if (const std::optional<engine::Vec2> at = visiblePointOf(n, drawn)) {
          if (worldInTheWay(*at)) continue;
          ++shown;
          EXPECT_EQ(tapAt(*at), std::to_string(n));
        } else if (!facing) {
          // Where the key would be, behind the body: the tap presses only a key the picture shows there.
          const engine::Vec3 point = camera.worldToScreenPoint(object(std::to_string(n)).position());
          const engine::Vec2 where(point);
          if (point.z <= 0.0f || worldInTheWay(where) || uiOver(where)) continue;
          const engine::SceneObject* seen = drawn.firstAlong(camera.screenPointToRay(where));
          const bool aKey = seen != nullptr && !seen->name().empty() &&
                            seen->name().find_first_not_of("0123456789") == std::string::npos;
          EXPECT_EQ(tapAt(where), aKey ? seen->name() : "");
        }
      }
      if (facing && place.dialsFromHere) {
        EXPECT_EQ(shown, kGlyphKeys) << "every key shows";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, ConsoleTapTest,
    ::testing::Values(ConsoleCase{"HomeWorld", scenes::kHomeWorld, World::HomeWorld},
                      ConsoleCase{"Forest", scenes::kForest, World::Forest},
                      ConsoleCase{"Lava", scenes::kLava, World::Lava},
                      ConsoleCase{"Cave", scenes::kCave, World::Cave},
                      ConsoleCase{"Desert", scenes::kDesert, World::Desert},
                      ConsoleCase{"Hunt", scenes::kHunt, World::Hunt},
                      ConsoleCase{"Snow", scenes::kSnow, World::Snow},
                      ConsoleCase{"HomeBase", scenes::kHomeBase, World::HomeBase, "KelpadHaldor"},
                      ConsoleCase{"Standalone", "WayringStandalone", std::nullopt}),
    [](const ::testing::TestParamInfo<ConsoleCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace game

namespace game {
namespace {

using DifficultyCaptionTest = testing::HomeWorldFixture;

// The difficulty buttons on the home world's options page: each caption reads on its button's picture,
// dark on the chosen one's lit picture, light on the others' dim one, and follows a new choice.
TEST_F(DifficultyCaptionTest, EachCaptionReadsOnItsButtonsPicture) {
  engine_.loadScene(scenes::kHomeWorld);
  frames(2);
  const auto captions = [this] {
    std::string dark;
    for (const char* name : {"ImageEasy", "ImageMedium", "ImageHard"}) {
      const engine::TextLabel* caption = object(name).getComponentInChildren<engine::TextLabel>();
      EXPECT_TRUE(caption->color == engine::kBlack || caption->color == engine::kWhite) << name;
      if (caption->color == engine::kBlack) dark += name;
    }
    return dark;
  };
  EXPECT_EQ(captions(), "ImageEasy");
  closeTutorial();
  tap("Reglages");
  tap("ImageHard");
  EXPECT_EQ(captions(), "ImageHard");
}

}  // namespace
}  // namespace game
