/*
 * Checks the space scene's gate in two ways: by inspecting the objects its builder leaves in the
 * scene, and by drawing it and reading pixels back. The first test needs no window; it walks the
 * glyphs, chevrons, sounds and burst halves by name and asks what the pointer's ray meets. The
 * second drives one gate through closed, dialled and open, comparing each new sample with ones
 * taken earlier, so its steps depend on their order. The saved pictures are for people to view, as
 * the expectations use only the sampled pixels.
 */
#include "scenes/space/space_gate_model.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/capture/screen_capture.h"
#include "engine/desktop/desktop_window.h"
#include "engine/physics/collider.h"
#include "engine/render/render_settings.h"
#include "game/gate/pointer_ray.h"
#include "game/props/scene_effects.h"
#include "game/space/framework/radar/trackable_gate.h"
#include "game/space/level/space_gate_fixture.h"
#include "scenes/kit/scene_kit.h"
#include "support/engine_fixture.h"

namespace game::testing {
namespace {

namespace names = space_gate_names;

class SpaceGateModelTest : public SpaceGateFixture {};

TEST_F(SpaceGateModelTest, EveryGlyphTakesATapThroughTheHorizonAndTheBurstHidesInTheRing) {
  ::scenes::space::SpaceGateModel model;
  // The model is captured by reference because the builder fills it while the scene loads; it is
  // empty until then.
  load(std::string(scenes::kSpace),
       [&model](engine::Scene& scene) { model = buildSpaceGateLevel(scene, {}); });
  frames(1);
  // An ASSERT, since the lines below dereference the gate.
  ASSERT_TRUE(model.gate);
  EXPECT_FALSE(model.gate->getComponent<zeltra::Trackable>()->activated) << "off the radar while closed";
  EXPECT_NE(model.gate->getComponent<zeltra::TrackableGate>(), nullptr);
  engine::SceneObject& trigger = *model.horizonTrigger;
  EXPECT_EQ(trigger.parent(), model.gate.get());
  EXPECT_TRUE(trigger.getComponent<engine::Collider>()->isTrigger());
  EXPECT_FALSE(trigger.getComponent<engine::Collider>()->enabled()) << "shut with the gate";

  const engine::Camera& camera = *engine::findMainCamera(scene());
  // Glyph numbers start at 1 and include kGlyphs, so index 0 of the mesh names is not visited.
  for (int g = 1; g <= names::kGlyphs; ++g) {
    const std::string name(names::kGlyphMeshes[g]);
    keys().movePointer(engine::Vec2(camera.worldToScreenPoint(object(name).position())));
    frames(1);
    // A miss becomes the text "(nothing)", so a failure prints what was found instead of reading
    // an empty optional.
    EXPECT_EQ(objectUnderPointer(engine_).value_or("(nothing)"), name);
    EXPECT_TRUE(object(name).hasTag("DevantPorte")) << name << " costs a ship that bumps it nothing";
  }
  // Straight through the middle of the horizon the ray meets nothing: the trigger lets it pass.
  keys().movePointer(engine::Vec2(camera.worldToScreenPoint(engine::Vec3(0.0f))));
  frames(1);
  EXPECT_FALSE(objectUnderPointer(engine_));

  for (int k = 0; k < names::kChevronPairs; ++k) {
    // The two numbers are printed side by side on failure: "31" means pair 3, side 1.
    for (int j = 0; j < 2; ++j) EXPECT_TRUE(scene().find(names::numbered().chevron[k][j])) << k << j;
  }
  for (std::string_view sound : names::kSounds) {
    EXPECT_NE(object(std::string(sound)).getComponent<engine::SoundSource>(), nullptr) << sound;
  }
  // Parked, each half is a flat disc inside the ring's body, clear of the horizon.
  for (const auto& [half, y] :
       {std::pair{names::kBurstFront, -103.51f}, std::pair{names::kBurstBack, 103.51f}}) {
    const engine::SceneObject& o = object(std::string(half));
    EXPECT_FLOAT_EQ(o.localPosition().y, y);
    EXPECT_FLOAT_EQ(o.localScale().z, 0.0f);
    // Half the width of the first child's shape. The disc then spans |y| - reach to |y| + reach
    // from the centre, and both ends must fall between the horizon's radius and the ring's outer
    // one.
    const float reach = o.children().front()->getComponent<engine::Renderer>()->shape.size.x * 0.5f;
    EXPECT_GT(std::abs(y) - reach, ::scenes::space::kSpaceHorizonRadius);
    EXPECT_LT(std::abs(y) + reach, ::scenes::space::kSpaceGateOuterRadius);
  }
}

struct Pixel {
  int r = 0, g = 0, b = 0;
};

// The gate drawn by a hidden window, idle, dialled and open; the pictures stay in the test's temporary
// folder to be looked at.
class SpaceGatePictureTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    // SDL reads this hint when its video starts, so it has to be set before the platform is
    // installed.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    app::Options options;
    options.display = app::Display::Hidden;
    app::installPlatform(engine_, options);
    // Skipping here also keeps the test body from running, so the helpers below can count on a
    // window.
    if (engine_.system<engine::DesktopWindow>() == nullptr) GTEST_SKIP() << "no offscreen GL here";
    // Gate states outlive a scene, so they are reset before the load and again after teardown.
    resetGateStates();
    load(std::string(scenes::kSpace), [](engine::Scene& scene) {
      buildSpaceGateLevel(scene, [](engine::Scene& sc) {
        ::scenes::kit::sun(sc);
        engine::Handle<engine::Material> space =
            ::scenes::kit::material(sc, "Skies/SpaceGateTest", kSpaceSky);
        space->properties().setColour(kSkyTint, {0.5f, 0.5f, 0.5f, 1.0f});
        engine::renderSettings(sc)->skyMaterial = space;
      });
    });
  }
  void TearDown() override {
    EngineFixture::TearDown();
    resetGateStates();
  }
  // Captures a fresh frame on each call. Screen y counts up from the bottom and picture rows down
  // from the top, hence the flip: in a picture 100 high, y 10.7 is cut to 10 and gives row 89.
  // Pixels are four bytes, the fourth ignored. The point must project inside the picture.
  Pixel at(engine::Vec3 world) {
    const engine::RgbaImage shot = engine_.system<engine::ScreenCapture>()->currentFrame();
    const engine::Vec3 p = engine::findMainCamera(*engine_.activeScene())->worldToScreenPoint(world);
    const int row = shot.height - 1 - static_cast<int>(p.y);
    const std::uint8_t* px =
        &shot.pixels[static_cast<std::size_t>(row * shot.width + static_cast<int>(p.x)) * 4];
    return {px[0], px[1], px[2]};
  }
  void save(const std::string& name) {
    engine_.system<engine::ScreenCapture>()->captureTo(engine_, ::testing::TempDir() + name);
  }
  engine::Vec3 glyphAt(int glyph) {
    return engine_.activeScene()->findAny(std::string(names::kGlyphMeshes[glyph]))->position();
  }
  // Sum of the channel differences, from 0 to 765: (10, 20, 30) against (40, 10, 30) gives 40.
  static int distance(Pixel a, Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
  // Between the horizon's middle and its edge, clear of the burst's halves; and space beside the gate.
  static constexpr engine::Vec3 kHorizonSpot{0.0f, 50.0f, 0.0f};
  static constexpr engine::Vec3 kBesideGate{230.0f, 0.0f, 0.0f};
  static constexpr engine::Vec4 kSpaceSky{0.02f, 0.03f, 0.07f, 1.0f};
};

TEST_F(SpaceGatePictureTest, IdleDialledAndOpen) {
  // A reference, so the waiting loops see the status change as frames run.
  WorldGateState& s = gateState(World::Space);
  while (s.status.ClosingGate()) frames(1);
  frames(2);
  save("space_gate_idle.png");
  // Both baselines must be read before the first tap, while the gate is still idle.
  const Pixel idleHorizon = at(kHorizonSpot);
  const Pixel idleGlyph = at(glyphAt(1));
  EXPECT_LT(distance(idleHorizon, at(kBesideGate)), 60) << "space shows through the closed ring";

  // Seven different glyphs make a full dial. Glyph 1 is among them because its idle colour was
  // sampled above.
  for (int g : {1, 5, 12, 20, 30, 10, 2}) {
    engine::scriptedInput(engine_)->tap(
        engine::Vec2(engine::findMainCamera(*engine_.activeScene())->worldToScreenPoint(glyphAt(g))));
    frames(2);
  }
  frames(10);
  save("space_gate_dialled.png");
  const Pixel litGlyph = at(glyphAt(1));
  EXPECT_GT(litGlyph.r + litGlyph.g, idleGlyph.r + idleGlyph.g + 60) << "the touched glyph lights up";

  while (!s.status.GateOpen()) frames(1);
  frames(10);
  save("space_gate_burst.png");
  // 320 more frames let the burst pass before the horizon is sampled.
  for (int i = 0; i < 5 * 64; ++i) frames(1);
  save("space_gate_open.png");
  const Pixel open = at(kHorizonSpot);
  EXPECT_GT(open.b, open.r + 60) << "a blue horizon";
  EXPECT_GT(distance(open, idleHorizon), 150) << "the open horizon covers the space behind";

  // From the side, as a ship comes in: the burst reaches out of the horizon towards it.
  engine::SceneObject& camera = *engine_.activeScene()->findAny("MainCamera");
  camera.setLocalPosition({260.0f, 60.0f, -380.0f});
  // The negated position points from the camera to the origin, where the gate's middle lies.
  camera.setRotation(engine::lookRotation(-camera.localPosition()));
  // Clearing these two on the open gate makes the burst play again, now seen by the moved camera.
  s.horizon.vortex = false;
  s.horizon.AuMax = 0.0f;
  frames(16);
  save("space_gate_burst_side.png");
}

}  // namespace
}  // namespace game::testing
