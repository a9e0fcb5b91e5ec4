/*
 * Checks the switch between two gate styles, from the press on a style button to the stored
 * result. A press records GateSelected, then Transit goes from empty through the beam and the move
 * to done, and only then does GateInPlace, in the state and in the store, name the new style. The
 * tests read both gate models, the beam's lights and particles, and the stored key, and load a
 * scene again to see what a later visit restores. Further cases cover when a press is refused or
 * delayed, and when a world goes back to the first style by itself.
 */
#include "game/extras/gate_style_switch.h"

#include <gtest/gtest.h>

#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/extras/extras_fixture.h"
#include "game/extras/gate_style.h"
#include "game/extras/module_pickup.h"

namespace game {
namespace {

using engine::Vec3;

class StyleFixture : public testing::ExtrasFixture {
 protected:
  // Two modules found: the second style's button lies no longer under its padlock.
  StyleFixture() { store().setInt(keys::kFindVexcore, kModulesToUnlock); }
  StyleSwitchState& sw() { return styleSwitchState(world_); }
  const GateStyleRow& row() { return gateStyleRow(world_); }
  Vec3 local(const std::string& name) { return object(name).localPosition(); }
  Vec3 scale(const std::string& name) { return object(name).localScale(); }
  // Runs frames until the beam has ended; then counts the frames until the swap is done.
  int swapFrames() {
    // Both loops are capped, so a switch that never starts or never ends fails the expectations
    // instead of hanging the run.
    for (int i = 0; i < 400 && sw().Transit != flags::kTransitMove; ++i) frames(1);
    EXPECT_EQ(sw().Transit, flags::kTransitMove) << "the beam ends";
    int n = 0;
    // The frame that entered the move state is not counted; the one that leaves it is.
    while (n < 100 && sw().Transit == flags::kTransitMove) {
      frames(1);
      ++n;
    }
    return n;
  }
  // The style buttons take presses while the options panel shows.
  void press(const std::string& button) {
    // OptionShow reads the other way round from its name: it is true while the panel is hidden, so
    // only then does the tap on "Reglages" open it. Tapping with the panel open would close it.
    if (s().panels.OptionShow) tap("Reglages");
    tap(button);
  }
  std::string logoOf(const std::string& name) { return spriteOf(name); }
};

struct SwapCase {
  const char* name;
  World world;
  int framesDown;  // frames of the incoming gate coming down, the one that puts it in place included
};

class GateStyleSwapTest : public StyleFixture, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(GateStyleSwapTest, SwapsBothWaysWhereTheSceneStandsTheGate) {
  const SwapCase& c = GetParam();
  load(c.world);
  const GateStyleRow& r = row();
  // Taken in world space before anything moves. The two models have different local coordinates,
  // so only world positions can show that one ends where the other stood.
  const Vec3 gateInPlace = object("FinalGateV2 1").position();
  EXPECT_FLOAT_EQ(local("Corvane_Wayring").y, r.firstStyle.gate2);
  EXPECT_EQ(gateStyle(c.world).inPlace, flags::kGateOrvel);

  press("Tessan");
  EXPECT_EQ(s().style.GateSelected, flags::kGateTessan);
  EXPECT_EQ(logoOf("Reglages"), "Images/LogoPharel") << "the logo changes at once";
  // The count also fixes how far the outgoing gate gets: 27 frames in the desert put it 270 above
  // its start.
  EXPECT_EQ(swapFrames(), c.framesDown);
  EXPECT_EQ(sw().Transit, flags::kTransitDone);
  EXPECT_EQ(s().style.GateInPlace, flags::kGateTessan);
  EXPECT_EQ(store().getString(keys::kGateInPlace, ""), flags::kGateTessan);
  EXPECT_TRUE(gateStyle(c.world).secondStyle);
  // The row keeps x and z in a two-component vector, so gate2XZ.y is the z coordinate.
  EXPECT_EQ(local("Corvane_Wayring"), Vec3(r.gate2XZ.x, r.secondStyle.gate2, r.gate2XZ.y));
  EXPECT_EQ(scale("Corvane_Wayring"), r.secondGateScale);
  // The outgoing model is hidden by a zero scale, and the way back has to restore the scale from
  // the row.
  EXPECT_EQ(scale("FinalGateV2 1"), Vec3(0.0f));
  // The outgoing gate rose 10 a frame meanwhile.
  EXPECT_NEAR(local("FinalGateV2 1").y, r.firstStyle.gate1 + 10.0f * static_cast<float>(c.framesDown), 1e-2f);
  EXPECT_NEAR(glm::distance(object("Corvane_Wayring").position(), gateInPlace), 0.0f, 0.1f)
      << "the second style stands where the first stood";
  if (r.hasConsole) {
    EXPECT_EQ(scale("FinalKelpadV3"), Vec3(0.0f));
  }

  // A new visit starts with the stored style in place; the way back takes as many frames.
  load(c.world);
  // The store alone carries the style across the load: the first gate already waits at its raised
  // height, with no swap run in this visit.
  EXPECT_FLOAT_EQ(local("FinalGateV2 1").y, r.secondStyle.gate1);
  press("ImageSelectGate");
  EXPECT_EQ(swapFrames(), c.framesDown);
  EXPECT_EQ(s().style.GateInPlace, flags::kGateOrvel);
  EXPECT_EQ(store().getString(keys::kGateInPlace, ""), flags::kGateOrvel);
  EXPECT_EQ(local("FinalGateV2 1"), Vec3(r.gate1XZ.x, r.firstStyle.gate1, r.gate1XZ.y));
  EXPECT_EQ(scale("FinalGateV2 1"), r.firstGateScale);
  EXPECT_EQ(scale("Corvane_Wayring"), Vec3(0.0f));
  EXPECT_NEAR(glm::distance(object("FinalGateV2 1").position(), gateInPlace), 0.0f, 0.1f);
  if (r.hasConsole) {
    EXPECT_EQ(local("FinalKelpadV3"), Vec3(r.kelpad1XZ.x, r.firstStyle.kelpad1, r.kelpad1XZ.y));
    EXPECT_EQ(scale("FinalKelpadV3"), Vec3(1.0f));
  }
  // Once done the beam stays dark.
  frames(2);
  EXPECT_FLOAT_EQ(object("LightGateTeleport").getComponent<engine::Light>()->range(), 0.0f);
  EXPECT_FALSE(object("Pgate8").getComponent<engine::ParticleSystem>()->isPlaying());
}

// The incoming gate's travel differs by world, hence a frame count for each. The name becomes the
// test's suffix, so it must be unique and made of characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Worlds, GateStyleSwapTest,
    ::testing::Values(SwapCase{"cave", World::Cave, 1}, SwapCase{"desert", World::Desert, 27},
                      SwapCase{"home", World::HomeWorld, 22}, SwapCase{"forest", World::Forest, 17},
                      SwapCase{"hunt", World::Hunt, 1}, SwapCase{"lava", World::Lava, 18},
                      SwapCase{"homeBase", World::HomeBase, 5}, SwapCase{"snow", World::Snow, 3}),
    [](const auto& p) { return std::string(p.param.name); });

class GateStyleSwitchTest : public StyleFixture {};

TEST_F(GateStyleSwitchTest, TheBeamGrowsOverOnePointSixSecondsFromAPressWithNothingDialled) {
  load(World::Cave);
  press("Tessan");
  EXPECT_EQ(sw().Transit, flags::kTransitBeam);
  EXPECT_TRUE(s().panels.OptionShow) << "the switch hides the options panel";
  EXPECT_TRUE(object("Pgate1").getComponent<engine::ParticleSystem>()->isPlaying());
  // The particle systems start one after another as the beam grows, so the second is still idle in
  // the first frame.
  EXPECT_FALSE(object("Pgate2").getComponent<engine::ParticleSystem>()->isPlaying());
  auto range = [this] { return object("LightkelpadTeleport").getComponent<engine::Light>()->range(); };
  EXPECT_FLOAT_EQ(range(), 3.0f);
  seconds(0.8f);
  EXPECT_TRUE(object("Pkelpad4").getComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_EQ(sw().Transit, flags::kTransitBeam);
  // 1.8 s have now passed in all, which leaves 0.2 s of slack beyond the beam's 1.6 s.
  seconds(1.0f);
  EXPECT_NE(sw().Transit, flags::kTransitBeam) << "over by 1.6 s and a frame or so per step";
}

TEST_F(GateStyleSwitchTest, RefusedWhileTheHorizonIsOpenOrClosingAndOnTheStyleInPlace) {
  load(World::Cave);
  // Its page shows only under the second style: no finger reaches it here, its handler is called.
  click("ImageSelectGate");
  EXPECT_TRUE(s().style.GateSelected.empty()) << "the first style already stands";
  // The horizon state is set directly, with no address dialled, so that the refusal can come only
  // from the open horizon.
  s().status.finishOpening();
  press("Tessan");
  EXPECT_TRUE(s().style.GateSelected.empty());
  EXPECT_EQ(logoOf("Reglages"), "Images/LogoHaldor") << "not even the logo";
  s().status.beginClosing();
  press("Tessan");
  EXPECT_TRUE(s().style.GateSelected.empty());
  EXPECT_TRUE(sw().Transit.empty());
}

TEST_F(GateStyleSwitchTest, APressWithGlyphsDialledResetsTheDialAndBeamsTwoSecondsLater) {
  load(World::Desert);
  // Two glyphs are enough to make the dial non-empty, which selects the delayed path instead of
  // the immediate beam.
  enterGlyphs(s(), {13, 28});
  frames(1);
  press("Tessan");
  EXPECT_TRUE(sw().Transit.empty()) << "no beam yet";
  frames(1);
  EXPECT_EQ(s().dial.AdressCount, 0) << "the gate has cleared the dial";
  // The two waits straddle the delay: nothing after 1.9 s, the beam by 2.1 s.
  seconds(1.9f);
  EXPECT_TRUE(sw().Transit.empty());
  seconds(0.2f);
  EXPECT_EQ(sw().Transit, flags::kTransitBeam);
}

TEST_F(GateStyleSwitchTest, APressWhileTheHorizonOpensWithNothingDialledOnlyChoosesTheStyle) {
  load(World::Forest);
  s().status.beginOpening();
  press("Tessan");
  EXPECT_EQ(s().style.GateSelected, flags::kGateTessan);
  EXPECT_EQ(logoOf("Reglages"), "Images/LogoPharel");
  // Longer than the two-second delay of a press with glyphs dialled, so a beam that was merely
  // postponed would show up here.
  seconds(3.0f);
  EXPECT_TRUE(sw().Transit.empty());
}

TEST_F(GateStyleSwitchTest, TheHomeWorldGoesBackToTheFirstStyleOnceThePlayerSitsInTheShip) {
  // The second style is stored before loading so that there is something to go back from.
  store().setString(keys::kGateInPlace, flags::kGateTessan);
  load(World::HomeWorld);
  frames(5);
  EXPECT_TRUE(sw().Transit.empty());
  // Written to the store in the middle of the visit and acted on one frame later, so the switch
  // must keep reading the key after the scene has started.
  store().setString(keys::kDansSkarvel, flags::kTrue);
  frames(1);
  EXPECT_EQ(s().style.GateSelected, flags::kGateOrvel);
  // The frame count is not needed here, but the helper still checks that the beam ends and runs
  // the move to its end.
  swapFrames();
  EXPECT_EQ(s().style.GateInPlace, flags::kGateOrvel);
}

TEST_F(GateStyleSwitchTest, TheHomeBaseGoesBackToTheFirstStyleWhileItsIntroRuns) {
  store().setString(keys::kGateInPlace, flags::kGateTessan);
  load(World::HomeBase);
  frames(5);
  EXPECT_TRUE(s().style.GateSelected.empty());
  // Loading marks the intro as already played, so the running intro is imitated by changing the
  // state in place. Until then five frames pass with no style chosen.
  s().story.FirstTime = flags::kScenarioEnCours;
  frames(1);
  EXPECT_EQ(s().style.GateSelected, flags::kGateOrvel);
  swapFrames();
  EXPECT_EQ(s().style.GateInPlace, flags::kGateOrvel);
}

TEST_F(GateStyleSwitchTest, AnUnknownStoredStyleLeavesTheModelsAsTheSceneStoodThem) {
  store().setString(keys::kGateInPlace, "GateOther");
  load(World::Hunt);
  EXPECT_FLOAT_EQ(local("FinalGateV2 1").y, row().firstStyle.gate1);
  EXPECT_FLOAT_EQ(local("Corvane_Wayring").y, row().firstStyle.gate2);
  // The unknown text is kept as it was read; it just does not count as the second style.
  EXPECT_EQ(gateStyle(World::Hunt).inPlace, "GateOther");
  EXPECT_FALSE(gateStyle(World::Hunt).secondStyle);
}

struct ConsoleCase {
  const char* name;
  World world;
};
class ConsoleCameraTest : public StyleFixture, public ::testing::WithParamInterface<ConsoleCase> {};

// The switch hands the gate its console, so the camera button shows by the console in every world.
TEST_P(ConsoleCameraTest, TheCameraButtonShowsNearTheConsole) {
  load(GetParam().world);
  EXPECT_NE(object("Oeil").localPosition().x, 721.2f) << "away from the console";
  // Puts the player about 1.1 units from the console (0.5 on x, 1 on z). The button is shown by
  // moving it to x = 721.2, so its position is what gets checked.
  object("RigidBodyFPSController").setPosition(object("FinalKelpadV3").position() + Vec3(0.5f, 0.0f, -1.0f));
  frames(2);
  EXPECT_FLOAT_EQ(object("Oeil").localPosition().x, 721.2f);
}

INSTANTIATE_TEST_SUITE_P(GateWorlds, ConsoleCameraTest,
                         ::testing::Values(ConsoleCase{"cave", World::Cave},
                                           ConsoleCase{"desert", World::Desert},
                                           ConsoleCase{"forest", World::Forest},
                                           ConsoleCase{"hunt", World::Hunt}, ConsoleCase{"lava", World::Lava},
                                           ConsoleCase{"snow", World::Snow},
                                           ConsoleCase{"home", World::HomeWorld}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace game
