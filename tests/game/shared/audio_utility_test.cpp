/*
 * Tests volume control, group lookup and one-shot sounds against an audio manager with a known
 * list of mixers. The list begins with an empty entry, so the helpers must skip it before they
 * reach a usable mixer. Setting the volume writes to both mixers, while reading it back uses the
 * first one present.
 */
#include "game/shared/audio_utility.h"

#include <gtest/gtest.h>

#include "engine/audio/sound_source.h"
#include "game/combat/template_fixture.h"

namespace game {
namespace {

class AudioUtilityTest : public testing::TemplateFixture {
 protected:
  // Two mixers behind an empty entry; only the second has a "Pickup" group.
  void loadMixers() {
    load("Mixers", [this](engine::Scene& scene) {
      auto first = std::make_unique<engine::AudioMixer>("First");
      first->addGroup("Master/Impact");
      auto second = std::make_unique<engine::AudioMixer>("Second");
      second->addGroup("Master/SFX/Pickup");
      // The resources take over the mixers; the handles are kept so that tests can read the
      // parameters directly.
      first_ = engine_.resources().add("Audio/First", std::move(first));
      second_ = engine_.resources().add("Audio/Second", std::move(second));
      auto& manager = scene.createObject("AudioManager").addComponent<AudioManager>();
      manager.audioMixers = {engine::Handle<engine::AudioMixer>(), first_, second_};
    });
  }
  engine::Handle<engine::AudioMixer> first_;
  engine::Handle<engine::AudioMixer> second_;
};

TEST_F(AudioUtilityTest, MasterVolumeInDecibelsOnEveryMixer) {
  loadMixers();
  struct Row {
    float gain;
    float decibels;
  };
  for (const Row& row :
       {Row{1.0f, 0.0f}, Row{0.5f, -6.0206f}, Row{0.0f, -60.0f}, Row{-3.0f, -60.0f}, Row{2.0f, 6.0206f}}) {
    AudioUtility::SetMasterVolume(scene(), row.gain);
    EXPECT_NEAR(*first_->getFloat(engine::kMasterVolumeParameter), row.decibels, 1e-3f) << row.gain;
    EXPECT_NEAR(*second_->getFloat(engine::kMasterVolumeParameter), row.decibels, 1e-3f) << row.gain;
  }
  AudioUtility::SetMasterVolume(scene(), 0.5f);
  // The reverse step: 10^(-6.0206 / 20) is 0.5 again.
  EXPECT_NEAR(AudioUtility::GetMasterVolume(scene()), 0.5f, 1e-6f);
  // At -20 this mixer would read as 0.1, so an unchanged 0.5 proves it was not consulted.
  second_->setFloat(engine::kMasterVolumeParameter, -20.0f);  // only the first present mixer is read
  EXPECT_NEAR(AudioUtility::GetMasterVolume(scene()), 0.5f, 1e-6f);
}

TEST_F(AudioUtilityTest, WithoutAMixerTheVolumeReadsUnchanged) {
  load("Silent",
       [](engine::Scene& scene) { scene.createObject("AudioManager").addComponent<AudioManager>(); });
  AudioUtility::SetMasterVolume(scene(), 0.25f);
  // There is nowhere to store 0.25, so the reading falls back to full volume.
  EXPECT_FLOAT_EQ(AudioUtility::GetMasterVolume(scene()), 1.0f);
}

TEST_F(AudioUtilityTest, GroupsComeFromTheFirstMixerThatHasThemOrAWarning) {
  loadMixers();
  // The first mixer has just an impact group, so the search must go on to the second, where the
  // name matches the last part of the path.
  EXPECT_EQ(AudioUtility::GetAudioGroup(scene(), AudioUtility::AudioGroups::Pickup)->path(),
            "Master/SFX/Pickup");
  // Neither mixer has this group: the result is an empty handle, and the warning names the group.
  EXPECT_FALSE(AudioUtility::GetAudioGroup(scene(), AudioUtility::AudioGroups::HUDObjective));
  EXPECT_TRUE(logged("Didn't find audio group for HUDObjective"));
}

TEST_F(AudioUtilityTest, AOneShotGoesOnceItsClipHasRun) {
  loadMixers();
  auto clip = engine::registerClip(engine_.resources(), "Sounds/Blip", 0.5f);
  AudioUtility::CreateSFX(scene(), clip, {1.0f, 2.0f, 3.0f}, AudioUtility::AudioGroups::Pickup, 0.0f, 1.0f);
  engine::SceneObject* sfx = scene().findObject("SFX");
  ASSERT_NE(sfx, nullptr);
  const auto& source = *sfx->getComponent<engine::SoundSource>();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.outputGroup()->path(), "Master/SFX/Pickup");
  // The handle turns false once the object is gone, whereas the sfx pointer and source would
  // dangle.
  const engine::Handle<engine::SceneObject> handle = sfx->handle();
  // 0.5 s * 64 = 32 frames.
  frames(32);  // exactly the clip's length: still there
  EXPECT_TRUE(handle);
  frames(2);
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace game
