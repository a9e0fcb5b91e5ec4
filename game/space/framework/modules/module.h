#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/sprite.h"
#include "game/shared/event.h"
#include "game/space/framework/world/fresh.h"

namespace game::zeltra {

class GameAgent;
class ModuleMount;

// Whether the agent is the player's. The pilots sit above the modules they own, so the pilot's own file
// answers this for a module, which knows its owner by nothing else.
bool isPlayersAgent(const GameAgent& agent);

// The kind of a module (gun, missile launcher, shield...). It carries nothing: kinds are told apart by
// identity, so a mount that accepts "Gun" accepts exactly the modules tagged with that asset.
class ModuleType : public engine::Resource {
 public:
  static constexpr const char* kResourceKind = "module type";
};

// A part of a module that must know the root of the vehicle carrying it (a weapon unit that must not hit
// its own ship, say). Its module hands the root on.
class IRootTransformUser {
 public:
  virtual ~IRootTransformUser() = default;
  virtual void SetRootTransform(engine::Handle<engine::SceneObject> root) = 0;
};

// A piece of equipment that sits on a module mount: at most one module of a mount is mounted (its object
// active) at a time. Its kind, label and icons come from the scene; the module itself only announces what
// happens to it.
class Module : public engine::ComponentOf<Module> {
 public:
  std::string label = "Module";
  std::string description = "Module.";
  // Mounts tell modules apart by this. Scenes give every module its own: a mount loads only the first
  // of several child modules that share one.
  std::string m_ID;
  std::vector<engine::Handle<engine::Sprite>> sprites;  // icons, the first one first
  engine::Handle<ModuleType> moduleType;
  bool isActivated = true;

  Event<> onMounted;
  Event<> onUnmounted;
  Event<> onActivated;
  Event<> onDeactivated;
  Event<engine::Handle<engine::SceneObject>> onSetRootTransform;
  Event<> onOwnedByPlayer;
  Event<> onOwnedByAI;
  Event<> onNoOwner;

  const std::string& Label() const { return label; }
  const std::string& Description() const { return description; }
  const std::string& ID() const { return m_ID; }
  const std::vector<engine::Handle<engine::Sprite>>& Sprites() const { return sprites; }
  const engine::Handle<ModuleType>& GetModuleType() const { return moduleType; }
  bool IsActivated() const { return isActivated; }
  // The root last handed to the module, none before.
  const engine::Handle<engine::SceneObject>& RootTransform() const { return *rootTransform_; }

  void onCreate() override;

  // None: onNoOwner; the player's agent: onOwnedByPlayer; any other agent: onOwnedByAI.
  virtual void SetOwner(GameAgent* agent);
  // The mount is not kept: a module learns where it sits only through these events.
  virtual void Mount(ModuleMount& mount);
  virtual void Unmount();
  virtual void SetRootTransform(engine::Handle<engine::SceneObject> root);
  // Raises onActivated or onDeactivated only when the state really changes.
  virtual void SetActivated(bool activate);

 private:
  void passRootToUsers();

  Fresh<std::vector<engine::Handle<engine::Component>>> rootTransformUsers_;
  Fresh<engine::Handle<engine::SceneObject>> rootTransform_;
  Fresh<bool> usersRecorded_;
};

}  // namespace game::zeltra
