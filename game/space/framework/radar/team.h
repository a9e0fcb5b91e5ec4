#pragma once

#include "engine/scene/resources.h"
#include "engine/ui/color.h"

namespace game::zeltra {

// A side in a fight. Radar displays colour its members by it; compared by identity.
class Team : public engine::Resource {
 public:
  static constexpr const char* kResourceKind = "team";

  engine::Color defaultColor = engine::kWhite;

  engine::Color DefaultColor() const { return defaultColor; }
};

// A kind of radar target (fighter, capital ship, gate), for selectors that pick only some kinds.
class TrackableType : public engine::Resource {
 public:
  static constexpr const char* kResourceKind = "trackable type";
};

}  // namespace game::zeltra
