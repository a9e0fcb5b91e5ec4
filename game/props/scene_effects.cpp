/*
 * Holds four separate scene behaviours: a zone that fades the atmosphere, a sign that turns with
 * the camera, a short-lived flash and a map that steers an agent. The zone has the most moving
 * parts. Its trigger events set fadeState and start a routine, which calls fadeStep once a frame
 * until the light's intensity reaches its limit or fadeState changes direction.
 */
#include "game/props/scene_effects.h"

#include <algorithm>
#include <string_view>

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/props/world_props.h"

namespace game {
namespace {

// The first step of a fade moves the values by almost nothing, so entering never jumps.
constexpr float kFadeStartT = 0.00001f;

// The zone knows the player by the name of its collider's physics material, not by the object's tag.
constexpr std::string_view kPlayerMaterial = "Player";
bool isPlayer(const engine::Collider& other) {
  return other.material().name == kPlayerMaterial;
}

}  // namespace

void AtmoXfade::onStart() {
  if (engine::Material* sky = skyMat.get()) sky->properties().setColour(kSkyTint, skyBright);
  if (engine::Light* light = dirLight.get()) light->setColour(lightBright);
  if (engine::RenderSettings* settings = engine::renderSettings(scene())) {
    settings->fog = useRenderFog;
    if (useRenderFog) settings->fogColour = fogBright;
  }
  // Starts at the bright limit so that the first dark fade finds something to lower and its loop
  // runs.
  curIntensity = maxLightIntensity;
}

void AtmoXfade::onTriggerEnter(engine::Collider& other) {
  if (!isPlayer(other)) return;
  // Set before the new routine starts: a bright fade still running sees the change on its next
  // pass and ends, so the two do not pull against each other.
  fadeState = FadeState::FadeDark;
  startRoutine(fade(FadeState::FadeDark));
}

void AtmoXfade::onTriggerExit(engine::Collider& other) {
  if (!isPlayer(other)) return;
  fadeState = FadeState::FadeBright;
  startRoutine(fade(FadeState::FadeBright));
}

engine::Routine AtmoXfade::fade(FadeState direction) {
  const bool dark = direction == FadeState::FadeDark;
  float t = kFadeStartT;
  while (fadeState == direction &&
         (dark ? curIntensity > minLightIntensity : curIntensity < maxLightIntensity)) {
    fadeStep(direction, t);
    co_await engine::nextFrame();
    // At the default fadeTime of 80, one second adds 0.0125. t may pass 1 here, as fadeStep clamps
    // it.
    t += time().deltaTime / fadeTime;
  }
}

// Moves each value by a share of the distance still left, not from a stored start, so the steps
// compound. Colours use the plain share c, while intensity and fog density use the smoothed h,
// which starts slower: t = 0.1 gives h = 0.028, and t = 0.5 gives 0.5.
void AtmoXfade::fadeStep(FadeState direction, float t) {
  const bool dark = direction == FadeState::FadeDark;
  const float c = std::clamp(t, 0.0f, 1.0f);
  const float h = 3.0f * c * c - 2.0f * c * c * c;
  if (engine::Material* sky = skyMat.get()) {
    // A material with no tint of its own starts from skyBright.
    const engine::Vec4 tint = sky->properties().colour(kSkyTint).value_or(skyBright);
    sky->properties().setColour(kSkyTint, tint + ((dark ? skyDark : skyBright) - tint) * c);
  }
  if (engine::Light* light = dirLight.get()) {
    light->setColour(light->colour() + ((dark ? lightDark : lightBright) - light->colour()) * c);
    // Keeps the intensity from before this step, so the loop in fade notices a reached limit one
    // pass later.
    curIntensity = light->intensity();
    light->setIntensity(curIntensity + ((dark ? minLightIntensity : maxLightIntensity) - curIntensity) * h);
  }
  engine::RenderSettings* settings = engine::renderSettings(scene());
  if (useRenderFog && settings != nullptr) {
    settings->fogColour += ((dark ? fogDark : fogBright) - settings->fogColour) * c;
    settings->fogDensity += ((dark ? maxFog : minFog) - settings->fogDensity) * h;
  }
}

void LookAtCam::onStart() {
  cam = scene().find(kPlayerCameraName);
}

void LookAtCam::onFrame() {
  const engine::SceneObject& camera = *cam;
  // Copies the camera's own axes instead of aiming at its position, so signs using this all stay
  // parallel wherever they stand.
  object().setRotation(engine::lookRotation(camera.forward(), camera.up()));
}

void Destroy::onCreate() {
  attackPos = scene().find(kAttackPointName);
}

void Destroy::onStart() {
  // The second counts from onStart, not from onCreate.
  callLater("Destroyy", kFlashLifetime, [this] { Destroyy(); });
}

void Destroy::onFrame() {
  if (IsPlayerFlash) object().setPosition(attackPos->position());
}

void Destroy::Destroyy() {
  scene().destroy(object());
}

void MoveAiAgent::onFrame() {
  const auto* input = engine().system<engine::Input>();
  const auto* physics = engine::physicsOf(*this);
  const engine::Camera* camera = mapCam.get();
  engine::NavAgent* walker = agent.get();
  if (input == nullptr || physics == nullptr || camera == nullptr || walker == nullptr) return;
  if (!input->worldPointerDown()) return;
  // The map is the map camera's rectangle of the screen: a press beside it is not on the map, though a
  // ray through it would still go somewhere.
  const engine::Vec2 at = input->pointedPosition();
  if (!camera->pixelRect().contains(at)) return;
  // A ray that hits nothing leaves the agent's present destination alone.
  if (const auto hit = physics->raycast(camera->screenPointToRay(at))) walker->setDestination(hit->point);
}

}  // namespace game
