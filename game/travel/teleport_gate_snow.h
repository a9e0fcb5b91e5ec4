#pragma once

#include "engine/scene/component.h"

namespace game {

// The snow world's gate-style switch. For now its creation step only gives the gate manager the two
// gate models, the console and the options button; the console proximity reads the console from the
// manager's first frame on. The style swap itself comes with the second gate style.
class TeleportGateSnow : public engine::ComponentOf<TeleportGateSnow> {
 public:
  void onCreate() override;
};

}  // namespace game
