#pragma once

#include "engine/scene/component.h"

namespace game {

// The home world's gate-style switch. For now it only keeps the gate manager's references to the two
// gate models, the console and the options button current, which the console proximity needs; the
// style swap itself comes with the second gate style.
class TeleportGateEgypt : public engine::ComponentOf<TeleportGateEgypt> {
 public:
  void onCreate() override;
  void onFrame() override;

 private:
  void findGates();
};

}  // namespace game
