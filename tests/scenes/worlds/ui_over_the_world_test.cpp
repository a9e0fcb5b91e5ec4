#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/camera/camera.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"
#include "game/gate/gate_states.h"
#include "game/player/controls/on_screen_controls.h"
#include "game/player/controls/rigidbody_first_person_controller.h"
#include "game/player/weapons/auto_rifle.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kFinger = 0;
constexpr Vec2 kDrag{8.0f, 0.0f};  // short enough to stay on the element, long enough to turn a view
constexpr float kTurnedDegrees = 1.0f;

// The UI elements of the gate worlds as they lie over the world: the view is turned so that a key or
// the story character stands right under the element, and a finger presses there.
class UiOverTheWorldTest : public testing::HomeWorldFixture {
 protected:
  engine::SceneObject& player() { return object("RigidBodyFPSController"); }
  engine::SceneObject& eye() { return object("MainCamera"); }
  const engine::Camera& camera() { return *eye().getComponent<engine::Camera>(); }

  Vec2 pointOn(const std::string& element, Vec2 along) {
    const engine::Rect r = object(element).getComponent<engine::UiRect>()->screenRect();
    return r.min + r.size() * along;
  }

  // Turns the player (round) and his view (up and down) until `behind` shows at the point, as the look
  // keeps them.
  void aim(const std::string& behind, Vec2 at) {
    constexpr float kDegreesPerPixel = 0.05f;
    auto& look = player().getComponent<RigidbodyFirstPersonController>()->mouseLook;
    turnTo(object(behind).position());  // in front first: the home world's console stands behind the start
    float yaw = player().eulerAngles().y;
    float pitch = eye().localEulerAngles().x;
    for (int i = 0; i < 40; ++i) {
      player().setEulerAngles({0.0f, yaw, 0.0f});
      eye().setLocalEulerAngles({pitch, 0.0f, 0.0f});
      const Vec2 shows(camera().worldToScreenPoint(object(behind).position()));
      yaw -= (at.x - shows.x) * kDegreesPerPixel;
      pitch += (at.y - shows.y) * kDegreesPerPixel;
    }
    look.Init(player(), eye());
    frames(2);
    const auto hit = engine_.system<engine::PhysicsWorld>()->raycast(camera().screenPointToRay(at));
    // A key is met on its face or on the pad in front of it ("27P"), which presses it too.
    const std::string met = hit && hit->object() != nullptr ? hit->object()->name() : "";
    ASSERT_TRUE(met == behind || met == behind + "P") << behind << " under the point, not " << met;
  }

  // What the world did: the keys entered and the story character's dialogues.
  std::string worldMark(World world) {
    const WorldGateState& s = gateState(world);
    std::string mark = s.dial.TotalAdress + " |";
    for (bool pending : s.story.DialogueInProgress) mark += pending ? '1' : '0';
    return mark;
  }

  // A finger down at the point, dragged a little and lifted; whether `acted` held at any time, and who
  // took the press.
  struct Pressed {
    bool acted = false;
    const engine::SceneObject* took = nullptr;
    float turned = 0.0f;  // degrees the view turned
  };
  Pressed press(Vec2 at, const std::function<bool()>& acted) {
    Pressed result;
    const Vec3 before = eye().forward();
    engine::ScriptedInput& finger = *engine::scriptedInput(engine_);
    finger.beginTouch(kFinger, at);
    frames(1);
    const auto& presses = engine_.system<engine::UiService>()->pressesThisFrame();
    if (!presses.empty()) result.took = presses.front().element.get();
    result.acted |= acted();
    finger.moveTouch(kFinger, at + kDrag);
    frames(1);
    result.acted |= acted();
    finger.endTouch(kFinger, at + kDrag);
    frames(2);
    result.acted |= acted();
    result.turned = glm::degrees(std::acos(std::clamp(glm::dot(before, eye().forward()), -1.0f, 1.0f)));
    return result;
  }
};

struct OverTheWorld {
  const char* name;
  World world;
  std::function<void()> visit;  // the world loaded, the element on the screen
  const char* element;
  const char* behind;
  Vec2 along;  // where on the element the finger goes
  std::function<bool()> acted;
};

// For each kind of element over something the world answers: a press there acts on the element and on
// nothing behind it, and a drag from it turns no view; the same press with the UI gone presses the key
// or starts the dialogue, and its drag turns the view.
TEST_F(UiOverTheWorldTest, APressOnAnElementIsItsAloneAndOnEmptyScreenTheWorlds) {
  auto home = [this] {
    loadHome();
    frames(2);
  };
  auto homeTutorialClosed = [this, home] {
    home();
    closeTutorial();
  };
  const OverTheWorld rows[] = {
      {"an options page button", World::HomeWorld,
       [this, homeTutorialClosed] {
         homeTutorialClosed();
         tap("Reglages");
       },
       "ImageMedium", "36", Vec2(0.5f), [this] { return store().getString(keys::kDifficulty) == "Medium"; }},
      {"the tutorial's arrow", World::HomeWorld, home, "FlecheDroiteTuto", "MirekEOK", Vec2(0.5f),
       [this] { return gate().panels.PanelOptionNumberTuto == 2; }},
      {"the jump button", World::HomeWorld, homeTutorialClosed, "JumpButton", "20", Vec2(0.5f),
       [this] { return object("JumpButton").getComponent<FixedButton>()->Pressed; }},
      {"the fire button over the home base's keys", World::HomeBase,
       [this] {
         store().setString(keys::kFirstTime, flags::kFalse);  // the intro behind him
         engine_.loadScene(std::string(scenes::kHomeBase));
         seconds(4.0f);
       },
       "FireButton", "27", Vec2(0.5f), [] { return AutomaticGunScriptKavo::state().OktoShoot; }},
      {"the dialogue panel", World::HomeWorld,
       [this, homeTutorialClosed] {
         homeTutorialClosed();
         tap("MirekEOK");  // his first line shows on the panel
         seconds(1.0f);
       },
       "NewDialogue", "5", Vec2(0.1f, 0.5f), [] { return true; }},
  };
  for (const OverTheWorld& row : rows) {
    SCOPED_TRACE(row.name);
    store().wipe();  // each row a first visit
    testing::resetClassWideState();
    row.visit();
    const Vec2 at = pointOn(row.element, row.along);
    aim(row.behind, at);
    const std::string untouched = worldMark(row.world);

    const Pressed onElement = press(at, row.acted);
    EXPECT_EQ(onElement.took, &object(row.element)) << "the element took the press";
    EXPECT_TRUE(onElement.acted) << "and answered it";
    EXPECT_EQ(worldMark(row.world), untouched) << "no key, no dialogue";
    EXPECT_LT(onElement.turned, 0.01f) << "no look";

    // The same press with nothing drawn there: the UI's canvas switched off, the look field still under
    // it, once whatever the element did (a jump) is over.
    object(row.element).getComponent<engine::UiRect>()->canvas()->setEnabled(false);
    seconds(1.5f);
    aim(row.behind, at);
    const Pressed onEmpty = press(at, [] { return false; });
    EXPECT_EQ(onEmpty.took, nullptr);
    EXPECT_NE(worldMark(row.world), untouched) << "the key is pressed, or the dialogue starts";
    EXPECT_GT(onEmpty.turned, kTurnedDegrees) << "and the drag turns the view";
  }
}

}  // namespace
}  // namespace game
