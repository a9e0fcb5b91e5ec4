/*
 * Records a dialled key in the gate's dial state, where the flag, the count and the address text
 * must change together.
 */
#include "game/gate/glyph_entry.h"

#include "engine/scene/scene_object.h"
#include "game/shared/scene_helpers.h"

namespace game {

bool enterGlyph(WorldGateState& gate, int number) {
  // The range test comes first, since it guards the index into Touch.
  if (number < 1 || number > kGlyphKeys || gate.dial.Touch[static_cast<std::size_t>(number)]) return false;
  pressGlyph(gate, number);
  return true;
}

void pressGlyph(WorldGateState& gate, int number) {
  const auto n = static_cast<std::size_t>(number);
  gate.dial.Touch.at(n) = true;
  gate.dial.checktouch = true;
  ++gate.dial.AdressCount;
  // Numbers are joined without a separator: key 3, then key 14, adds "314".
  gate.dial.TotalAdress += std::to_string(number);
  setLocalZ(gate.dial.Symbole[n], gate.dial.SymboleZOpen[n]);
  setLocalZ(gate.dial.SymboleOpen[n], gate.dial.SymboleZ[n]);
}

void enterShipGlyph(WorldGateState& gate, int number, std::string_view written) {
  gate.dial.Touch[static_cast<std::size_t>(number)] = true;
  gate.dial.checktouch = true;
  ++gate.dial.AdressCount;
  gate.dial.TotalAdress += written;
}

}  // namespace game
