/*
 * Assembles a test scene in one pass and hands its builder to the scene registry. The builder sets
 * sky and light, then adds the gate component, the ship, the camera, the mothership and finally
 * the UI. The gate made early on is kept to the end, because the button's click is routed to it
 * and not to the ship.
 */
#include "scenes/space/space_companions_test.h"

#include "engine/camera/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/button.h"
#include "game/core/scene_contract.h"
#include "game/space/level/space_velmor_gate.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/space/space_level_kit.h"

namespace scenes {

namespace {
using engine::Vec3;

constexpr engine::Vec4 kSky{0.02f, 0.03f, 0.07f, 1.0f};
constexpr engine::Vec4 kAmbient{0.35f, 0.37f, 0.45f, 1.0f};
constexpr Vec3 kShipSize{3.0f, 1.2f, 6.0f};
constexpr Vec3 kCameraAt{6.0f, 3.0f, -11.0f};
constexpr Vec3 kMothershipAt{-160.0f, 40.0f, 420.0f};
constexpr engine::Vec2 kCloakButton{-40.0f, 40.0f};  // in from the bottom-right corner
constexpr engine::Vec2 kCloakButtonSize{160.0f, 70.0f};
}  // namespace

void buildSpaceCompanionsTest(engine::Scene& scene) {
  // Without render settings only the sky and ambient colour are skipped; the rest is still built.
  if (engine::RenderSettings* settings = engine::renderSettings(scene)) {
    settings->skyMaterial = kit::material(scene, "Skies/SpaceCompanionsTest", kSky);
    settings->ambientColour = kAmbient;
  }
  kit::sun(scene);
  // The gate's manager first, as in the level: its creation step finds the banner's labels.
  engine::SceneObject& manager = kit::group(scene, "SpaceVelmorGate");
  auto& gate = manager.addComponent<game::SpaceVelmorGate>();

  engine::SceneObject& ship = kit::group(scene, "PlayerVehicle");
  ship.setTag(std::string(game::tags::kPlayer));
  space::shipCloak(scene, ship, kShipSize);

  engine::SceneObject& eye = kit::group(scene, "Main Camera", nullptr, kCameraAt);
  eye.setTag(engine::kMainCameraTag);
  eye.addComponent<engine::Camera>();
  // Aims from the camera at the point (0, 0, 6): the direction is (-6, -3, 17), so moving
  // kCameraAt keeps that point centred.
  eye.setLocalRotation(engine::lookRotation(-kCameraAt + Vec3(0.0f, 0.0f, 6.0f)));

  // From the camera this lies at (-166, 37, 431), about 463 units off and nearly the same heading
  // as the view, so changing either position can lose it from the picture.
  space::mothership(scene, "CapitalShip_Enemy", nullptr, kMothershipAt, game::layers::kPlayer);

  engine::SceneObject& ui = kit::canvas(scene, "UI");
  space::objectiveBanner(scene, ui);
  engine::SceneObject& cloak =
      kit::pin(kit::button(scene, "InvisibleButton", ui, kCloakButton, kCloakButtonSize, "Cloak"),
               kit::edge::kBottomRight);
  // The handler outlives this function, so it keeps a handle and checks it on each click; once the
  // gate is gone a click does nothing.
  cloak.getComponent<engine::Button>()->addClickHandler([g = engine::Handle<game::SpaceVelmorGate>(&gate)] {
    if (game::SpaceVelmorGate* p = g.get()) p->MakeInvisible();
  });
}

void registerSpaceCompanionsTest(engine::SceneRegistry& registry) {
  registry.add(kSpaceCompanionsTestScene, buildSpaceCompanionsTest);
}

}  // namespace scenes
