#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"
#include "engine/ui/text_label.h"
#include "game/space/framework/hud/hud_component.h"
#include "game/space/framework/radar/hologram.h"
#include "game/space/framework/radar/target_selector.h"
#include "game/space/framework/radar/team.h"
#include "game/space/framework/radar/trackable.h"
#include "game/space/framework/radar/ui_color_manager.h"

namespace game::zeltra {

// Shows one hologram on the HUD, sized to hologramSize whatever the model's size, coloured, and turned
// each late frame as its target is turned seen along the line of sight from orientationReference.
class HUDHologramController : public engine::ComponentOf<HUDHologramController, HUDComponent> {
 public:
  engine::Handle<engine::SceneObject> hologramParent;  // none: its own object
  engine::Handle<UIColorManager> colorManager;
  engine::Handle<engine::SceneObject> orientationTarget;
  engine::Handle<engine::SceneObject> orientationReference;  // none: its own object
  float hologramSize = 0.3f;
  float outlineSaturationCoefficient = 0.5f;
  bool setHologramColor = true;
  engine::Color defaultColor = engine::kWhite;
  engine::Handle<engine::TextLabel> label;
  engine::Handle<Hologram> hologram;

  // The shown hologram's object is switched off (back to its pool, if it came from one); none only
  // hides it. The colour is left to the caller.
  virtual void SetHologram(Hologram* newHologram);
  virtual void SetColor(engine::Color col);
  void onLateFrame() override;

 protected:
  // A hologram this controller made for itself is destroyed when replaced, not left lying about.
  void showHologram(Hologram* newHologram, bool ownCopy);

 private:
  engine::SceneObject& parentObject() const;
  engine::SceneObject& referenceObject() const;

  bool ownsHologram_ = false;
};

struct TeamColor {
  engine::Handle<zeltra::Team> team;
  engine::Color color = engine::kWhite;
};

// The hologram of the selected target: each new selection brings its model (named by the target's
// "Hologram" variable, from the pool when the scene has one), its label and its team's colour.
class TargetHologramController : public engine::ComponentOf<TargetHologramController, HUDHologramController> {
 public:
  engine::Handle<Trackable> targetTrackable;
  engine::Handle<TargetSelector> targetSelector;
  std::vector<TeamColor> teamColors;  // the last entry for a team wins
  std::string hologramTemplateKey = "Hologram";
  std::string labelKey = "Label";
  bool disableLabelIfValueMissing = false;

  void onCreate() override;
  virtual void SetTarget(Trackable* newTarget);

 private:
  void showModelOf(const Trackable& target);
  engine::Color colourOf(const Trackable& target) const;
};

}  // namespace game::zeltra
