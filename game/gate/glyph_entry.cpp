#include "game/gate/glyph_entry.h"

#include "engine/scene/scene_object.h"
#include "game/shared/scene_helpers.h"

namespace game {

bool enterGlyph(WorldGateState& gate, int number) {
  if (number < 1 || number > kGlyphKeys || gate.Touch[static_cast<std::size_t>(number)]) return false;
  const auto n = static_cast<std::size_t>(number);
  gate.Touch[n] = true;
  gate.checktouch = true;
  ++gate.AdressCount;
  gate.TotalAdress += std::to_string(number);
  setLocalZ(gate.Symbole[n], gate.SymboleZOpen[n]);
  setLocalZ(gate.SymboleOpen[n], gate.SymboleZ[n]);
  return true;
}

}  // namespace game
