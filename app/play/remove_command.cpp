#include <fmt/format.h>

#include <algorithm>

#include "app/options.h"
#include "app/play/commands.h"
#include "app/play/targets.h"
#include "app/script_runner.h"
#include "engine/engine.h"

namespace app::play {

// The benches price one more enemy by playing a fight to a moment twice, once with some of its enemies
// taken out there: only their count differs. The farthest from the view go first, so that what the player
// faces stays as it was.
std::string remove(ScriptRunner& runner, const ScriptLine& line) {
  const std::string name = nameAfter(line, 0, 1);
  const auto count = static_cast<std::size_t>(*parseReal(line.args.back(), 0.0f, kMaxCommandSeconds));
  engine::Scene* scene = runner.engine().activeScene();
  if (scene == nullptr) return "remove: no scene";
  std::vector<engine::Handle<engine::SceneObject>> standing = standingByDistance(runner, name);
  const std::size_t removed = std::min(count, standing.size());
  for (std::size_t i = 0; i < removed; ++i) scene->destroy(*standing[standing.size() - 1 - i]);
  runner.out() << fmt::format("remove: {} of {} {}\n", removed, standing.size(), name);
  return {};
}

}  // namespace app::play
