#pragma once

#include "engine/scene/component.h"

namespace game {

// The practice props the rifle's bullets drive. Each only takes the flag a hit sets; what a prop does
// with it (falling, exploding) is its scene's business.
class TargetScript : public engine::ComponentOf<TargetScript> {
 public:
  bool isHit = false;
};

class ExplosiveBarrelScript : public engine::ComponentOf<ExplosiveBarrelScript> {
 public:
  bool explode = false;
};

class GasTankScript : public engine::ComponentOf<GasTankScript> {
 public:
  bool isHit = false;
};

}  // namespace game
