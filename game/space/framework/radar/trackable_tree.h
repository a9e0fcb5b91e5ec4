#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/modules/linkable_variable.h"
#include "game/space/framework/radar/team.h"
#include "game/space/framework/radar/trackable_scene_manager.h"

namespace game::zeltra {

// How deep a tree of targets may go; walks stop there, so a tree the scene closed into a loop ends.
inline constexpr int kMaxTrackableLevels = 64;

// A box around a radar target, centred relative to the target's position, in its own axes.
struct TrackingBounds {
  engine::Vec3 center{0.0f};
  engine::Vec3 size{5.0f};

  engine::Vec3 extents() const { return size * 0.5f; }
};

// What every radar target shares, the ship's and the gate's alike: its team, its place in a tree of
// targets (a capital ship and its turrets, say) and its named values. `Node` is the target class itself;
// each child takes its parent's team and root and sits one level deeper.
template <class Node>
class TrackableTree {
 public:
  engine::Handle<zeltra::Team> team;
  int depth = 0;
  engine::Handle<engine::SceneObject> rootTransform;
  engine::Handle<Node> parent;
  std::vector<engine::Handle<Node>> children;
  std::vector<LinkableVariable> variables;
  // Index into `variables` by key; a later variable with a key replaces an earlier one.
  std::map<std::string, std::size_t, std::less<>> variablesDictionary;

  const engine::Handle<zeltra::Team>& Team() const { return team; }
  // The whole tree below takes the team.
  void SetTeam(engine::Handle<zeltra::Team> newTeam) {
    team = newTeam;
    forChildren([&newTeam](Node& c) { c.SetTeam(newTeam); });
  }
  int Depth() const { return depth; }
  void SetDepth(int newDepth) {
    depth = newDepth;
    forChildren([this](Node& c) { c.SetDepth(depth + 1); });
  }
  const engine::Handle<engine::SceneObject>& RootTransform() const { return rootTransform; }
  void SetRootTransform(engine::Handle<engine::SceneObject> root) {
    rootTransform = root;
    forChildren([&root](Node& c) { c.SetRootTransform(root); });
  }
  const LinkableVariable* Variable(std::string_view key) const {
    const auto found = variablesDictionary.find(key);
    return found != variablesDictionary.end() ? &variables[found->second] : nullptr;
  }

 protected:
  // A child names this node as its parent (and takes its team); the children below follow.
  void setParent(Node* newParent) {
    parent = engine::Handle<Node>(newParent);
    if (newParent != nullptr) team = newParent->team;
    forChildren([this](Node& c) { c.setParent(self()); });
  }
  void addChild(Node& child) {
    // A node already above this one would make the tree a loop.
    for (const Node* n = self(); n != nullptr; n = n->parent.get()) {
      if (n == &child) return;
    }
    children.emplace_back(&child);
    child.SetRootTransform(rootTransform);
    child.setParent(self());
    child.SetDepth(depth + 1);
  }
  void removeChild(Node& child) {
    const auto found = std::find_if(children.begin(), children.end(),
                                    [&child](const engine::Handle<Node>& h) { return h.get() == &child; });
    if (found == children.end()) return;
    children.erase(found);
    child.setParent(nullptr);
    child.SetDepth(0);
  }
  // A target's creation step: a warning when the scene has no radar, then its variables, each link
  // resolved and filed under its key.
  void createTarget(engine::Log& log, std::string_view noRadarWarning) {
    if (TrackableSceneManager::Instance() == nullptr) log.warning(noRadarWarning);
    variablesDictionary.clear();
    for (std::size_t i = 0; i < variables.size(); ++i) {
      variables[i].InitializeLinkDelegate(log);
      variablesDictionary[variables[i].Key()] = i;
    }
  }
  // A target's start step: its children learn their parent; the root of a tree numbers the levels below
  // it and registers.
  void startTarget(bool isRoot) {
    forChildren([this](Node& c) { c.setParent(self()); });
    if (!isRoot) return;
    SetDepth(0);
    self()->Register();
  }
  static engine::Vec3 velocityOf(const engine::Handle<engine::Rigidbody>& body) {
    const engine::Rigidbody* b = body.get();
    return b != nullptr ? b->velocity() : engine::Vec3(0.0f);
  }
  // Every live child, no deeper than kMaxTrackableLevels below where the walk began.
  template <class Visit>
  void forChildren(Visit visit) {
    if (depthWalked_ >= kMaxTrackableLevels) return;
    ++depthWalked_;
    const std::vector<engine::Handle<Node>> now = children;
    for (const auto& h : now) {
      if (Node* c = h.get()) visit(*c);
    }
    --depthWalked_;
  }

 private:
  Node* self() { return static_cast<Node*>(this); }
  inline static int depthWalked_ = 0;
};

}  // namespace game::zeltra
