#include "scenes/travel_kit.h"

namespace scenes {

void registerPracticeRange(engine::SceneRegistry& /*registry*/) {}

}  // namespace scenes
