// The iris before the home base's horizon: its one routine, the button that starts it, and the light
// of the open horizon that dims behind it.
#include <string>

#include "engine/audio/sound_source.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "game/core/stored_keys.h"
#include "game/gate/gate_states.h"
#include "game/shared/scene_helpers.h"
#include "game/worlds/home_base/manage_wayring_haldor.h"

namespace game {

namespace {
constexpr float kIrisMove = 3.0f;  // seconds a closing or an opening takes
constexpr std::string_view kCloseClip = "Irisclose2write";
constexpr std::string_view kOpenClip = "irisopen2write";

// The horizon light of each style, and the ranges it moves between behind a shut and an open iris. The
// light of the style in place steps one unit a frame while the gate is open; the move sets the other's
// range at once.
struct IrisLight {
  std::string_view style;
  LightRef HorizonPart::*light;
  float shut;
  float open;        // where the move leaves the light of the style not in place
  float openSteady;  // where the per-frame step stops raising the light of the style in place
};
constexpr IrisLight kIrisLights[] = {
    {flags::kGateOrvel, &HorizonPart::BlueLight, 40.0f, 80.0f, 80.0f},
    {flags::kGateTessan, &HorizonPart::GreyLight, 15.0f, 50.0f, 40.0f},
};

bool irisShut(std::string_view status) {
  return status == flags::kIrisClosed || status == flags::kIrisClosing;
}
bool irisOpen(std::string_view status) {
  return status == flags::kIrisOpen || status == flags::kIrisOpening;
}

void setIrisCollider(const IrisState& iris, bool blocking) {
  if (auto* mesh = iris.Iris.get()) {
    if (auto* collider = mesh->getComponent<engine::Collider>()) collider->setEnabled(blocking);
  }
}

// At the end of a move, the light of each style not in place takes the range for the iris as it now is.
void settleIdleLights(WorldGateState& s, bool shut) {
  for (const IrisLight& l : kIrisLights) {
    if (s.style.GateInPlace != l.style) setRange(s.horizon.*l.light, shut ? l.shut : l.open);
  }
}
}  // namespace

void ManageWayringHaldor::AnimationIris() {
  const std::string& first = state().story.FirstTime;
  if (first == flags::kTrue || first == flags::kScenarioEnCours) return;
  startRoutine(ManageIris());
}

engine::Routine ManageWayringHaldor::ManageIris() {
  IrisState& iris = irisState();
  if (iris.IrisStatus == flags::kIrisClosing || iris.IrisStatus == flags::kIrisOpening) {
    log().info("JE suis en transit : " + iris.IrisStatus);
    co_return;
  }
  const bool closing = iris.IrisStatus == flags::kIrisOpen;
  if (!closing && iris.IrisStatus != flags::kIrisClosed) co_return;
  iris.IrisStatus = closing ? flags::kIrisClosing : flags::kIrisOpening;
  if (auto* anim = IrisAnim.get()) anim->play(closing ? kCloseClip : kOpenClip);
  // The move completes after its time whatever its sound did: only a sound already playing is not
  // started again (a move that waited on its sound could stay in transit for good, and the player
  // could never leave the base).
  setIrisCollider(iris, closing);
  playUnlessPlaying(closing ? iris.IrisClose : iris.IrisOpen);
  co_await engine::waitSeconds(kIrisMove);
  iris.IrisStatus = closing ? flags::kIrisClosed : flags::kIrisOpen;
  settleIdleLights(state(), closing);
}

void ManageWayringHaldor::irisLightRanges() {
  WorldGateState& s = state();
  if (!s.status.GateOpen()) return;
  const std::string& status = irisState().IrisStatus;
  for (const IrisLight& l : kIrisLights) {
    if (s.style.GateInPlace != l.style) continue;
    engine::Light* light = (s.horizon.*l.light).get();
    if (light == nullptr) continue;
    if (irisShut(status) && light->range() >= l.shut) light->setRange(light->range() - 1.0f);
    if (irisOpen(status) && light->range() <= l.openSteady) light->setRange(light->range() + 1.0f);
  }
}

}  // namespace game
