#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"
#include "game/space/framework/world/fresh.h"
#include "game/space/framework/world/scene_wide_instance.h"

namespace engine {
class TrailRenderer;
}  // namespace engine

namespace game::zeltra {

class FloatingOriginObject;

// Keeps the action near the world origin, where floats are fine-grained: once the focus (the scene's
// camera rig unless set) is farther than maxDistanceFromCenter from the origin, every registered object
// moves back by the focus's position and the focus goes to the origin. The scene keeps its shape; only
// its coordinates shrink. At most one shift a frame.
class FloatingOriginManager : public engine::ComponentOf<FloatingOriginManager> {
 public:
  bool activated = true;
  engine::Handle<engine::SceneObject> focusedTransform;
  bool useFirstCameraEntityInScene = true;
  float maxDistanceFromCenter = 1000.0f;

  static FloatingOriginManager* Instance() { return instance_.get(); }
  bool Activated() const { return activated; }
  void Activated(bool on) { activated = on; }
  engine::SceneObject* FocusedTransform() const { return focusedTransform.get(); }
  void FocusedTransform(engine::SceneObject* focus);
  // Where the world's first origin lies in today's coordinates.
  engine::Vec3 FloatingOriginPosition() const { return floatingOriginPosition; }
  // The focus's position in the world's first coordinates.
  engine::Vec3 FocusedTransformFloatingPosition() const;
  const std::vector<engine::Handle<FloatingOriginObject>>& FloatingOriginObjects() const {
    return *floatingOriginObjects;
  }

  // The focus back to the scene's main camera.
  virtual void Reset();
  void onCreate() override;
  void onStart() override;
  // Once; the same object again keeps its one entry.
  virtual void Register(FloatingOriginObject& object);
  virtual void Deregister(FloatingOriginObject& object);
  virtual void ShiftScene();
  void onFrame() override;

 protected:
  Fresh<std::vector<engine::Handle<FloatingOriginObject>>> floatingOriginObjects;
  engine::Vec3 floatingOriginPosition{0.0f};

 private:
  bool carriedByShiftedObject(const engine::SceneObject& focus) const;

  inline static SceneWideInstance<FloatingOriginManager> instance_;
};

// An object that moves with the floating origin's shifts, with the trails drawn behind it. One under
// another such object leaves the moving to it.
class FloatingOriginObject : public engine::ComponentOf<FloatingOriginObject> {
 public:
  Event<> onPreOriginShift;
  Event<> onPostOriginShift;

  bool Activated() const { return activated; }
  void SetActivation(bool on) { activated = on; }
  engine::Vec3 StoredPosition() const { return storedPosition; }

  // Gathers the active trails of the hierarchy and switches off the other floating-origin objects under
  // this one.
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  virtual void OnPreOriginShift();
  virtual void OnPostOriginShift(engine::Vec3 offset);

 protected:
  Fresh<std::vector<engine::Handle<engine::TrailRenderer>>> trailRenderers;
  Fresh<std::vector<std::vector<engine::Vec3>>> trailPositions;  // per trail, in its renderer's own space
  engine::Vec3 storedPosition{0.0f};
  bool activated = true;
};

}  // namespace game::zeltra
