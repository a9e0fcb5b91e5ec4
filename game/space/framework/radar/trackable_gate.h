#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"
#include "game/space/framework/radar/team.h"
#include "game/space/framework/radar/trackable_tree.h"

namespace game::zeltra {

// The space gate's own radar entry. It keeps a radar target's tree and values, but it never goes on
// the radar: its registration only walks its child gates. What it does keep is an activation flag that
// follows the space gate's dial: on once the seventh glyph is dialled while the gate is still closed,
// off while the player is inside the horizon ("DansleVortex" stored as "True").
class TrackableGate : public engine::ComponentOf<TrackableGate>, public TrackableTree<TrackableGate> {
 public:
  static constexpr const char* kNoSceneManager =
      "No TrackableGateSceneManager component found in scene, please add one to enable this target to be "
      "tracked.";

  std::string GetVortextStatus;
  std::string label = "Target";
  engine::Handle<TrackableType> trackableGateType;
  zeltra::TrackingBounds trackingBounds;
  engine::Handle<engine::Rigidbody> m_Body;
  bool isRootTrackableGate = true;
  bool activated = false;
  bool ignoreTrackingDistance = false;
  int registrationOrder = 0;
  int trackableGateID = -1;
  Event<> onSelected;
  Event<> onUnselected;

  const std::string& Label() const { return label; }
  void SetLabel(std::string value) { label = std::move(value); }
  const engine::Handle<TrackableType>& TrackableGateType() const { return trackableGateType; }
  const zeltra::TrackingBounds& TrackingBounds() const { return trackingBounds; }
  const engine::Handle<engine::Rigidbody>& Body() const { return m_Body; }
  bool Activated() const { return activated; }
  bool IgnoreTrackingDistance() const { return ignoreTrackingDistance; }
  void SetIgnoreTrackingDistance(bool ignore) { ignoreTrackingDistance = ignore; }
  int RegistrationOrder() const { return registrationOrder; }
  int TrackableGateID() const { return trackableGateID; }
  const engine::Handle<TrackableGate>& ParentTrackableGate() const { return parent; }
  const std::vector<engine::Handle<TrackableGate>>& ChildTrackableGates() const { return children; }
  virtual engine::Vec3 Velocity() const { return velocityOf(m_Body); }

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  virtual void SetActivation(bool activate) { activated = activate; }
  // Walks the child gates; no registry hears of any of them.
  void Register();
  void SetParentTrackableGate(TrackableGate* newParent) { setParent(newParent); }
  void AddChildTrackableGate(TrackableGate& child) { addChild(child); }
  void RemoveChildTrackableGate(TrackableGate& child) { removeChild(child); }
  void SetTrackableGateID(int id) { trackableGateID = id; }
  void Select() { onSelected.raise(); }
  void Unselect() { onUnselected.raise(); }
};

}  // namespace game::zeltra
