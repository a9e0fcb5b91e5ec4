#pragma once

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

// Every template lookup hands its result here. All four stay silent on purpose: a scene that lacks a
// piece is allowed, and the components skip what they did not find.
struct DebugUtility {
  template <class T>
  static void HandleErrorIfNullGetComponent(const T* /*component*/, const engine::Component& /*source*/,
                                            const engine::SceneObject& /*onObject*/) {}
  template <class T>
  static void HandleErrorIfNullFindObject(const T* /*found*/, const engine::Component& /*source*/) {}
  static void HandleErrorIfNoComponentFound(int /*count*/, const engine::Component& /*source*/,
                                            const engine::SceneObject& /*onObject*/) {}
  static void HandleWarningIfDuplicateObjects(int /*count*/, const engine::Component& /*source*/,
                                              const engine::SceneObject& /*onObject*/) {}
};

}  // namespace game
