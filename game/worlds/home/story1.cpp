#include "game/worlds/home/story1.h"

#include <fmt/format.h>

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/gate/first_style_manager.h"
#include "game/gate/gate_states.h"
#include "game/shared/scene_helpers.h"
#include "game/shared/spawn_helpers.h"
#include "game/story/objective_banner.h"
#include "game/story/story_soldier.h"
#include "game/worlds/home/home_gate_row.h"
#include "game/worlds/home/mission_start.h"

namespace game {

namespace {
// The mothership moves along its local height only; every move puts it back on this column.
constexpr float kShipX = 177.1748f;
constexpr float kShipZ = 429.8812f;
constexpr float kParkedHeight = 1265.1f;
constexpr float kLandedHeight = 265.1f;
// The bands of the descent and the climb, with the move a frame in each: fixed per frame, so the ship
// takes longer at a lower frame rate. The climb's slow band starts at 177.1748, the descent's ceiling is
// 1300, as they always have.
constexpr float kFastBandTop = 1300.0f;
constexpr float kFastBandBottom = 400.0f;
constexpr float kSlowBandBottom = 300.0f;
constexpr float kClimbFloor = 177.1748f;
constexpr float kFastMove = 5.0f;
constexpr float kSlowMove = 1.0f;
constexpr float kCrawlMove = 0.1f;

constexpr float kWavePanelShown = -752.7f;
constexpr float kWavePanelHidden = -1752.7f;
constexpr float kMarkerShown = -0.48f;
constexpr float kCentreLightOn = 1.0f;

constexpr float kFirstWaveDelay = 10.0f;  // after the landing, and after each announcement
constexpr float kBetweenWaves = 20.0f;    // after a wave's last soldier, before the announcement
constexpr int kUnannouncedWave = 3;       // the wave after it comes through the gate
constexpr float kGateLockLead = 3.0f;     // from the gate block to the opening sound
constexpr float kGateOpenLead = 0.5f;     // from the opening sound to the open horizon
constexpr float kGateOpenBeforeWave = 15.0f;
constexpr float kGateOpenAfterWave = 5.0f;  // so the horizon closes 20 s after it opened
constexpr float kClosingTime = 4.0f;
constexpr float kHandOverDelay = 15.0f;
constexpr float kBannerTime = 2.0f;
constexpr int kAfterLastWave = 2;

constexpr std::string_view kSearchLog = "Je suis la";

WorldGateState& home() {
  return gateState(World::HomeWorld);
}

void placeShip(engine::SceneObject& ship, float height) {
  ship.setLocalPosition({kShipX, height, kShipZ});
}

bool within(float y, float low, float high) {
  return y >= low && y <= high;
}

void lightAllChevrons(WorldGateState& s, const MaterialRef& material) {
  for (auto& pair : s.dial.Chevron) {
    for (auto& lamp : pair) setMaterial(lamp, material);
  }
}

void moveWavePanel(const WaveMissionState& m, float x) {
  if (auto* button = m.WaveButton.get()) setLocalX(button->object().handle(), x);
}
}  // namespace

void Story1::onCreate() {
  // The mission has no creation step of its own: the home world's runs again for it, on the same scene,
  // and sets what the manager's own run has just set.
  float breathClock = 0.0f;
  FirstStyleManager::createGate(*this, home(), kHomeWorldGate, breathClock);
}

void Story1::onStart() {
  WaveMissionState& m = mission();
  WorldGateState& s = home();
  m.KorvashAppear = false;
  m.ShowFelicitation = false;
  m.Endwave = false;
  m.MaxWave = kWaves;
  s.story.Story1Step = 0;
  log().info(kSearchLog);
  if (auto* ship = s.story.Pyrmoth.get()) {
    ship->setLocalScale(engine::Vec3(0.0f));
    placeShip(*ship, kParkedHeight);
  }
  for (std::size_t i = 0; i < kPostNames.size(); ++i) m.DevantPorte[i] = objectNamed(scene(), kPostNames[i]);
  m.lockchevron = componentNamed<engine::SoundSource>(scene(), "LockChevron");
  m.WaveNumberText = componentNamed<engine::TextLabel>(scene(), "WaveNumberText");
  m.WaveButton = componentNamed<engine::Button>(scene(), "WaveButton");
  moveWavePanel(m, kWavePanelHidden);
  m.KorvashWave = 0;
  m.KorvashNumber = 0;
  m.KorvashTotal = 0;
  m.ManageGate = false;
  m.GateStep1 = false;
  m.EndManageGate = false;
}

void Story1::onFrame() {
  mission().ShipLanding = componentNamed<engine::SoundSource>(scene(), "ShipLanding");
  showWaves();
  departure();
  descent();
  spawn();
  gateBlock();
}

void Story1::showWaves() {
  const WaveMissionState& m = mission();
  if (home().story.Story1Step == 0) return;
  moveWavePanel(m, kWavePanelShown);
  if (auto* label = m.WaveNumberText.get()) {
    // The count after "KorvashNumber" is the soldiers alive, not the soldiers spawned.
    label->setText(
        fmt::format("WaveNumber : {} / {}  KorvashNumber : {}", m.KorvashWave, m.MaxWave, m.KorvashTotal));
  }
}

void Story1::departure() {
  WaveMissionState& m = mission();
  if (m.KorvashTotal != 0 || m.KorvashWave != kWaves || !m.Endwave) return;
  WorldGateState& s = home();
  engine::SceneObject& ship = *s.story.Pyrmoth;
  // Each band reads the height the band before it left, so a crossing may move twice in one frame.
  auto height = [&ship] { return ship.localPosition().y; };
  if (within(height(), kClimbFloor, kSlowBandBottom)) placeShip(ship, height() + kCrawlMove);
  if (within(height(), kSlowBandBottom, kFastBandBottom)) {
    playUnlessPlaying(m.ShipLanding);
    placeShip(ship, height() + kSlowMove);
  }
  if (within(height(), kFastBandBottom, kParkedHeight)) {
    placeShip(ship, height() + kFastMove);
    s.story.Story1Step = 0;
  }
  if (height() >= kParkedHeight) {
    ship.setLocalScale(engine::Vec3(kMothershipScale));
    placeShip(ship, kParkedHeight);
    moveWavePanel(m, kWavePanelHidden);
    if (!m.ShowFelicitation) {
      startRoutine(FelicitationShow());
      m.ShowFelicitation = true;
    }
  }
}

void Story1::descent() {
  WorldGateState& s = home();
  if (!s.story.PyrmothDescend) return;
  s.story.Story1Step = 1;
  engine::SceneObject& ship = *s.story.Pyrmoth;
  auto height = [&ship] { return ship.localPosition().y; };
  if (within(height(), kFastBandBottom, kFastBandTop)) placeShip(ship, height() - kFastMove);
  if (within(height(), kSlowBandBottom, kFastBandBottom)) {
    playUnlessPlaying(mission().ShipLanding);
    placeShip(ship, height() - kSlowMove);
  }
  if (within(height(), kLandedHeight, kSlowBandBottom)) placeShip(ship, height() - kCrawlMove);
  if (height() <= kLandedHeight) {
    placeShip(ship, kLandedHeight);
    s.story.PyrmothDescend = false;
    startRoutine(NewWaveStart());
  }
}

void Story1::spawn() {
  WaveMissionState& m = mission();
  if (!m.KorvashAppear) return;
  const int w = m.KorvashWave;
  const bool shoreWave = w >= 1 && w < kWaves && m.KorvashNumber <= kSoldiersPerWave * w - 1;
  const bool gateWave = w == kWaves && m.KorvashNumber < kWaveSoldiers && m.EndManageGate;
  if (!shoreWave && !gateWave) return;
  const int number = m.KorvashNumber;
  const WaveSoldier& row = kWaveTable[static_cast<std::size_t>(number)];
  engine::SceneObject& prefab = *Prefabs.KorvashPrefab;
  auto* soldier = prefab.getComponent<ShootingAiTut>();
  if (soldier == nullptr) throw engine::MissingReference("ShootingAiTut on \"" + prefab.name() + "\"");
  // The template carries the post into the copy.
  soldier->KorvashNewObjectif = m.post(row.post);
  soldier->KorvashViewObjectif = m.post(row.faces);
  soldier->IsKorvash = true;
  const engine::SceneObject& at = *(row.throughGate ? Spawnpoints2 : Spawnpoints).KorvashSpawnPoint;
  scene().instantiate(prefab, at.position(), at.rotation());
  ++m.KorvashNumber;
  if (number == kWaveSoldiers - 1) {
    m.KorvashAppear = false;
    m.Endwave = true;
    startRoutine(NewWaveStart2());
  } else if (number % kSoldiersPerWave == kSoldiersPerWave - 1) {
    m.KorvashAppear = false;
    startRoutine(NewWaveStart());
  }
}

void Story1::gateBlock() {
  WaveMissionState& m = mission();
  if (!m.ManageGate || m.GateStep1) return;
  WorldGateState& s = home();
  playUnlessPlaying(m.lockchevron);
  lightAllChevrons(s, s.dial.NewRed);
  m.GateStep1 = true;
  s.dial.ro = 360.0f;  // the ring stands locked
  setRange(s.dial.LightCenterKelpad, kCentreLightOn);
  startRoutine(NewWaveStart1());
}

void Story1::StartScenario1() {
  startWaveMission(home());
}

engine::Routine Story1::NewWaveStart() {
  WaveMissionState& m = mission();
  if (m.KorvashWave >= 1) {
    co_await engine::waitSeconds(kBetweenWaves);
    // The wave after the third comes through the gate, unannounced.
    if (m.KorvashWave != kUnannouncedWave) playUnlessPlaying(home().story.ring_transporter);
  } else {
    playUnlessPlaying(home().story.ring_transporter);
  }
  co_await engine::waitSeconds(kFirstWaveDelay);
  m.KorvashAppear = true;
  ++m.KorvashWave;
  if (m.KorvashWave == kWaves) m.ManageGate = true;
}

engine::Routine Story1::NewWaveStart1() {
  WaveMissionState& m = mission();
  log().info(kSearchLog);
  co_await engine::waitSeconds(kGateLockLead);
  log().info("Je suis lav2");
  playUnlessPlaying(home().horizon.OpenGate);
  co_await engine::waitSeconds(kGateOpenLead);
  {
    // Open at once: the burst and the open horizon, no opening sequence.
    WorldGateState& s = home();
    s.dial.AdressCount = kFullDial;
    s.status.lockRing();
    s.status.finishOpening();
    playUnlessPlaying(s.horizon.OpenGate);
  }
  co_await engine::waitSeconds(kGateOpenBeforeWave);
  m.KorvashAppear = true;
  if (m.KorvashWave == kWaves) m.EndManageGate = true;
  co_await engine::waitSeconds(kGateOpenAfterWave);
  {
    WorldGateState& s = home();
    s.dial.AdressCount = 0;
    s.status.unlockRing();
    s.status.beginClosing();
    playUnlessPlaying(s.horizon.CloseGate);
    lightAllChevrons(s, s.dial.Normal);
    m.ManageGate = false;
  }
  co_await engine::waitSeconds(kClosingTime);
  {
    WorldGateState& s = home();
    s.status.finishClosing();
    m.GateStep1 = false;
    s.status.requestReset();
  }
}

engine::Routine Story1::NewWaveStart2() {
  co_await engine::waitSeconds(kHandOverDelay);
  WorldGateState& s = home();
  // Only while soldiers remain: after a fast end the climb has already given the keys back with step 0,
  // and step 2 would hold them until the next load.
  if (mission().KorvashTotal > 0) s.story.Story1Step = kAfterLastWave;
  s.story.DialogueInProgress[6] = true;
  setLocalX(s.story.VerticalIconExclamationMark3D, kMarkerShown);
}

engine::Routine Story1::FelicitationShow() {
  WorldGateState& s = home();
  showObjective(s.story, "Talk to Mirek to complete the mission");
  co_await engine::waitSeconds(kBannerTime);
  hideObjective(home().story);
  mission().ShowFelicitation = true;
}

}  // namespace game
