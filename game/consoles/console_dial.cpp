// The dial by hand, by planet button and its reset.
#include <string>

#include "game/consoles/console_helpers.h"
#include "game/consoles/second_style_console.h"
#include "game/shared/scene_helpers.h"
#include "game/travel/travel_addresses.h"

namespace game {

namespace {
constexpr float kLoopAwayMax = 0.101f;
constexpr float kLoopAwayMin = 0.1f;

// Dialling 7 and then 12 gives "7-12-" in the EachFollowed form and "7-12" otherwise.
void appendGlyph(std::string& address, int n, AddressForm form) {
  if (form == AddressForm::EachFollowed) {
    address += std::to_string(n) + "-";
    return;
  }
  if (!address.empty()) address += '-';
  address += std::to_string(n);
}

// The address a planet button writes: the world's second-style address, the lava world's in the form
// its button has always written.
std::string_view planetAddress(World world) {
  if (world == World::Lava) return kLavaConsoleAddress;
  return worldInfo(world).secondStyleAddress;
}
}  // namespace

void SecondStyleConsole::Glyph(int n) {
  if (n < 1 || n > kConsoleGlyphs) return;
  // A symbol counts once per address, a full dial takes no more, and nothing is taken while the
  // ring is still running out after a reset.
  if (c_->Touch[n] || c_->AdressCount > kFullDial - 1 || f_.GateAfterReset) return;
  console::playFromStart(c_->PressConsole1);
  ++c_->AdressCount;
  appendGlyph(world_->dial.TotalAdress, n, row_->rules->addressForm);
  console::setSprite(c_->Glyphe[n], c_->GlyphLit[n]);
  c_->Touch[n] = true;
  if (c_->AdressCount == kFullDial) {
    world_->panels.OptionShow = false;
    ShowOptions();
  }
}

void SecondStyleConsole::ResetDial() {
  // Lets a GateActivation that is waiting notice this reset later, even if ResetGate has been
  // lowered by then.
  ++resets_;
  f_.ResetGate = true;
  // Opening, ripple and closing share this step counter, so the next sequence must find it at 0.
  c_->VortexMat = 0;
  if (row_->gate.airBlasts) airEffects(false);
  console::setLoopRange(world_->horizon.VortexLoop, kLoopAwayMax, kLoopAwayMin);
  if (world_->status.GateOpen()) world_->status.requestClosing();
  world_->panels.OptionShow = false;
  ShowOptions();
  // With an activation engaged, the ring still has to reach its stop. stopAtRest calls ResetDial
  // again there and lowers these flags only afterwards, because this line raises GateAfterReset
  // once more.
  if (f_.GateProcessEngage) f_.GateAfterReset = true;
  f_.GateStep1 = false;
  f_.GateStep2 = false;
  console::playFromStart(c_->PressConsole1);
  f_.VortexSortie = false;
  f_.VortexEntre = false;
  c_->AuMax = 0.0f;
  for (int g = 1; g <= kConsoleGlyphs; ++g) console::setSprite(c_->Glyphe[g], c_->GlyphUnlit[g]);
  c_->Touch.fill(false);
  for (int g = 1; g <= kConsoleGlyphs; ++g) setMaterial(c_->RGlyph[g], c_->Normal);
  for (const auto& pair : c_->Chevron) {
    setMaterial(pair[0], c_->Normal);
    setMaterial(pair[1], c_->Normal);
  }
  // While engaged, ResetGate stays up so that the running routine sees it; otherwise no activation
  // needs it and it drops at once.
  if (f_.GateProcessEngage) {
    console::playFromStart(c_->VelmorGateFail);
  } else {
    f_.ResetGate = false;
  }
  c_->AdressCount = 0;
  world_->dial.TotalAdress.clear();
}

// Writes the whole address at once and sets the count to full, so Glyph refuses further symbols
// until a reset. Touch and the glyph sprites are left as they were.
void SecondStyleConsole::autodial(World world) {
  if (f_.GateAfterReset) return;
  world_->dial.TotalAdress = std::string(planetAddress(world));
  c_->AdressCount = kFullDial;
  ShowOptions();
}

}  // namespace game
