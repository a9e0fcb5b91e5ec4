/*
 * Checks how a sound file becomes a clip and then a voice, using a WAV written to a scratch
 * folder. The fixture writes that file before each test and removes the folder afterwards. One
 * test registers clips against the folder; the others start the file as voices on a mixer backend,
 * which they open first. A missing file must still give a usable clip or voice.
 */
#include "engine/desktop/sdl_mixer_backend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

constexpr std::uint32_t kRate = 8000;

// A mono 16-bit PCM WAV of `samples` silent samples.
void writeWav(const std::filesystem::path& path, std::uint32_t samples) {
  // RIFF numbers are little-endian and these go out in the host's byte order, so the file reads
  // correctly only where the host is little-endian.
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const std::uint32_t bytes = samples * 2;
  out << "RIFF";
  // Counts what follows this field: 36 bytes of headers plus the data. For 2000 samples that is
  // 4000 data bytes, so 4036.
  u32(36 + bytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(bytes);
  for (std::uint32_t i = 0; i < samples; ++i) u16(0);
}

class SoundFileTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    root_ = engine::testing::uniqueTempDir("wayring-sounds");
    std::filesystem::create_directories(root_ / "Sounds");
    // 8000 / 4 is 2000 samples, a quarter of a second: the 0.25 the clip test expects in place of
    // the 3.0 it passes.
    writeWav(root_ / "Sounds" / "Press1.wav", kRate / 4);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    std::filesystem::remove_all(root_);
  }
  VoiceRequest press() const {
    VoiceRequest request;
    request.clipPath = "Sounds/Press1";
    request.file = (root_ / "Sounds" / "Press1.wav").string();
    return request;
  }
  std::filesystem::path root_;
};

TEST_F(SoundFileTest, ClipsTakeTheirFilesLengthOrStaySilent) {
  Handle<AudioClip> press = registerClip(engine_.resources(), "Sounds\\Press1", 3.0f, root_.string());
  EXPECT_NEAR(press->length(), 0.25f, 1e-3f);
  EXPECT_FALSE(press->silent());
  Handle<AudioClip> rotate = registerClip(engine_.resources(), "Sounds\\StartRotate", 3.0f, root_.string());
  EXPECT_EQ(rotate->length(), 3.0f);
  EXPECT_TRUE(rotate->silent());

  installClipLoader(engine_.resources(), root_.string());
  // Registered with a backslash, found with a slash: both spellings must reach the same clip.
  EXPECT_EQ(engine_.resources().load<AudioClip>("Sounds/Press1"), press);
  EXPECT_FALSE(engine_.resources().load<AudioClip>("Sounds/Nothing"));
}

TEST_F(SoundFileTest, MixerBackendOpensWithoutADeviceAndPlaysFiles) {
  SdlMixerBackend backend(engine_.log());
  ASSERT_TRUE(backend.open()) << (logLines_.empty() ? "" : logLines_.back());
  VoiceRequest request = press();
  request.group = 3;
  const VoiceId voice = backend.start(request);
  EXPECT_NE(voice, kNoVoice);
  backend.setGain(voice, 0.5f);
  backend.stop(voice);
  // Stopping a voice twice must be harmless.
  backend.stop(voice);
  request.file = (root_ / "missing.wav").string();
  EXPECT_NE(backend.start(request), kNoVoice) << "an unreadable file plays as silence";
  ASSERT_FALSE(logLines_.empty());
  EXPECT_NE(logLines_.back().find("missing.wav"), std::string::npos) << logLines_.back();
}

// SDL_mixer starts a channel playing even while the others are held; the backend holds it with them.
TEST_F(SoundFileTest, MixerBackendHoldsEveryChannelAndOnesStartedWhileHeld) {
  SdlMixerBackend backend(engine_.log());
  ASSERT_TRUE(backend.open()) << (logLines_.empty() ? "" : logLines_.back());
  VoiceRequest request = press();
  // Looping keeps the quarter-second file from running out between checks; a voice that had ended
  // could not be told from one that is not paused.
  request.loop = true;
  const VoiceId before = backend.start(request);
  EXPECT_FALSE(backend.voicePaused(before));
  backend.setPaused(true);
  const VoiceId during = backend.start(request);
  EXPECT_TRUE(backend.voicePaused(before));
  EXPECT_TRUE(backend.voicePaused(during));
  backend.setPaused(false);
  EXPECT_FALSE(backend.voicePaused(before));
  EXPECT_FALSE(backend.voicePaused(during));
  backend.stop(before);
  backend.stop(during);
  EXPECT_FALSE(backend.voicePaused(before)) << "a stopped voice has no channel";
}

}  // namespace
}  // namespace engine
