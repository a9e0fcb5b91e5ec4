#pragma once

// The clip the video decoder's tests read, made at build time by support/write_decoder_clip.cpp.
namespace engine::testing {

inline constexpr int kDecoderClipWidth = 32;
inline constexpr int kDecoderClipHeight = 16;
inline constexpr int kDecoderClipFps = 16;
inline constexpr int kDecoderClipFrames = 16;  // one second

}  // namespace engine::testing
