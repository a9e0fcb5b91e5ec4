// The activation: seven glyphs light the chevrons, the routine lights the dialled symbols one a second
// while the gate model turns, the ring runs on to its stop and there opens the horizon or, for the
// world's own address, resets the dial. A reset of an engaged activation turns the ring on, slower, to
// the same stop before the console takes glyphs again.
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/consoles/console_helpers.h"
#include "game/consoles/second_style_console.h"
#include "game/core/stored_keys.h"
#include "game/extras/gate_style.h"
#include "game/gate/world_extras.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
constexpr float kFullTurn = 360.0f;  // degrees; the counter wraps from here to 0
constexpr float kStopAngle = 356.0f;
constexpr float kSpinStep = 2.0f;     // degrees a frame
constexpr float kSpinOutStep = 1.0f;  // after a reset
constexpr float kStepWait = 0.5f;     // seconds between the routine's first steps
constexpr float kSymbolWait = 1.0f;   // seconds between two symbols
constexpr int kAirBlasts = 4;

// Element k of the address at [k]. An address of fewer parts leaves the rest empty (they light
// nothing); parts beyond the seventh are not taken.
std::array<std::string, kFullDial + 1> takeApart(std::string_view address) {
  std::array<std::string, kFullDial + 1> parts{};
  std::size_t k = 1;
  std::size_t from = 0;
  while (k <= kFullDial) {
    const std::size_t dash = address.find('-', from);
    parts[k++] =
        std::string(address.substr(from, dash == std::string_view::npos ? address.npos : dash - from));
    if (dash == std::string_view::npos) break;
    from = dash + 1;
  }
  return parts;
}

// The ring symbol an element names: "1" to "36" exactly, or none.
int symbolNamed(std::string_view element) {
  for (int g = 1; g <= kConsoleGlyphs; ++g) {
    if (element == std::to_string(g)) return g;
  }
  return 0;
}
}  // namespace

void SecondStyleConsole::turnStep(float degrees) {
  c_->ro += degrees;
  c_->ro2 += degrees;
  const ObjectRef handed = gateStyle(row_->world).secondGate;
  if (auto* model = handed ? handed.get() : standInModel_.get())
    model->setEulerAngles({c_->ro2, row_->tilt.x, row_->tilt.y});
}

bool SecondStyleConsole::resetSinceStart(unsigned startedAt) const {
  if (row_->rules->activationResetCheck == ResetCheck::AnyResetSinceStart && resets_ != startedAt)
    return true;
  return f_.ResetGate;
}

engine::Routine SecondStyleConsole::GateActivation() {
  const unsigned startedAt = resets_;
  const bool everyStep = row_->rules->resetCheckedAtEveryStep;
  // Behind a closed or closing iris the horizon that follows opens without its burst; the iris as it
  // stands when the routine ends decides, however it ends.
  const auto ended = [this] {
    if (!row_->gate.irisHoldsBack) return;
    const std::string& iris = irisState().IrisStatus;
    world_->status.markOpeningBehindIris(iris == flags::kIrisClosing || iris == flags::kIrisClosed);
  };
  c_->Adress = takeApart(world_->dial.TotalAdress);
  if (row_->gate.airBlasts) airEffects(false);
  co_await engine::waitSeconds(kStepWait);
  if (everyStep && resetSinceStart(startedAt)) co_return ended();
  f_.GateRotate = true;
  playUnlessPlaying(c_->Velmor_Gate_Step2);
  co_await engine::waitSeconds(kStepWait);
  if (everyStep && resetSinceStart(startedAt)) co_return ended();
  playUnlessPlaying(c_->Velmor_Gate_RotateLoop);
  co_await engine::waitSeconds(kStepWait);
  for (int k = 1; k <= kFullDial; ++k) {
    if (resetSinceStart(startedAt)) co_return ended();
    if (const int g = symbolNamed(c_->Adress[k]); g != 0) setMaterial(c_->RGlyph[g], c_->White);
    playUnlessPlaying(c_->VelmorChevron);
    co_await engine::waitSeconds(kSymbolWait);
  }
  if (resetSinceStart(startedAt)) co_return ended();
  f_.GateRotate = false;
  f_.GateStep1 = false;
  f_.GateStep2 = true;
  ended();
}

void SecondStyleConsole::airEffects(bool on) {
  for (int k = 1; k <= kAirBlasts; ++k) {
    engine::ParticleSystem* air = homeBaseExtras().AirGate[k].get();
    if (air == nullptr) continue;
    if (!on) {
      air->stop();
    } else if (!air->isPlaying()) {
      air->play();
    }
  }
}

void SecondStyleConsole::activationBlock() {
  if (row_->gate.airBlasts) airEffects(f_.GateRotate);  // the air streams exactly while the gate spins
  if (!f_.GateProcessEngage) {
    for (const auto& pair : c_->Chevron) {
      setMaterial(pair[0], c_->White);
      setMaterial(pair[1], c_->White);
    }
    if (!f_.GateStep1) {
      playUnlessPlaying(c_->Velmor_Gate_Step1);
      f_.GateProcessEngage = true;
      f_.GateStep1 = true;
      startRoutine(GateActivation());
    }
  }
  if (f_.GateRotate) {
    if (c_->ro == kFullTurn) c_->ro = 0.0f;
    turnStep(kSpinStep);
  }
  if (!f_.GateStep2) return;
  if (c_->ro == kFullTurn) {
    c_->ro = 0.0f;
    turnStep(kSpinStep);
  } else if (c_->ro == kStopAngle) {
    stop(c_->Velmor_Gate_RotateLoop);
    f_.GateStep1 = false;
    if (world_->status.GateOpen()) return;  // holds at the stop until the horizon has closed
    if (world_->dial.TotalAdress != row_->ownAddress) {
      f_.VortexOpen = true;
      playUnlessPlaying(world_->horizon.OpenGate);
      f_.GateStep2 = false;
    } else {
      ResetDial();
    }
  } else {
    turnStep(kSpinStep);
  }
}

void SecondStyleConsole::afterResetBlock() {
  if (c_->ro == kFullTurn) {
    c_->ro = 0.0f;
    turnStep(kSpinOutStep);
  } else if (c_->ro == kStopAngle) {
    stopAtRest();
  } else {
    turnStep(kSpinOutStep);
  }
}

void SecondStyleConsole::stopAtRest() {
  ResetDial();
  f_.GateProcessEngage = false;
  f_.ResetGate = false;
  f_.GateAfterReset = false;
  stop(c_->Velmor_Gate_RotateLoop);
}

}  // namespace game
