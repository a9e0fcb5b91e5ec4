#include "scenes/travel_kit.h"

namespace scenes::kit {

void homeWorldTravel(engine::Scene& /*scene*/, engine::SceneObject& /*gate*/) {}

}  // namespace scenes::kit

namespace scenes {

void registerTravelScenes(engine::SceneRegistry& /*registry*/) {}

}  // namespace scenes
