#include "game/space/level/space_velmor_gate.h"

namespace game {

void SpaceVelmorGate::createGate(engine::Component& /*self*/) {}

void SpaceVelmorGate::startGate(engine::Component& /*self*/, SpaceGateInstance& /*own*/) {}

engine::Routine SpaceVelmorGate::LoadSceneAsyncProcess(engine::Component& /*self*/,
                                                       SpaceGateInstance& /*own*/, std::string /*sceneName*/) {
  co_return;
}

void SpaceVelmorGate::onCreate() {
  createGate(*this);
}

void SpaceVelmorGate::onStart() {
  startGate(*this, own);
}

void SpaceVelmorGate::onFrame() {}

void SpaceVelmorGate::FuncAutoDial() {}

engine::Routine SpaceVelmorGate::ApplyAutoDial() {
  co_return;
}

engine::Routine SpaceVelmorGate::StartNewPyrmoth() {
  co_return;
}

engine::Routine SpaceVelmorGate::ViewDeath() {
  co_return;
}

void SpaceVelmorGate::test() {}

}  // namespace game
