/*
 * Carries a scene object's name, active state, transform, place in the tree and components, and
 * tells the owning scene of changes it has to follow. Transform setters end in touchTransform,
 * which stamps the object and everything under it from the scene's journal. World matrices and
 * rotations are worked out on reading, up through the parents, and kept beside the stamp they were
 * made at. checkWorlds works them out afresh and throws where a kept one differs.
 */
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setName(std::string name) {
  if (name == name_) return;
  // Told on both sides of the write: the first call still sees the old name, the second the new
  // one.
  scene_->unindexName(*this);
  name_ = std::move(name);
  scene_->indexName(*this);
}

void SceneObject::setLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  scene_->journal_.record(Change::Layer);
}

void SceneObject::setActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
  const bool nowActive = active && parentActive;
  // Turning on an object under an inactive parent changes activeSelf_ alone: nowActive stays
  // false, so no child flag moves and the scene is not told.
  if (nowActive == activeInHierarchy_) return;
  updateActiveInHierarchy(parentActive);
  scene_->activeChanged(*this, nowActive);
}

void SceneObject::updateActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = activeSelf_ && parentActive;
  for (auto& c : children_) c->updateActiveInHierarchy(activeInHierarchy_);
}

void SceneObject::touchTransform() {
  stampTransform(scene_->journal_.record(Change::Transform));
}

// Every descendant gets the same stamp, so a reader compares only the object's own stamp and need
// not climb the parents.
void SceneObject::stampTransform(ChangeStamp stamp) {
  transformStamp_ = stamp;
  for (auto& c : children_) c->stampTransform(stamp);
}

void SceneObject::setLocalPosition(Vec3 position) {
  localPosition_ = position;
  localKept_ = false;
  touchTransform();
}

void SceneObject::setLocalRotation(Quat rotation) {
  localRotation_ = glm::normalize(rotation);
  localKept_ = false;
  touchTransform();
}

void SceneObject::setLocalScale(Vec3 scale) {
  localScale_ = scale;
  localKept_ = false;
  touchTransform();
}

namespace {
Mat4 localMatrix(Vec3 position, Quat rotation, Vec3 scale) {
  // Scale acts first, then rotation, then translation: with scale 2, no rotation and position
  // (5,0,0), the point (1,0,0) goes to (7,0,0).
  return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), scale);
}
}  // namespace

Mat4 SceneObject::localToWorld() const {
  return keptWorld();
}

const Mat4& SceneObject::keptWorld() const {
  // The flag is needed beside the stamps: both start at 0, and equal stamps alone would pass the
  // initial identity off as an answer.
  if (worldKept_ && worldStamp_ == transformStamp_) return world_;
  if (!localKept_) {
    local_ = localMatrix(localPosition_, localRotation_, localScale_);
    localKept_ = true;
  }
  world_ = parent_ != nullptr ? parent_->keptWorld() * local_ : local_;
  worldStamp_ = transformStamp_;
  worldKept_ = true;
  return world_;
}

const Mat4& SceneObject::FreshWorld::matrix() const {
  if (!matrix_) {
    // Built from the local values and not from local_, so a kept local matrix that missed a write
    // shows up too.
    const Mat4 local = localMatrix(object.localPosition_, object.localRotation_, object.localScale_);
    matrix_ = parent != nullptr ? parent->matrix() * local : local;
  }
  return *matrix_;
}

const Quat& SceneObject::FreshWorld::rotation() const {
  if (!rotation_)
    rotation_ = parent != nullptr ? parent->rotation() * object.localRotation_ : object.localRotation_;
  return *rotation_;
}

void SceneObject::checkWorlds(const FreshWorld* parent) const {
  const FreshWorld fresh{*this, parent};
  // Compared to the bit: the kept answer was worked out by the same steps from the same values.
  const bool worldStale = worldKept_ && worldStamp_ == transformStamp_ && world_ != fresh.matrix();
  const bool rotationStale =
      rotationKept_ && rotationStamp_ == transformStamp_ && worldRotation_ != fresh.rotation();
  if (worldStale || rotationStale) {
    throw StaleKept(fmt::format("the world {} of \"{}\" is kept where its transform no longer stands",
                                worldStale ? "matrix" : "rotation", name_));
  }
  // The children point at this call's fresh, which lives until they return, so siblings share one
  // working out of their parent.
  for (const auto& child : children_) child->checkWorlds(&fresh);
}

Vec3 SceneObject::position() const {
  if (parent_ == nullptr) return localPosition_;
  // The parent's transformPoint, reading its kept world matrix in place rather than a copy of it: the
  // same product of the same values. A frame asks for a ship's parts' positions some hundred times.
  return Vec3(parent_->keptWorld() * Vec4(localPosition_, 1.0f));
}

void SceneObject::setPosition(Vec3 position) {
  setLocalPosition(parent_ != nullptr ? parent_->inverseTransformPoint(position) : position);
}

Quat SceneObject::rotation() const {
  if (rotationKept_ && rotationStamp_ == transformStamp_) return worldRotation_;
  worldRotation_ = parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
  rotationStamp_ = transformStamp_;
  rotationKept_ = true;
  return worldRotation_;
}

void SceneObject::setRotation(Quat rotation) {
  setLocalRotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

Vec3 SceneObject::lossyScale() const {
  // A product per axis in which rotations take no part: scale 3 under a parent's 2 gives 6.
  return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  if (parent != nullptr && parent->isDescendantOf(*this)) return;  // would make a cycle
  // Read before the relinking below, since all three go through the old parent.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();

  auto& from = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  // Ownership is moved out before the erase, which would otherwise destroy this object.
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);
  parent_ = parent;
  auto& to = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  to.push_back(std::move(self));

  if (keepWorld) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    const Vec3 parentScale = parent_ != nullptr ? parent_->lossyScale() : Vec3(1.0f);
    setLocalScale(worldScale / parentScale);
  } else {
    // The local values stay, but the parent they are relative to is another, so kept world answers
    // must lapse here and below.
    touchTransform();
  }
  scene_->structureChanged();
  scene_->journal_.record(Change::Parent);
  const bool wasActive = activeInHierarchy_;
  updateActiveInHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
  if (wasActive != activeInHierarchy_) scene_->activeChanged(*this, activeInHierarchy_);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

std::size_t SceneObject::siblingIndex() const {
  const auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

// The walk starts at the object itself, so it counts as its own descendant.
bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
  // The reference outlives the move below, which hands over the pointer and leaves the component
  // in place.
  Component& ref = *component;
  ref.object_ = this;
  components_.push_back(std::move(component));
  scene_->componentAttached(ref);
  return ref;
}

}  // namespace engine
