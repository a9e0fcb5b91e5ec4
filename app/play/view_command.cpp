/*
 * Prints one line telling how the main camera sees a named object. A missing object or camera is
 * printed as a result too, and the returned string is empty in each case.
 */
#include <cmath>

#include "app/play/commands.h"
#include "app/script_runner.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/render/sight.h"

namespace app::play {

std::string printView(ScriptRunner& runner, const std::string& name) {
  engine::Scene* scene = runner.engine().activeScene();
  engine::SceneObject* object = scene != nullptr ? scene->findAny(name) : nullptr;
  if (object == nullptr) {
    runner.out() << "view " << name << " missing\n";
    return {};
  }
  // The scene needs no check of its own here, because without one the object would have been null
  // above.
  const engine::Camera* camera = engine::findMainCamera(*scene);
  if (camera == nullptr) {
    runner.out() << "view " << name << " no camera\n";
    return {};
  }
  const engine::Sight sight = engine::sightOf(*camera, *object);
  runner.out() << "view " << name << ' ' << engine::verdictName(sight.verdict);
  // The line grows by verdict: what hides the object is added only when it is hidden, the counts
  // and position whenever it is drawn.
  if (sight.verdict == engine::SightVerdict::Hidden) runner.out() << " by " << sight.hiddenBy;
  if (sight.verdict != engine::SightVerdict::NotDrawn) {
    // Screen coordinates are rounded to whole numbers and the distance to hundredths, so 12.346
    // prints as 12.35.
    runner.out() << ' ' << sight.pointsSeen << '/' << sight.pointsTried << " at=("
                 << ScriptRunner::formatNumber(std::round(sight.screenPoint.x)) << ','
                 << ScriptRunner::formatNumber(std::round(sight.screenPoint.y)) << ") distance="
                 << ScriptRunner::formatNumber(std::round(sight.screenPoint.z * 100.0f) / 100.0f);
  }
  runner.out() << '\n';
  return {};
}

}  // namespace app::play
