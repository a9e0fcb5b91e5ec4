#pragma once

#include <string>

#include "engine/engine.h"

namespace engine {

// Whether video players decode pictures. Headless runs leave it off: clips still end by game time.
class VideoSystem : public EngineSystem {
 public:
  explicit VideoSystem(bool decodeFrames) : decodeFrames_(decodeFrames) {}
  bool decodeFrames() const { return decodeFrames_; }
  // A window opened after the media came up (or a test standing in for one) switches pictures on.
  void setDecodeFrames(bool on) { decodeFrames_ = on; }

  // Where the game makes the clips it has no file for; empty (the default, and always headless) means
  // it makes none and those clips play by length alone.
  const std::string& madeClipFolder() const { return madeClipFolder_; }
  void setMadeClipFolder(std::string folder) { madeClipFolder_ = std::move(folder); }

 private:
  bool decodeFrames_;
  std::string madeClipFolder_;
};

}  // namespace engine
