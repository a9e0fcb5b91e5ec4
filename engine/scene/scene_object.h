#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/change_journal.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;

inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr const char* kUntagged = "Untagged";

// A node of a scene: name, tag, layer, active flag, transform, children and components. Created by the
// scene (Scene::createObject), owned by its parent or the scene; reach one across frames by handle.
class SceneObject : public Slotted<SceneObject> {
 public:
  using HandleBase = SceneObject;
  static constexpr const char* kHandleKind = "object";

  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Handle<SceneObject> handle() const { return Handle<SceneObject>(const_cast<SceneObject*>(this)); }
  Scene& scene() const { return *scene_; }

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool hasTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // Goes into the scene's journal, so that what keeps colliders by layer sees the change.
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs the enable or disable steps of every component whose object changes state; setting the same
  // state again does nothing.
  void setActive(bool active);
  bool destroyed() const { return destroyed_; }

  // Transform. Local values are relative to the parent; world values go through the parent chain.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 position);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat rotation);
  Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 scale);

  Vec3 position() const;
  void setPosition(Vec3 position);
  Quat rotation() const;
  void setRotation(Quat rotation);
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
  Vec3 lossyScale() const;
  // Kept from one call to the next while the object's transform stamp stays where it was: a move of the
  // object or of any parent restamps it.
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  Vec3 transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }
  Vec3 inverseTransformPoint(Vec3 world) const { return Vec3(worldToLocal() * Vec4(world, 1.0f)); }
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
  // Moves and turns in world space.
  void translate(Vec3 offset) { setPosition(position() + offset); }
  void rotate(Vec3 eulerDegrees) { setLocalRotation(localRotation_ * quatFromEuler(eulerDegrees)); }
  // The stamp in the scene's journal of the last write that moved this object in the world: its own or
  // an ancestor's, a change of parent among them. Systems that mirror the transform (physics bodies)
  // compare it, so a body carried by a moving parent follows it.
  ChangeStamp transformStamp() const { return transformStamp_; }

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  // keepWorld keeps the world position, rotation and scale; otherwise the local values stay.
  void setParent(SceneObject* parent, bool keepWorld = true);
  std::size_t childCount() const { return children_.size(); }
  SceneObject& child(std::size_t index) const { return *children_[index]; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  // A direct child by exact name (active or not), or null.
  SceneObject* findChild(std::string_view name) const;
  // Position among the parent's (or the scene's) children.
  std::size_t siblingIndex() const;
  bool isDescendantOf(const SceneObject& ancestor) const;

  // Components.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *made;
    attach(std::move(made));
    return ref;
  }
  Component& attach(std::unique_ptr<Component> component);
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (auto* found = as<T>(c.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* t = as<T>(c.get())) found.push_back(t);
    }
    return found;
  }
  // The component as a T, or null. A class nothing derives from is its exact type, which is cheaper to
  // ask than a search of the class tree.
  template <class T>
  static T* as(Component* c) {
    if constexpr (std::is_final_v<T>) {
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  // Depth-first from this object; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* found = getComponent<T>()) return found;
    for (const auto& c : children_) {
      if (auto* found = c->getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    collectInChildren(found, includeInactive);
    return found;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
      if (auto* found = o->getComponent<T>()) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  SceneObject(Scene& scene, std::string name);

  template <class T>
  void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = as<T>(c.get())) found.push_back(t);
    }
    for (const auto& c : children_) c->collectInChildren(found, includeInactive);
  }
  void touchTransform();
  void stampTransform(ChangeStamp stamp);
  // The world matrix, kept while the transform stamp stands, read in place.
  const Mat4& keptWorld() const;
  // Forgets the kept world matrix, rotation and local matrix, for a write to the transform that leaves
  // the stamp.
  void forgetWorld() const { worldKept_ = rotationKept_ = localKept_ = false; }
  // The engine's check of what it keeps (Scene::checkKept): the kept world matrix and rotation of this
  // object and of everything under it are what the parent chain gives afresh. The fresh ones are worked
  // out by the steps localToWorld and rotation take, once in a check and only when asked for: for an
  // object with a kept answer, or by one under it.
  struct FreshWorld {
    FreshWorld(const SceneObject& of, const FreshWorld* under) : object(of), parent(under) {}
    const SceneObject& object;
    const FreshWorld* parent;  // none for a root
    const Mat4& matrix() const;
    const Quat& rotation() const;

   private:
    mutable std::optional<Mat4> matrix_;
    mutable std::optional<Quat> rotation_;
  };
  void checkWorlds(const FreshWorld* parent) const;
  void updateActiveInHierarchy(bool parentActive);

  Scene* scene_;
  // Next to the slot id at the front: a lookup by name reads both and nothing else of the object.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  std::string name_;
  std::string tag_ = kUntagged;
  int layer_ = kDefaultLayer;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  ChangeStamp transformStamp_ = 0;
  // The world matrix and rotation as last worked out, each with the transform stamp it was worked out at:
  // a frame asks for a ship's and its parts' many times over (its guns, its sweeps, its target box).
  mutable bool worldKept_ = false;
  mutable bool rotationKept_ = false;
  mutable ChangeStamp worldStamp_ = 0;
  mutable ChangeStamp rotationStamp_ = 0;
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  // The local matrix as last worked out, kept until a local value is written: a parent's move restamps
  // every part under it, whose own values stay where they were.
  mutable Mat4 local_{1.0f};
  mutable bool localKept_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // Its place in the scene's order when the scene last made it (the scene makes it on demand).
  mutable std::size_t sceneOrder_ = 0;
};

}  // namespace engine
