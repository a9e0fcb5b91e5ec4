#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/resources.h"

namespace engine {

// A sound by resource path. Content that ships no file for a sound registers it with the length the
// game expects (gate code times other sounds off it), and it plays as silence of that length.
class AudioClip : public Resource {
 public:
  static constexpr const char* kResourceKind = "audio clip";

  AudioClip(float lengthSeconds, std::string file) : length_(lengthSeconds), file_(std::move(file)) {}

  float length() const { return length_; }
  // The file on disk, empty for a silent clip.
  const std::string& file() const { return file_; }
  bool silent() const { return file_.empty(); }

 private:
  float length_;
  std::string file_;
};

// Registers a clip at `path`: the file under `root` where one exists (its own length then wins),
// otherwise silence of `lengthSeconds`.
Handle<AudioClip> registerClip(Resources& resources, std::string_view path, float lengthSeconds,
                               const std::string& root = {});

// Lets a clip load on first request from a sound file under `root` (tried as given, then with the usual
// extensions). A path with no file stays empty.
void installClipLoader(Resources& resources, std::string root);

}  // namespace engine
