/*
 * Builds the log text of a view from its resource path.
 */
#include "game/space/framework/cameras/camera_view.h"

namespace game::zeltra {

std::string textOf(const CameraView* view) {
  if (view == nullptr) return "none";
  const std::string& path = view->path();
  const std::size_t slash = path.find_last_of('/');
  // A path without a slash is used whole.
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name + " (" + CameraView::kResourceKind + ")";
}

}  // namespace game::zeltra
