#pragma once

#include <string>

#include "engine/scene/resources.h"

namespace game::zeltra {

// A kind of view (interior, exterior, ...), shared between objects; view targets and camera settings
// refer to one by identity.
class CameraView : public engine::Resource {
 public:
  static constexpr const char* kResourceKind = "camera view";

  std::string m_ID = "Camera View";
  const std::string& ID() const { return m_ID; }
};

// How a view reads in a log line: its name (the last piece of its path) and its kind, "Exterior (camera
// view)"; "none" for no view.
std::string textOf(const CameraView* view);

}  // namespace game::zeltra
