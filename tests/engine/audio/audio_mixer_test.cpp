/*
 * Checks how a mixer finds its groups and how volumes in decibels turn into gains. A group matches
 * on its last name or on a path ending, and the gain it reports already includes the mixer's
 * exposed master volume.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AudioMixer, FindsGroupsByNameOrPathTail) {
  AudioMixer mixer("Template");
  auto victory = mixer.addGroup("Master/HUD/HUDVictory");
  mixer.addGroup("Master/HUD/HUDVictoryLong");
  auto impact = mixer.addGroup("Impact");

  auto found = mixer.findMatchingGroups("HUDVictory");
  // The match covers whole names: HUDVictoryLong only begins with the wanted text and stays out.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], victory);
  EXPECT_EQ(found[0]->name(), "HUDVictory");
  EXPECT_EQ(mixer.findMatchingGroups("HUD/HUDVictory").size(), 1u);
  EXPECT_EQ(mixer.findMatchingGroups("Impact").at(0), impact);
  EXPECT_TRUE(mixer.findMatchingGroups("Pickup").empty());
  EXPECT_TRUE(mixer.findMatchingGroups("").empty());
  EXPECT_NE(victory->id(), impact->id());
}

TEST(AudioMixer, ExposedParametersInDecibels) {
  AudioMixer mixer("Template");
  EXPECT_EQ(mixer.getFloat(kMasterVolumeParameter), 0.0f);
  EXPECT_FALSE(mixer.setFloat("Nope", 1.0f));
  EXPECT_FALSE(mixer.getFloat("Nope").has_value());

  struct Row {
    float gain, decibels;
  };
  // Halving the gain is 20 * log10(0.5) = -6.0206 dB; zero and negative gains, which have no
  // logarithm, give the floor of -60.
  for (const Row row :
       {Row{1.0f, 0.0f}, Row{0.5f, -6.0206f}, Row{2.0f, 6.0206f}, Row{0.0f, -60.0f}, Row{-3.0f, -60.0f}}) {
    EXPECT_NEAR(gainToDecibels(row.gain), row.decibels, 1e-3f) << row.gain;
  }
  EXPECT_TRUE(mixer.setFloat(kMasterVolumeParameter, gainToDecibels(0.5f)));
  EXPECT_NEAR(mixer.masterGain(), 0.5f, 1e-6f);
  auto group = mixer.addGroup("Master/SFX");
  group->setVolumeDecibels(-6.0206f);
  // The group's own 0.5 times the master's 0.5.
  EXPECT_NEAR(group->gain(), 0.25f, 1e-5f);
}

}  // namespace
}  // namespace engine
