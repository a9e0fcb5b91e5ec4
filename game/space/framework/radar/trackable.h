#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"
#include "game/space/framework/radar/team.h"
#include "game/space/framework/radar/trackable_scene_manager.h"
#include "game/space/framework/radar/trackable_tree.h"

namespace game::zeltra {

// Makes its object a radar target: trackers list it while it is activated, selectors select it, and the
// HUD reads its label, hologram and bounds from it. The root of a tree of targets puts itself and every
// target below it on the scene's radar at its start step.
//
// While the player is inside the space gate's horizon ("DansleVortex" stored as "True") every target
// switches itself off, frame by frame.
class Trackable : public engine::ComponentOf<Trackable>, public TrackableTree<Trackable> {
 public:
  static constexpr const char* kNoSceneManager =
      "No TrackableSceneManager component found in scene, please add one to enable this target to be "
      "tracked.";

  std::string GetVortextStatus;
  std::string label = "Target";
  engine::Handle<zeltra::TrackableType> trackableType;
  zeltra::TrackingBounds trackingBounds;
  engine::Handle<engine::Rigidbody> m_Body;
  bool isRootTrackable = true;
  bool activated = true;
  bool ignoreTrackingDistance = false;
  int registrationOrder = 0;
  int trackableID = -1;
  Event<> onSelected;
  Event<> onUnselected;

  const std::string& Label() const { return label; }
  void SetLabel(std::string value) { label = std::move(value); }
  const engine::Handle<zeltra::TrackableType>& TrackableType() const { return trackableType; }
  const zeltra::TrackingBounds& TrackingBounds() const { return trackingBounds; }
  bool Activated() const { return activated; }
  engine::Vec3 Position() const;
  engine::Vec3 Velocity() const { return velocityOf(m_Body); }
  const engine::Handle<Trackable>& ParentTrackable() const { return parent; }
  const std::vector<engine::Handle<Trackable>>& ChildTrackables() const { return children; }

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  virtual void SetActivation(bool activate) { activated = activate; }
  // Onto the scene's radar, with every target below.
  void Register();
  void SetParentTrackable(Trackable* newParent) { setParent(newParent); }
  void AddChildTrackable(Trackable& child) { addChild(child); }
  void RemoveChildTrackable(Trackable& child) { removeChild(child); }
  void SetTrackableID(int id) { trackableID = id; }
  void Select() { onSelected.raise(); }
  void Unselect() { onUnselected.raise(); }
};

}  // namespace game::zeltra
