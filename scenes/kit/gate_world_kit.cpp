#include "scenes/kit/gate_world_kit.h"

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/render/light.h"
#include "scenes/kit/player_kit.h"

namespace scenes::kit {

namespace {
using engine::Vec3;
// With the gate this far ahead, gateWorld's console stands 2.23 in front of the start point.
constexpr Vec3 kGateAhead{0.0f, 3.89f, 26.83f};
constexpr Vec3 kConsoleFromGate{0.0f, -3.5f, -24.6f};  // where gateWorld puts the console
constexpr Vec3 kCloseUp{0.0f, 0.4f, -1.6f};
constexpr float kMusicSeconds = 120.0f;
}  // namespace

GateWorldLayout gateWorldAround(game::World world, engine::Vec3 start, engine::Vec4 groundColour) {
  return {.world = world, .gatePosition = start + kGateAhead, .startPoint = start, .startYaw = 0.0f, .groundColour = groundColour};
}

void gateWorldManagerPieces(engine::Scene& scene, const GateWorldLayout& layout) {
  const Vec3 console = layout.gatePosition + kConsoleFromGate;
  group(scene, "SecondCamera", nullptr, console + kCloseUp).addComponent<engine::Camera>().setEnabled(false);
  group(scene, "GreyLight", nullptr, layout.gatePosition + Vec3(0.0f, 0.0f, -2.0f))
      .addComponent<engine::Light>()
      .setIntensity(0.0f);
  engine::SceneObject* sounds = scene.findAny("Sounds");
  sound(scene, "Music1", sounds, kMusicSeconds, true);
  sound(scene, "Music2", sounds, kMusicSeconds, true);

  engine::SceneObject& ui = *scene.findAny("UI");
  optionsPanel(scene, ui, {.tutorial = false, .earth = true});
  // These worlds' address book names its home-base title differently from the home world's.
  if (engine::SceneObject* title = scene.findAny("EarthPlanetName")) title->setName("EarthText");
  button(scene, "Reglages", ui, {720.0f, 400.0f}, {80.0f, 80.0f}, "Options");
  button(scene, "Oeil", ui, {1721.2f, 250.0f}, {90.0f, 90.0f}, "View");
  engine::SceneObject& banner = panel(scene, "Style 2", ui, {-560.0f, 380.0f}, {420.0f, 110.0f});
  banner.addComponent<engine::Animator>();
  label(scene, "ObjectifTitle", banner, {0.0f, 30.0f}, {400.0f, 40.0f}, "", 26);
  label(scene, "ObjectifText", banner, {0.0f, -20.0f}, {400.0f, 60.0f}, "", 20);
  engine::SceneObject& success = panel(scene, "Style 2 Success", ui, {0.0f, 250.0f}, {700.0f, 80.0f});
  success.addComponent<engine::Animator>();
  label(scene, "SuccessText", success, {0.0f, 0.0f}, {680.0f, 70.0f}, "", 28);
}

}  // namespace scenes::kit
