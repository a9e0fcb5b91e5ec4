// The second-style horizon: opening, open ripple and closing as material sequences on one renderer,
// and the burst raised into the gate while it opens. Each sequence steps at most once a frame: the
// accumulator goes back to 0 and the excess is dropped, so a slow frame stretches a sequence.
#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "game/consoles/console_helpers.h"
#include "game/consoles/second_style_console.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
constexpr float kOpeningPeriod = 0.05f;  // seconds
constexpr float kRipplePeriod = 0.1f;
constexpr float kClosingPeriod = 0.1f;
constexpr int kBurstStartStep = 4;
constexpr int kLightOnStep = 9;
constexpr int kLightOffStep = 14;
constexpr float kLightOn = 2.0f;
constexpr float kLightOff = 0.0f;
constexpr float kLoopOpenMax = 30.0f;
constexpr float kLoopOpenMin = 15.0f;
// Draws the loop's range in to about a tenth of a unit, against 15 to 30 while the horizon is
// open.
constexpr float kLoopAwayMax = 0.101f;
constexpr float kLoopAwayMin = 0.1f;
constexpr float kBurstHeight = 0.0f;
constexpr float kBurstGrowth = 0.06f;  // local scale z a frame
constexpr float kBurstFull = 0.8f;
constexpr float kBurstShrink = 0.05f;
constexpr float kBurstHold = 1.0f;  // seconds at full length

void show(const RendererRef& renderer, const MaterialRef& material) {
  if (auto* r = renderer.get()) r->setMaterial(material);
}

// With a period of 0.05 and frames of 0.02 s, the sum reaches 0.06 on the third frame, so a step
// really lasts 0.06 s.
bool stepDue(float& delta, float frameTime, float period) {
  delta += frameTime;
  if (delta < period) return false;
  delta = 0.0f;
  return true;
}
}  // namespace

void SecondStyleConsole::openingBlock() {
  // The counter starts at 0 and the materials at 1, so nothing changes until the first period has
  // passed.
  if (stepDue(c_->delta, time().deltaTime, kOpeningPeriod)) ++c_->VortexMat;
  const int step = c_->VortexMat;
  if (step >= 1 && step <= kOpeningMaterials) {
    show(c_->CylinderVelmor, c_->OpeningVelmor[step]);
    if (step == kBurstStartStep) f_.VortexSortie = true;
    if (step == kLightOnStep) setIntensity(world_->horizon.GreyLight, kLightOn);
  }
  // The last opening material stays on while the counter returns to 0, ready for the ripple to
  // count from there.
  if (step >= kOpeningMaterials) {
    show(c_->CylinderVelmor, c_->OpeningVelmor[kOpeningMaterials]);
    c_->VortexMat = 0;
    f_.VortexOpen = false;
    world_->status.finishOpening();
  }
}

// Runs the materials up and down: Sens turns the count round at the last one and again at 1, which
// keeps the index within the array. The loop's range is set on every call, so a change of esplay
// takes effect at the next one.
void SecondStyleConsole::rippleBlock() {
  HorizonPart& h = world_->horizon;
  if (world_->world.esplay) {
    console::setLoopRange(h.VortexLoop, kLoopAwayMax, kLoopAwayMin);
  } else {
    console::setLoopRange(h.VortexLoop, kLoopOpenMax, kLoopOpenMin);
  }
  if (stepDue(c_->delta, time().deltaTime, kRipplePeriod)) c_->VortexMat += h.Sens ? -1 : 1;
  const int step = c_->VortexMat;
  if (step >= 1 && step <= kRippleMaterials) show(c_->CylinderVelmor, c_->HorizonVelmor[step]);
  if (step == kRippleMaterials) {
    h.Sens = true;
  } else if (step == 1) {
    h.Sens = false;
  }
}

void SecondStyleConsole::closingBlock() {
  HorizonPart& h = world_->horizon;
  c_->AuMax = 0.0f;
  // The next ripple has to count upward from 0. With Sens left true it would count down into
  // negative steps and never show a material.
  h.Sens = false;
  world_->status.beginClosing();  // already closing: this clears the open horizon
  playUnlessPlaying(h.CloseGate);
  setLocalY(c_->VortexVelmor0, kBurstRestY);
  if (stepDue(c_->delta, time().deltaTime, kClosingPeriod)) ++c_->VortexMat;
  const int step = c_->VortexMat;
  if (step >= 1 && step <= kClosingMaterials) {
    show(c_->CylinderVelmor, c_->ClosingVelmor[step]);
    if (step == kLightOffStep) setIntensity(h.GreyLight, kLightOff);
  }
  // The empty counter is left for the next opening, which uses the same one.
  if (step >= kClosingMaterials) {
    show(c_->CylinderVelmor, h.None);
    c_->VortexMat = 0;
    world_->status.finishClosing();
    if (row_->rules->closingEndSilencesLoop) console::setLoopRange(h.VortexLoop, kLoopAwayMax, kLoopAwayMin);
  }
}

// Grows the burst, holds it for a second and shrinks it again. Growth and shrinking go by frames,
// the hold by seconds. From a length of 0, 14 frames bring it to 0.84, past the full 0.8, and 17
// more bring it just below 0.
void SecondStyleConsole::burstBlock() {
  engine::SceneObject* burst = c_->VortexVelmor0.get();
  if (burst == nullptr) return;
  setLocalY(c_->VortexVelmor0, kBurstHeight);
  auto length = [burst] { return burst->localScale().z; };
  auto setLength = [burst](float z) {
    const engine::Vec3 s = burst->localScale();
    burst->setLocalScale({s.x, s.y, z});
  };
  // VortexEntre marks that full length was reached and stops the burst from growing again as it
  // shrinks. ResetDial clears it together with AuMax, and the next burst needs both cleared.
  if (length() < kBurstFull && !f_.VortexEntre) setLength(length() + kBurstGrowth);
  if (length() >= kBurstFull) {
    f_.VortexEntre = true;
    c_->AuMax += time().deltaTime;
  }
  // AuMax only rises at full length and is not lowered here, so once the hold is over this stays
  // true for the whole shrink.
  const bool held = f_.VortexEntre && c_->AuMax >= kBurstHold;
  if (length() > 0.0f && held) setLength(length() - kBurstShrink);
  if (length() <= 0.0f && held) {
    setLocalY(c_->VortexVelmor0, kBurstRestY);
    f_.VortexSortie = false;
  }
}

}  // namespace game
