/*
 * Keeps inactive copies of templates ready and hands them out on request. A request to the manager
 * finds a pool by template name or makes one, and the pool then activates a free copy or creates
 * another. There is no call to return a copy: switching its active flag off is what lets a later
 * Get find it.
 */
#include "game/space/framework/spawning/object_pool.h"

#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace game::zeltra {

namespace {

constexpr engine::Quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

void ObjectPool::onStart() {
  if (!objectTemplate) return;
  // These are added whatever the list already holds, so copies made by an earlier Get are not
  // counted.
  for (int i = 0; i < defaultStartingUnits; ++i) CreateNewItem(false);
}

engine::SceneObject& ObjectPool::Get(engine::Vec3 pos, engine::Quat rot, engine::SceneObject* parent) {
  // A copy its user destroyed instead of deactivating is of no more use; it leaves the list.
  std::erase_if(objectList, [](const PooledObject& item) { return item.GameObject() == nullptr; });
  engine::SceneObject* item = nullptr;
  for (const PooledObject& each : objectList) {
    // The copy's own flag is tested, so one hidden merely because its parent is inactive still
    // counts as in use. The purge above is what allows the unchecked dereference.
    if (!each.GameObject()->activeSelf()) {
      item = each.GameObject();
      break;
    }
  }
  if (item == nullptr) item = CreateNewItem(false).GameObject();
  // Placed while still inactive, so the copy comes alive at its new position and not at its last
  // one.
  item->setPosition(pos);
  item->setRotation(rot);
  item->setActive(true);
  // Without a parent the copy stays where it hangs: a new one under the pool, a reused one under
  // whatever its last user gave it.
  if (parent != nullptr) item->setParent(parent, true);
  return *item;
}

// The template must be alive here. The returned reference points into objectList, so the next copy
// added or purged may invalidate it.
PooledObject& ObjectPool::CreateNewItem(bool activate) {
  engine::SceneObject& copy =
      scene().instantiate(*objectTemplate, engine::Vec3(0.0f), kNoRotation, &object());
  objectList.emplace_back(copy);
  copy.setActive(activate);
  return objectList.back();
}

void PoolManager::onCreate() {
  instance.claim(*this);
  for (ObjectPool* pool : scene().findComponents<ObjectPool>()) {
    if (pool->enabled()) objectPools.emplace_back(pool);
  }
}

ObjectPool* PoolManager::poolNamed(std::string_view name) const {
  for (const auto& p : objectPools) {
    ObjectPool* pool = p.get();
    if (pool != nullptr && pool->ObjectTemplate() && pool->ObjectTemplate()->name() == name) return pool;
  }
  return nullptr;
}

engine::SceneObject& PoolManager::Get(const engine::SceneObject& objectTemplate, engine::Vec3 pos,
                                      engine::Quat rot, engine::SceneObject* parent) {
  // Names are compared before identity, so two different templates called the same share the first
  // one's pool and the second caller receives copies of the first template.
  ObjectPool* pool = poolNamed(objectTemplate.name());
  if (pool == nullptr) pool = &GetObjectPool(objectTemplate);
  return pool->Get(pos, rot, parent);
}

engine::SceneObject* PoolManager::Get(std::string_view templateName, engine::Vec3 pos, engine::Quat rot,
                                      engine::SceneObject* parent) {
  if (ObjectPool* pool = poolNamed(templateName)) return &pool->Get(pos, rot, parent);
  const engine::Handle<engine::SceneObject> loaded = engine().resources().loadTemplate(templateName);
  if (!loaded) {
    log().error("No prefab with name " + std::string(templateName) +
                " found in Resources folder, cannot create pool!");
    return nullptr;
  }
  return &GetObjectPool(*loaded).Get(pos, rot, parent);
}

ObjectPool& PoolManager::GetObjectPool(const engine::SceneObject& objectTemplate) {
  // Matches the template object itself, unlike poolNamed, so a template that shares its name with
  // another can still get its own pool.
  for (const auto& p : objectPools) {
    ObjectPool* pool = p.get();
    if (pool != nullptr && pool->ObjectTemplate().get() == &objectTemplate) return *pool;
  }
  engine::SceneObject& holder =
      scene().createObject(objectTemplate.name() + std::string(kPoolSuffix), &object());
  // Set before the pool comes to life on an active manager, so that its start step sees its template.
  auto made = std::make_unique<ObjectPool>();
  made->objectTemplate = objectTemplate.handle();
  auto& pool = static_cast<ObjectPool&>(holder.attach(std::move(made)));
  objectPools.emplace_back(&pool);
  return pool;
}

}  // namespace game::zeltra
