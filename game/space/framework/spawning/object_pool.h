#pragma once

#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/space/framework/world/scene_wide_instance.h"

namespace game::zeltra {

// One ready-made copy of a pool's template.
class PooledObject {
 public:
  explicit PooledObject(engine::SceneObject& copy) : gameObject_(copy.handle()) {}
  engine::SceneObject* GameObject() const { return gameObject_.get(); }
  // Scene objects carry their own transform.
  engine::SceneObject* Transform() const { return gameObject_.get(); }

 private:
  engine::Handle<engine::SceneObject> gameObject_;
};

// Copies of one object template, handed out instead of being made and destroyed each time. A copy whose
// own active flag is off is free; its user gives it back by deactivating it. The pool only grows, one
// copy at a time.
class ObjectPool : public engine::ComponentOf<ObjectPool> {
 public:
  engine::Handle<engine::SceneObject> objectTemplate;
  int defaultStartingUnits = 3;  // free copies made at the start step

  const engine::Handle<engine::SceneObject>& ObjectTemplate() const { return objectTemplate; }
  int DefaultStartingUnits() const { return defaultStartingUnits; }
  const std::vector<PooledObject>& Items() const { return objectList; }

  void onStart() override;
  // A free copy (a new one when none is free) placed at `pos` and `rot`, active, under `parent` when one
  // is given (keeping its world placement).
  virtual engine::SceneObject& Get(engine::Vec3 pos, engine::Quat rot, engine::SceneObject* parent);
  virtual PooledObject& CreateNewItem(bool activate);

 protected:
  std::vector<PooledObject> objectList;  // in creation order
};

// The scene's pools, one per template, found in the scene or made on demand.
class PoolManager : public engine::ComponentOf<PoolManager> {
 public:
  static constexpr std::string_view kPoolSuffix = "Pool";

  static PoolManager* Instance() { return instance.get(); }
  const std::vector<engine::Handle<ObjectPool>>& ObjectPools() const { return objectPools; }

  void onCreate() override;
  // The first pool whose template has the template's name serves it, else the template's own pool.
  virtual engine::SceneObject& Get(const engine::SceneObject& objectTemplate, engine::Vec3 pos,
                                   engine::Quat rot, engine::SceneObject* parent);
  // By template name, then by resource path; null (and an error) when neither gives a template.
  virtual engine::SceneObject* Get(std::string_view templateName, engine::Vec3 pos, engine::Quat rot,
                                   engine::SceneObject* parent);
  // The pool of this very template, made under the manager when there is none.
  virtual ObjectPool& GetObjectPool(const engine::SceneObject& objectTemplate);

 protected:
  std::vector<engine::Handle<ObjectPool>> objectPools;  // in the order found or made

 private:
  ObjectPool* poolNamed(std::string_view name) const;

  inline static SceneWideInstance<PoolManager> instance;
};

}  // namespace game::zeltra
