#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "engine/core/math.h"

namespace engine {

// The travel clips are made on the player's machine rather than shipped: small, low-resolution tunnels
// of swirling stripes, one colour and one swirl per clip, encoded with libav's own MPEG-4 encoder.
inline constexpr int kMadeClipWidth = 320;
inline constexpr int kMadeClipHeight = 180;
// 16 rather than 15 frames a second: every travel length (half seconds included) is a whole frame count,
// so a made clip's own duration equals the length the trip is timed by.
inline constexpr int kMadeClipFps = 16;

struct MadeClip {
  std::string path;  // resource path, without extension ("Videos/Travel"); the file is path + ".mp4"
  double seconds = 0.0;
  Vec3 colour{1.0f};  // the stripes' colour, 0 to 1; the gaps between them are a darker shade of it
  int arms = 3;       // how many stripes wind round the tunnel; the sign turns the swirl
};

// `$XDG_CACHE_HOME/wayring/clips`, else `~/.cache/wayring/clips`; empty when there is no home either.
std::filesystem::path defaultClipFolder();

// The file a clip is written to under `folder`.
std::filesystem::path madeClipFile(const std::filesystem::path& folder, const MadeClip& clip);

// Encodes `clip` into `file` (written beside it under another name and renamed, so a half-written clip
// never carries the real name). False, with the reason in `error`, when it cannot.
bool writeMadeClip(const std::filesystem::path& file, const MadeClip& clip, std::string& error);

// Makes every clip that `folder` (created on demand) lacks; one already there whose duration matches its
// length is kept. False, with the first reason in `error`, when one cannot be written; the others are
// still made.
bool makeClips(const std::filesystem::path& folder, std::span<const MadeClip> clips, std::string& error);

}  // namespace engine
