#include "scenes/kit/console_kit.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game/consoles/console_names.h"
#include "game/core/stored_keys.h"
#include "game/travel/travel_fixture.h"

namespace game {
namespace {

namespace names = console_names;
using engine::Vec3;

const std::string kShape = "VortexVelmorShape";

// Every world that builds a second-style console, the burst on its gate model.
class ConsoleBurstTest : public testing::TravelFixture, public ::testing::WithParamInterface<Console> {
 protected:
  void loadWith(std::string_view style) {
    store().setString(keys::kGateInPlace, style);
    store().setString(keys::kFirstTime, flags::kFalse);  // the home base's intro would bring back the first
    load(worldInfo(consoleRow(GetParam()).world).scene);
    frames(1);  // the style switch's start step places the stored style's models
  }
  engine::SceneObject& burst() { return object(std::string(names::kBurst)); }
};

TEST_P(ConsoleBurstTest, RestingItIsBeyondTheCamerasReachOfTheGateThatStands) {
  struct StyleCase {
    std::string_view style;
    std::string standingGate;
  };
  for (const StyleCase& k : {StyleCase{flags::kGateOrvel, "FinalGateV2 1"},
                             StyleCase{flags::kGateTessan, std::string(names::kGateModel)}}) {
    loadWith(k.style);
    ASSERT_FLOAT_EQ(burst().localPosition().y, kBurstRestY) << k.style;
    const engine::Camera* camera = engine::findMainCamera(scene());
    ASSERT_NE(camera, nullptr);
    const Vec3 gate = object(k.standingGate).position();
    const Vec3 seen = object(kShape).position();
    EXPECT_GT(glm::distance(seen, gate), camera->farClip) << k.style;
    EXPECT_LT(seen.y, gate.y) << k.style << ": under the ground, not in the sky";
  }
}

TEST_P(ConsoleBurstTest, RunningItFillsTheRingOfTheGateInPlace) {
  loadWith(flags::kGateTessan);
  constexpr float kLength = 0.8f;
  burst().setLocalPosition({0.0f, 0.0f, 0.0f});  // as the console's burst step stands it
  burst().setLocalScale({1.0f, 1.0f, kLength});
  const engine::SceneObject& ring = object("CorvaneRing");
  const Vec3 ringScale = ring.lossyScale();
  const Vec3 shapeScale = object(kShape).lossyScale();
  EXPECT_NEAR(shapeScale.x, ringScale.x, 1e-4f);
  EXPECT_NEAR(shapeScale.y, ringScale.y, 1e-4f);
  EXPECT_NEAR(shapeScale.z, kLength * ringScale.z, 1e-4f);
  // Its centre stands out of the horizon along the ring's axis, by half the length it has grown to.
  EXPECT_LT(glm::distance(object(kShape).position(), ring.position()), 3.0f);
}

// Each tab's title stands on one line: the characters typed so far in the plain label and the rest in
// the ancient script's, each in its own column of one face where every character is as wide as the next.
TEST_P(ConsoleBurstTest, EachTabsTitleStandsOnOneLineInColumns) {
  loadWith(flags::kGateTessan);
  for (int t = 1; t <= kConsoleTabs; ++t) {
    engine::SceneObject& plain = object(std::string(names::kPlainTitles[t]));
    engine::SceneObject& ancient = object(std::string(names::kAncientTitles[t]));
    const engine::Rect p = plain.getComponent<engine::UiRect>()->screenRect();
    const engine::Rect a = ancient.getComponent<engine::UiRect>()->screenRect();
    EXPECT_EQ(p.min, a.min) << t;
    EXPECT_EQ(p.max, a.max) << t;
    EXPECT_TRUE(plain.getComponent<engine::TextLabel>()->monospace) << t;
    EXPECT_TRUE(ancient.getComponent<engine::TextLabel>()->monospace) << t;
  }
}

INSTANTIATE_TEST_SUITE_P(GateWorlds, ConsoleBurstTest,
                         ::testing::Values(Console::Cave, Console::Desert, Console::Egypt, Console::Forest,
                                           Console::Hunt, Console::Lave, Console::Snow, Console::Haldor),
                         [](const ::testing::TestParamInfo<Console>& p) {
                           return std::string(consoleRow(p.param).className);
                         });

}  // namespace
}  // namespace game
