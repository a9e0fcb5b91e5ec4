#include "game/space/framework/modules/module.h"

namespace game::zeltra {

void Module::onCreate() {
  rootTransformUsers_->clear();
  for (engine::Component* c : object().getComponentsInChildren<engine::Component>(/*includeInactive=*/true)) {
    if (dynamic_cast<IRootTransformUser*>(c) != nullptr) rootTransformUsers_->emplace_back(c);
  }
  *usersRecorded_ = true;
  // A mount loads its modules before their own creation steps (it switches them off on loading), so the
  // root may already be known: the users hear of it now.
  if (*rootTransform_) passRootToUsers();
}

void Module::SetOwner(GameAgent* agent) {
  if (agent == nullptr) {
    onNoOwner.raise();
  } else if (isPlayersAgent(*agent)) {
    onOwnedByPlayer.raise();
  } else {
    onOwnedByAI.raise();
  }
}

void Module::Mount(ModuleMount& /*mount*/) {
  onMounted.raise();
}

void Module::Unmount() {
  onUnmounted.raise();
}

void Module::SetRootTransform(engine::Handle<engine::SceneObject> root) {
  *rootTransform_ = root;
  onSetRootTransform.raise(root);
  if (*usersRecorded_) passRootToUsers();
}

void Module::SetActivated(bool activate) {
  if (activate && !isActivated) onActivated.raise();
  if (!activate && isActivated) onDeactivated.raise();
  isActivated = activate;
}

void Module::passRootToUsers() {
  for (const auto& user : *rootTransformUsers_) {
    if (auto* u = dynamic_cast<IRootTransformUser*>(user.get())) u->SetRootTransform(*rootTransform_);
  }
}

}  // namespace game::zeltra
