// The space gate's per-frame step: any seven different glyphs open it, the burst, the opening, the open
// horizon's ping-pong with its self-close after three minutes, and the closing. Each sequence steps one
// material at most per frame, on the accumulator the three share.
#include <algorithm>

#include "engine/audio/sound_source.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "game/core/stored_keys.h"
#include "game/gate/pointer_ray.h"
#include "game/shared/scene_helpers.h"
#include "game/space/framework/radar/trackable.h"
#include "game/space/level/space_gate_names.h"
#include "game/space/level/space_velmor_gate.h"

namespace game {

namespace {
namespace names = space_gate_names;

constexpr float kOpeningPeriod = 0.05f;  // seconds per opening material
constexpr float kHorizonPeriod = 0.1f;   // seconds per open-horizon and closing material
constexpr float kSelfCloseAfter = 180.0f;
constexpr int kLastHorizon = SpaceLevelExtras::kHorizonFrames;
constexpr int kLastClosing = SpaceLevelExtras::kClosingFrames - 1;
constexpr int kLoopStopsAt = 5;  // the closing's material at which the horizon's hum stops
constexpr int kLightOffAt = 19;  // and at which its light goes out
constexpr float kBurstFull = 0.8f;
constexpr float kBurstGrowth = 0.06f;
constexpr float kBurstShrink = 0.05f;
constexpr float kBurstHold = 1.0f;  // seconds at full size

WorldGateState& gate() {
  return gateState(World::Space);
}

void setBurstDepth(float z) {
  HorizonPart& h = gate().horizon;
  for (const ObjectRef& half : {h.cube, h.cube1}) {
    if (auto* o = half.get()) o->setLocalScale({o->localScale().x, o->localScale().y, z});
  }
}

void parkBurst() {
  HorizonPart& h = gate().horizon;
  setLocalY(h.cube, kBurstRestY);
  setLocalY(h.cube1, -kBurstRestY);
}

void lightChevrons(const MaterialRef& look) {
  for (const auto& pair : spaceLevelExtras().Chevron) {
    for (const ObjectRef& light : pair) setMaterial(light, look);
  }
}

void showOnHorizon(const MaterialRef& look) {
  setMaterial(gate().horizon.Cylinder, look);
}
}  // namespace

void SpaceVelmorGate::onFrame() {
  refreshShips();
  settings().setString(keys::kReallyInvisible, flags::trueFalse(gate().story.ReallyInvisible));
  SpaceLevelExtras& x = spaceLevelExtras();
  // Without a first capital ship found in this visit there is nothing to replace, whatever the last
  // visit left here.
  const engine::SceneObject* first = x.Pyrmoth.get();
  x.NewPyrmoth = x.PyrmothVisit == time().sceneLoadTime && (first == nullptr || !first->activeInHierarchy());
  gateRadar = x.KorvashPrefab
                  ? engine::Handle<zeltra::Trackable>(x.KorvashPrefab->getComponent<zeltra::Trackable>())
                  : engine::Handle<zeltra::Trackable>();
  checkDeath();
  checkReinforcements();
  refreshGate();
  glyphInput();
  seventhGlyph();
  burst();
  openingSequence();
  openHorizon();
  closingSequence();
}

void SpaceVelmorGate::glyphInput() {
  DialPart& dial = gate().dial;
  if (dial.AdressCount > kFullDial - 1 || !pointerPressedThisFrame(engine())) return;
  // The glyphs are solid; a trigger on the way (the fighter's own boarding zone and shield bubble round
  // the chase view's line of sight) is a zone, not something a press lands on.
  const std::optional<std::string> hit = objectUnderPointer(engine(), engine::TriggerHits::Ignore);
  if (!hit) return;
  // No address is tested: whichever seven different glyphs are touched open the gate.
  const auto* found = std::find(names::kGlyphMeshes.begin() + 1, names::kGlyphMeshes.end(), *hit);
  if (found == names::kGlyphMeshes.end()) return;
  const auto glyph = static_cast<std::size_t>(found - names::kGlyphMeshes.begin());
  if (dial.Touch[glyph]) return;
  dial.Touch[glyph] = true;
  ++dial.AdressCount;
  if (auto* press = spaceLevelExtras().ChevronMerovan.get()) press->play();
  if (!material.empty()) setMaterial(rend[glyph], material.front());
}

void SpaceVelmorGate::seventhGlyph() {
  WorldGateState& s = gate();
  if (s.dial.AdressCount != kFullDial || s.status.GateOpen()) return;
  s.status.beginOpening();
  lightChevrons(spaceLevelExtras().White);
  showOnAutoDialButton(spaceLevelExtras().Ouvert);
}

void SpaceVelmorGate::burst() {
  HorizonPart& h = gate().horizon;
  engine::SceneObject* front = h.cube.get();
  if (!gate().status.GateOpen() || front == nullptr) return;
  setLocalY(h.cube, 0.0f);
  setLocalY(h.cube1, 0.0f);
  const auto depth = [front] { return front->localScale().z; };
  if (depth() < kBurstFull && !h.vortex) setBurstDepth(depth() + kBurstGrowth);
  if (depth() >= kBurstFull) {
    h.vortex = true;
    h.AuMax += time().deltaTime;
  }
  if (depth() > 0.0f && h.vortex && h.AuMax >= kBurstHold) setBurstDepth(depth() - kBurstShrink);
  if (depth() <= 0.0f && h.vortex && h.AuMax >= kBurstHold) parkBurst();
}

void SpaceVelmorGate::openingSequence() {
  WorldGateState& s = gate();
  HorizonPart& h = s.horizon;
  if (!s.status.openGate()) return;
  h.delta += time().deltaTime;
  playUnlessPlaying(h.OpenGate);
  if (h.delta >= kOpeningPeriod) {
    ++h.VortexMat;
    h.delta = 0.0f;
  }
  const SpaceLevelExtras& x = spaceLevelExtras();
  if (h.VortexMat >= 0 && h.VortexMat < SpaceLevelExtras::kOpeningFrames)
    showOnHorizon(x.Opening[h.VortexMat]);
  // Past the last frame as well: a counter left high by an earlier sequence must not hold the gate opening.
  if (h.VortexMat >= SpaceLevelExtras::kOpeningFrames) {
    s.status.finishOpening();
    h.VortexMat = 0;
  }
}

void SpaceVelmorGate::openHorizon() {
  WorldGateState& s = gate();
  HorizonPart& h = s.horizon;
  if (!s.status.GateOpen()) {
    setGateRadar(false);
    return;
  }
  setIntensity(h.BlueLight, kBlueLightOn);
  h.delta += time().deltaTime;
  setGateRadar(true);
  if (h.delta >= kHorizonPeriod) {
    h.VortexMat += h.Sens ? -1 : 1;
    h.delta = 0.0f;
  }
  if (h.VortexMat >= 1 && h.VortexMat <= kLastHorizon) showOnHorizon(spaceLevelExtras().Horizon[h.VortexMat]);
  if (h.VortexMat == kLastHorizon) {
    playUnlessPlaying(h.VortexLoop);
    h.Sens = true;
  }
  if (h.VortexMat == 1) h.Sens = false;
  deltaopen += time().deltaTime;
  if (deltaopen >= kSelfCloseAfter) {
    s.status.shutHorizon();
    s.status.requestClosing();
    deltaopen = 0.0f;
    clearDial();
    h.VortexMat = 0;
  }
}

void SpaceVelmorGate::closingSequence() {
  WorldGateState& s = gate();
  HorizonPart& h = s.horizon;
  SpaceLevelExtras& x = spaceLevelExtras();
  if (!s.status.ClosingGate()) return;
  log().info("je sui ");
  h.AuMax = 0.0f;
  h.Sens = false;
  s.status.shutHorizon();
  x.Sequenceengaged = false;
  log().info("je suis la ");
  parkBurst();
  h.delta += time().deltaTime;
  if (h.delta >= kHorizonPeriod) {
    ++h.VortexMat;
    h.delta = 0.0f;
  }
  if (h.VortexMat == 0) {
    showOnHorizon(x.Closing[0]);
    playUnlessPlaying(h.CloseGate);
  } else if (h.VortexMat > 0 && h.VortexMat < kLastClosing) {
    showOnHorizon(x.Closing[h.VortexMat]);
    if (h.VortexMat == kLoopStopsAt) stop(h.VortexLoop);
    if (h.VortexMat == kLightOffAt) setIntensity(h.BlueLight, 0.0f);
  } else if (h.VortexMat >= kLastClosing) {
    // Also past the last frame: a closing begun on a counter the open horizon left above it still ends.
    log().info("je suis la aussi ");
    showOnHorizon(x.Closing[kLastClosing]);
    h.VortexMat = 0;
    s.status.finishClosing();
    lightChevrons(x.Normal);
    showOnAutoDialButton(x.Ferme);
    deltaopen = 0.0f;
    clearDial();
    setGateRadar(false);
  }
}

void SpaceVelmorGate::clearDial() {
  WorldGateState& s = gate();
  s.dial.AdressCount = 0;
  for (int g = 1; g <= SpaceLevelExtras::kGlyphs; ++g) setMaterial(rend[g], spaceLevelExtras().Auto26);
  s.horizon.vortex = false;
  s.dial.Touch.fill(false);
}

void SpaceVelmorGate::setGateRadar(bool on) {
  if (auto* radar = gateRadar.get()) radar->activated = on;
}

void SpaceVelmorGate::showOnAutoDialButton(const SpriteRef& picture) {
  engine::SceneObject* button = spaceLevelExtras().AutoDialButton.get();
  if (button == nullptr) return;
  if (auto* image = button->getComponent<engine::Image>()) image->sprite = picture;
}

}  // namespace game
