#pragma once

#include "engine/engine.h"

namespace engine {

// Whether video players decode pictures. Headless runs leave it off: clips still end by game time.
class VideoSystem : public EngineSystem {
 public:
  explicit VideoSystem(bool decodeFrames) : decodeFrames_(decodeFrames) {}
  bool decodeFrames() const { return decodeFrames_; }

 private:
  bool decodeFrames_;
};

}  // namespace engine
