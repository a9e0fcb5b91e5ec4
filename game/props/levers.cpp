/*
 * Implements the props that react to the player's touch, presence or view, along with the
 * hand-over to the first level. The lever derives its visibility from the cameras each late frame,
 * arms itself while in view and then waits for a key or a tap, while trigger callbacks handle just
 * its prompt. The one-shot props clear their flag before playing sound and animation, so a later
 * contact finds them used. The day and night lever keeps its own flag and tells a manager which
 * set to show.
 */
#include "game/props/levers.h"

#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/props/world_props.h"

namespace game {
namespace {

void playOwnSound(const engine::Component& c) {
  if (auto* source = c.object().getComponent<engine::SoundSource>()) source->play();
}

}  // namespace

void GameManager::onStart() {
  // Must precede the load, which would otherwise take this object away with the old scene.
  engine().keepAcrossLoads(object());
  engine().loadScene(kFirstLevelBuildIndex);
}

bool LeverLogic::seenByACamera() const {
  const engine::Vec3 at = object().position();
  for (const engine::Camera* camera : scene().findComponents<engine::Camera>()) {
    if (!camera->enabled()) continue;
    const engine::Vec3 v = camera->worldToViewportPoint(at);
    // Viewport coordinates run from 0 to 1 across the picture, and z is the depth. The depth test
    // matters because a point behind the camera can still land in that range: (0.5, 0.5, -2) is
    // rejected. The object's position alone is tested, not its outline.
    if (v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f) return true;
  }
  return false;
}

void LeverLogic::OnBecameVisible() {
  // Once the lever is used, `finish` keeps it from being armed again when it comes back into view.
  if (!finish) canActivate = true;
}

void LeverLogic::OnBecameInvisible() {
  canActivate = false;
  Hide();
}

void LeverLogic::onTriggerStay(engine::Collider& /*other*/) {
  const engine::SceneObject* player = Player.get();
  // The distance is measured to Player, whichever collider is in the trigger. A missing player
  // counts as not near, and exactly Distance away is already too far.
  const bool near = player != nullptr && glm::length(player->position() - object().position()) < Distance;
  if (near && canActivate && !finish) {
    Show();
  } else {
    Hide();
  }
}

void LeverLogic::onTriggerExit(engine::Collider& /*other*/) {
  Hide();
}

void LeverLogic::onLateFrame() {
  // Visibility has no callback of its own here: the lever checks the cameras once a frame.
  const bool visible = seenByACamera();
  // Compares with the last frame, so each handler runs once per change. m_Visible starts false, so
  // a lever in view from the beginning is armed on its first check.
  if (visible && !m_Visible) OnBecameVisible();
  if (!visible && m_Visible) OnBecameInvisible();
  m_Visible = visible;

  // Beside E, a touch: a tap on the lever itself (its post or grip, not the reach around it).
  const auto* input = engine().system<engine::Input>();
  const bool released = input != nullptr && input->keyUp(engine::Key::E);
  // Visibility is updated first, so a lever that left the view in this frame can no longer be
  // used. Distance plays no part here.
  if (canActivate && (released || tappedOn())) Activate();
}

bool LeverLogic::tappedOn() const {
  const engine::SceneObject* hit = objectPressed(*this, engine::TriggerHits::Ignore);
  // Climbs from the pressed object through its parents, so a press on a child such as the grip
  // counts as one on the lever.
  for (; hit != nullptr; hit = hit->parent()) {
    if (hit == &object()) return true;
  }
  return false;
}

void LeverLogic::Activate() {
  // Clearing canActivate stops a second run in the next frame; `finish` makes that permanent.
  canActivate = false;
  finish = true;
  if (engine::Animator* a = LeverAnimator.get()) a->setTrigger(kActivateLeverTrigger);
  if (engine::Animator* a = StatueAnimatorToEnable.get()) a->setTrigger(kActivateStatueTrigger);
  playOwnSound(*this);
  Hide();
}

void LeverLogic::Show() {
  if (const engine::SceneObject* p = PopUp.get()) {
    if (auto* r = p->getComponent<engine::Renderer>()) r->setEnabled(true);
  }
}

void LeverLogic::Hide() {
  if (const engine::SceneObject* p = PopUp.get()) {
    if (auto* r = p->getComponent<engine::Renderer>()) r->setEnabled(false);
  }
}

void SpikesCeiling::onTriggerEnter(engine::Collider& other) {
  // Anything but the player leaves `On` untouched, so a rolling prop does not use up the trap.
  if (!other.object().hasTag(kPlayerTag) || !On) return;
  On = false;
  playOwnSound(*this);
  if (engine::Animator* a = SpikesCeilingAnimator.get()) a->setTrigger(kSpikesEnableTrigger);
  // Destroys this component, whereas the sarcophagus below destroys its whole object.
  callLater("Remove", kOneShotPropLinger, [this] { scene().destroy(*this); });
}

void SarcophagusTrigger::onTriggerEnter(engine::Collider& /*other*/) {
  if (!canOpen) return;
  canOpen = false;
  playOwnSound(*this);
  if (engine::Animator* a = Sarcophagus.get()) a->setBool(kSarcophagusOpenParameter, true);
  scene().destroy(object(), kOneShotPropLinger);
}

void DayNight_Manager::SwitchToDay() {
  // Sky, day object and night object are each optional; a missing one does not hold back the
  // others.
  if (engine::RenderSettings* sky = engine::renderSettings(scene())) sky->skyMaterial = daySkybox;
  if (engine::SceneObject* o = day.get()) o->setActive(true);
  if (engine::SceneObject* o = night.get()) o->setActive(false);
}

void DayNight_Manager::SwitchToNight() {
  if (engine::RenderSettings* sky = engine::renderSettings(scene())) sky->skyMaterial = nightSkybox;
  if (engine::SceneObject* o = day.get()) o->setActive(false);
  if (engine::SceneObject* o = night.get()) o->setActive(true);
}

void DayNightLever::onFrame() {
  // The press must land on this very object; unlike LeverLogic, a child does not count.
  if (objectPressed(*this) == &object()) OnMouseDown();
}

void DayNightLever::OnMouseDown() {
  if (DayNight_Manager* m = manager.get()) {
    // `isDay` tells what is showing now. It starts false, so the first tap switches to day unless
    // the scene sets it otherwise.
    if (isDay) {
      m->SwitchToNight();
    } else {
      m->SwitchToDay();
    }
  }
  isDay = !isDay;
}

}  // namespace game
