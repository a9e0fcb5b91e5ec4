/*
 * Puts one model at a time under a HUD holder, scales it to a set size, tints it and turns it each
 * late frame to match its target. A selection change enters at SetTarget, which stores the target
 * for the frame step, updates the label, then has a model fetched and handed to showHologram,
 * where the swap itself is done. Colour comes after the swap, because SetColor writes to whichever
 * hologram is shown at that moment. An ownership flag tells whether the shown model must be
 * destroyed on replacement or merely switched off.
 */
#include "game/space/framework/radar/hud_hologram_controller.h"

#include <variant>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/shared/color_gradient.h"
#include "game/shared/spawn_helpers.h"
#include "game/space/framework/spawning/object_pool.h"
#include "game/space/framework/visuals/effects_color_manager.h"

namespace game::zeltra {

namespace {

constexpr const char* kScaleProperty = "_Scale";
constexpr const char* kRimColorProperty = "_RimColor";
constexpr const char* kOutlineColorProperty = "_OutlineColor";
constexpr engine::Quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

// The object a variable names: a scene object, or a component's object.
engine::SceneObject* objectOf(const LinkObject& value) {
  if (const auto* o = std::get_if<engine::Handle<engine::SceneObject>>(&value)) return o->get();
  if (const auto* c = std::get_if<engine::Handle<engine::Component>>(&value)) {
    return c->get() != nullptr ? &c->get()->object() : nullptr;
  }
  return nullptr;
}

}  // namespace

engine::SceneObject& HUDHologramController::parentObject() const {
  engine::SceneObject* p = hologramParent.get();
  return p != nullptr ? *p : object();
}

engine::SceneObject& HUDHologramController::referenceObject() const {
  engine::SceneObject* r = orientationReference.get();
  return r != nullptr ? *r : object();
}

void HUDHologramController::SetHologram(Hologram* newHologram) {
  showHologram(newHologram, false);
}

void HUDHologramController::showHologram(Hologram* newHologram, bool ownCopy) {
  if (Hologram* shown = hologram.get()) {
    shown->object().setActive(false);
    // The comparison keeps an owned model that is passed in again from being destroyed just before
    // it is used below.
    if (ownsHologram_ && shown != newHologram) scene().destroy(shown->object());
    hologram = {};
  }
  // Reset before the null return, so that the claim of ownership does not outlive the hologram it
  // was set for.
  ownsHologram_ = false;
  if (newHologram == nullptr) return;
  engine::SceneObject& model = newHologram->object();
  engine::SceneObject& holder = parentObject();
  model.setParent(&holder, false);
  model.setLayer(holder.layer());
  model.setLocalPosition(engine::Vec3(0.0f));
  model.setLocalRotation(kNoRotation);
  const engine::Vec3 e = newHologram->bounds.extents();
  // Mean of the three extents, doubled: extents of 1, 2 and 3 give 4, and a hologramSize of 0.3
  // then gives a scale of 0.075.
  const float across = (e.x + e.y + e.z) / 3.0f * 2.0f;
  // A model without a size keeps its own: there is nothing to divide by.
  if (across > 0.0f) {
    const float s = hologramSize / across;
    model.setLocalScale(engine::Vec3(s));
    for (MaterialInstance& m : newHologram->materials) m.SetFloat(kScaleProperty, s);
  }
  hologram = engine::Handle<Hologram>(newHologram);
  ownsHologram_ = ownCopy;
}

// The rim takes the colour as given. The outline keeps its hue and brightness but has its
// saturation scaled and its alpha fixed at 1: pure red with the default coefficient of 0.5 becomes
// (1, 0.5, 0.5).
void HUDHologramController::SetColor(engine::Color col) {
  Hologram* shown = hologram.get();
  if (!setHologramColor || shown == nullptr) return;
  const engine::Vec4 rim = toVec4(col);
  engine::Vec3 hsv = rgbToHsv(engine::Vec3(rim));
  hsv.y *= outlineSaturationCoefficient;
  const engine::Vec4 outline(hsvToRgb(hsv), 1.0f);
  for (MaterialInstance& m : shown->materials) {
    m.SetColor(kRimColorProperty, rim);
    m.SetColor(kOutlineColorProperty, outline);
    if (UIColorManager* colours = colorManager.get()) colours->SetColor(col);
  }
}

void HUDHologramController::onLateFrame() {
  Hologram* shown = hologram.get();
  const engine::SceneObject* target = orientationTarget.get();
  if (shown == nullptr || target == nullptr) return;
  const engine::SceneObject& reference = referenceObject();
  const engine::Vec3 d = normalizedOrZero(target->position() - reference.position());
  const engine::Quat sight = engine::lookRotation(d, reference.up());
  // Taking the sight rotation out of the target's leaves the target as seen from the reference:
  // one turned exactly like the line of sight gets no rotation at all. It is set as a local
  // rotation, so any turn of the holder adds to it.
  shown->object().setLocalRotation(glm::inverse(sight) * target->rotation());
}

void TargetHologramController::onCreate() {
  HUDHologramController::onCreate();
  if (TargetSelector* selector = targetSelector.get()) {
    // A cleared selection arrives here too, as a null pointer, which SetTarget handles first.
    selector->onSelectedTargetChanged.subscribe(*this, [this](Trackable* t) { SetTarget(t); });
  }
}

void TargetHologramController::SetTarget(Trackable* newTarget) {
  targetTrackable = engine::Handle<Trackable>(newTarget);
  if (newTarget == nullptr) {
    orientationTarget = {};
    SetHologram(nullptr);
    return;
  }
  orientationTarget = newTarget->object().handle();
  if (engine::TextLabel* text = label.get()) {
    if (const LinkableVariable* v = newTarget->Variable(labelKey)) {
      text->object().setActive(true);
      text->setText(v->StringValue());
    } else if (disableLabelIfValueMissing) {
      text->object().setActive(false);
    }
  }
  // Without a model of its own the target keeps the one shown, turned after it now.
  if (newTarget->Variable(hologramTemplateKey) == nullptr) return;
  showModelOf(*newTarget);
  // If no model could be shown, the base SetColor finds no hologram and returns without effect.
  SetColor(colourOf(*newTarget));
}

// Dereferences the variable unchecked, so the caller must first make sure that the target has one
// under hologramTemplateKey, as SetTarget does.
void TargetHologramController::showModelOf(const Trackable& target) {
  const engine::SceneObject* model = objectOf(target.Variable(hologramTemplateKey)->ObjectValue());
  if (model == nullptr) {
    log().error("The " + hologramTemplateKey + " variable of " + target.object().name() +
                " names no hologram template.");
    SetHologram(nullptr);
    return;
  }
  PoolManager* pools = PoolManager::Instance();
  engine::SceneObject& copy = pools != nullptr ? pools->Get(*model, engine::Vec3(0.0f), kNoRotation, nullptr)
                                               : scene().instantiate(*model);
  Hologram* shown = copy.getComponent<Hologram>();
  if (shown == nullptr) {
    log().error("Hologram instance " + copy.name() +
                " has no Hologram component: a hologram template must carry one on its root object.");
    if (pools == nullptr) scene().destroy(copy);
  }
  // Only a copy instantiated without a pool is owned. A null hologram, after the error above,
  // still takes the previous model off the display.
  showHologram(shown, pools == nullptr && shown != nullptr);
}

// Falls back in steps: defaultColor for a target without a team, the team's own colour when the
// list has no entry for it, otherwise the matching entry. The loop has no break, which lets a
// later entry override an earlier one.
engine::Color TargetHologramController::colourOf(const Trackable& target) const {
  const Team* team = target.Team().get();
  if (team == nullptr) return defaultColor;
  engine::Color colour = team->DefaultColor();
  for (const TeamColor& entry : teamColors) {
    if (entry.team.get() == team) colour = entry.color;
  }
  return colour;
}

}  // namespace game::zeltra
