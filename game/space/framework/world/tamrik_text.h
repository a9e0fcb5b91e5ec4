#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/color.h"

namespace game::zeltra {

// The text label the framework's HUD and menus write through: it passes text and colour to the label on
// its own object. Without a label, writes are lost and reads give "" and white.
class TamrikText : public engine::ComponentOf<TamrikText> {
 public:
  virtual std::string text() const;
  virtual void setText(std::string value);
  virtual engine::Color color() const;
  virtual void setColor(engine::Color value);
};

}  // namespace game::zeltra
