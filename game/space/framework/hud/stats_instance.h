#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/space/framework/hud/ui_fill_bar_controller.h"
#include "game/space/framework/world/tamrik_text.h"

namespace game::zeltra {

// One row of a stats panel: a label, a value text and a bar, each shown only when the row uses it.
class StatsInstance : public engine::ComponentOf<StatsInstance> {
 public:
  engine::Handle<TamrikText> labelText;
  engine::Handle<TamrikText> valueText;
  engine::Handle<UIFillBarController> fillBar;

  // A row copied from an object template points at its own texts and bar.
  void onCreate() override;
  void Set(const std::string& label, const std::string& value, float bar);
  void Set(const std::string& label, const std::string& value);
  void Set(const std::string& label, float bar);

 private:
  void setLabel(const std::string& label);
  void setValue(const std::string* value);
  void setBar(const float* bar);
};

}  // namespace game::zeltra
