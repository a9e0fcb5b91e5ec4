#include "game/combat/common/template_copies.h"

namespace game {
namespace {

engine::SceneObject* findNamed(const engine::SceneObject& root, const std::string& name) {
  if (root.name() == name) return const_cast<engine::SceneObject*>(&root);
  for (const auto& child : root.children()) {
    if (engine::SceneObject* found = findNamed(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

engine::Handle<engine::SceneObject> ownObject(const engine::Handle<engine::SceneObject>& reference,
                                              const engine::SceneObject& self) {
  const engine::SceneObject* target = reference.get();
  if (target == nullptr || &target->scene() == &self.scene()) return reference;
  // The copy's root is the highest ancestor that was made with it; searching from the top of self's
  // own tree finds parts above self too (a muzzle beside the weapon's component).
  const engine::SceneObject* top = &self;
  while (top->parent() != nullptr && &top->parent()->scene() == &self.scene()) top = top->parent();
  if (engine::SceneObject* found = findNamed(self, target->name())) return found->handle();
  if (engine::SceneObject* found = findNamed(*top, target->name())) return found->handle();
  return reference;
}

}  // namespace game
