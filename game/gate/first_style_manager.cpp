/*
 * Brings a gate world's state up in two steps, creation then start, then drives the gate each
 * frame and forwards button calls to the options and address book functions. What differs between
 * worlds is read from the row; what changes lives in the WorldGateState that both steps, the frame
 * phases and the opening routine share. Start builds on what creation leaves, such as the cleared
 * OptionShow, and settles whether the visit is an arrival before it places the player or decides
 * on a closing.
 */
#include "game/gate/first_style_manager.h"

#include <fmt/format.h>

#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "game/core/stored_keys.h"
#include "game/gate/address_book.h"
#include "game/gate/console_content.h"
#include "game/gate/first_style_gate.h"
#include "game/gate/options_panel.h"
#include "game/gate/world_extras.h"
#include "game/shared/scene_helpers.h"

namespace game {

void FirstStyleManager::onCreate() {
  createGate(*this, worldState(), row(), TimerSouffle);
}

// Works only on what it is passed, so a host other than the manager can run it. Of the two breath
// clocks it zeroes just the one the row names, the host's or the state's.
void FirstStyleManager::createGate(const engine::Component& host, WorldGateState& s, const GateRow& row,
                                   float& ownBreathClock) {
  readAndFind(host, s, row.setUp.creation);
  if (auto* first = s.world.FirstCamera.get()) first->setEnabled(true);
  if (auto* second = s.world.SecondCamera.get()) second->setEnabled(false);
  FirstStyleGate::findKeys(host.scene(), s, row.keys.padsAtCreation);
  s.panels.PanelOptionNumber = 1;
  s.panels.PanelOptionNumberTuto = 1;
  s.panels.OptionShow = false;
  s.panels.TutorialShow = true;
  s.dial.AdressCount = 0;
  s.horizon.VortexMatOpening = s.horizon.VortexMatOpen = s.horizon.VortexMatClosing = s.horizon.VortexMat = 0;
  (row.breathClock == GateRow::Clock::Own ? ownBreathClock : s.horizon.TimerSouffle) = 0.0f;
}

void FirstStyleManager::onStart() {
  WorldGateState& s = worldState();
  FirstStyleGate gate(*this);
  readAndFind(*this, s, row_->setUp.start);
  bindButtons(*this, row_->setUp.start);
  if (row_->chevrons.kind == ChevronPolicy::Kind::Lamps) {
    gate.findChevrons();
    s.dial.NewRed = engine().resources().load<engine::Material>(kLitLampMaterial);
    s.dial.Normal = engine().resources().load<engine::Material>(kUnlitLampMaterial);
  }
  s.dial.ro = 0.0f;
  s.dial.ro2 = row_->ring.startAngle;
  // Creation left OptionShow false, so this call hides the panel; with the flag set it would open
  // it.
  ShowOptions();
  startWorld();
  s.dial.AdressCount = 0;
  DiscoverPlanet();
  s.dial.AutoDial = false;
  ++s.dial.dialGeneration;
  // A difficulty fixed by the row wins over the stored setting, which reads as Easy when nothing
  // is stored.
  s.dial.difficulty = row_->opening.fixedDifficulty.empty()
                          ? settings().getString(keys::kDifficulty, difficulty::kEasy)
                          : std::string(row_->opening.fixedDifficulty);
  s.dial.TotalAdress.clear();
  // Must come before placePlayer and closeAtStart, which both read Invortex; set later, such a
  // world could put the player at the start position.
  if (row_->arrival.arrivesEveryVisit) s.world.Invortex = flags::kLowerTrue;
  placePlayer();
  if (row_->startMusic != nullptr) playUnlessPlaying(s.world.*row_->startMusic);
  setLocalY(s.horizon.cube, FirstStyleGate::kBurstHiddenY);
  setLocalY(s.horizon.cube1, -FirstStyleGate::kBurstHiddenY);
  // A row without a start light leaves both lights alone; otherwise only the light of the style in
  // place is set.
  if (const auto& light = row_->sequences.startLight) {
    if (s.style.GateInPlace == flags::kGateOrvel) setIntensity(s.horizon.BlueLight, *light);
    if (s.style.GateInPlace == flags::kGateTessan) setIntensity(s.horizon.GreyLight, *light);
  }
  gate.readyConsole();
  // Last: where a visit starts with the horizon closing, it closes behind the arriving player.
  closeAtStart();
}

// A ship's return takes precedence over a gate arrival: the player is not placed, and an OnArrival
// closing is not considered.
bool FirstStyleManager::shipReturns() const {
  return row_->arrival.shipReturnTakesOver && worldState().ship.FromSkarvel == flags::kTrue;
}

void FirstStyleManager::placePlayer() {
  const ArrivalPolicy& arrival = row_->arrival;
  if (arrival.placement == ArrivalPolicy::Placement::None || shipReturns()) return;
  const WorldGateState& s = worldState();
  // Invortex counts only under ByArrival; with any other placement the start position is used even
  // after a trip.
  const bool arriving =
      arrival.placement == ArrivalPolicy::Placement::ByArrival && s.world.Invortex == flags::kLowerTrue;
  if (auto* player = s.world.Player.get()) {
    player->setLocalPosition(arriving ? arrival.arrivalPosition : arrival.startPosition);
    player->setEulerAngles(arriving ? arrival.arrivalEuler : arrival.startEuler);
  }
}

void FirstStyleManager::closeAtStart() {
  WorldGateState& s = worldState();
  bool closing = false;
  switch (row_->arrival.closingAtStart) {
    case ArrivalPolicy::Closing::Never:
      break;
    case ArrivalPolicy::Closing::Always:
      closing = true;
      break;
    case ArrivalPolicy::Closing::OnArrival:
      // Leaves the closing status untouched, unlike a visit that is no arrival, which goes on to
      // finishClosing.
      if (shipReturns()) return;
      closing = s.world.Invortex == flags::kLowerTrue;
      break;
  }
  if (!closing) {
    s.status.finishClosing();
    return;
  }
  (row_->sequences.counters == SequencePolicy::Counters::Shared ? s.horizon.VortexMat
                                                                : s.horizon.VortexMatClosing) = 0;
  // Begun once the step counter is back at 0, so the closing does not resume from a leftover step;
  // under Shared that counter is VortexMat.
  s.status.beginClosing();
}

void FirstStyleManager::onFrame() {
  // The gate object holds only references to the manager, state and row, so it can be rebuilt each
  // frame; whatever must outlast the frame belongs in those.
  FirstStyleGate(*this).runFrame();
}

// The two delays add up: with 1 and 2 seconds, the lock sounds at about 1 and the gate opens at
// about 3.
engine::Routine FirstStyleManager::openAfterLock() {
  co_await engine::waitSeconds(row_->opening.lockSoundDelay);
  WorldGateState& s = worldState();
  if (!s.status.GateEnclenche()) playUnlessPlaying(s.dial.lockchevron);
  stopDialEffects();
  co_await engine::waitSeconds(row_->opening.openDelay);
  // The iris is read after both waits, so its status at the opening counts, and one still closing
  // is treated as closed. The mark is set before beginOpening so that the opening starts with it
  // in place.
  if (row_->burst.irisHoldsBack) {
    const std::string& iris = irisState().IrisStatus;
    s.status.markOpeningBehindIris(iris == flags::kIrisClosing || iris == flags::kIrisClosed);
  }
  s.status.beginOpening();
  playUnlessPlaying(s.horizon.OpenGate);
}

void FirstStyleManager::ShowOptions() {
  options::showOptions(worldState());
}
void FirstStyleManager::ShowTutorial() {
  options::showTutorial(worldState(), settings());
}
void FirstStyleManager::CloseTutorialFunc() {
  ShowTutorial();
}
void FirstStyleManager::DiscoverPlanet() {
  SceneName = scene().name();
  addressbook::discoverPlanet(worldState(), settings(), SceneName, row_->panels.earthEntry);
  if (row_->panels.logsDiscovery) log().info(fmt::format("SceneName : {}", SceneName));
}
void FirstStyleManager::HideDisplay() {
  addressbook::hideDisplay(worldState(), row_->panels.earthEntry);
}
void FirstStyleManager::ResetPosition() {
  options::resetPosition(worldState(), row_->panels.resetPosition, row_->panels.resetEuler);
}
// The page is logged before the change, so a move away from page 1 logs 1.
void FirstStyleManager::ChangeOptionPlus1() {
  if (row_->panels.logsPageChange)
    log().info(fmt::format("PanelOptionNumber : {}", worldState().panels.PanelOptionNumber));
  options::changeOptionPlus1(worldState());
}
void FirstStyleManager::ChangeOptionMoins1() {
  options::changeOptionMoins1(worldState());
}
void FirstStyleManager::ChangeOptionPlus1Tuto() {
  options::changeOptionPlus1Tuto(worldState());
}
void FirstStyleManager::ChangeOptionMoins1Tuto() {
  options::changeOptionMoins1Tuto(worldState());
}
void FirstStyleManager::SwitchCamera() {
  options::switchCamera(worldState());
}

}  // namespace game
