#include "scenes/travel_kit.h"

namespace scenes {

void registerTemplateScenes(engine::SceneRegistry& /*registry*/) {}

}  // namespace scenes
