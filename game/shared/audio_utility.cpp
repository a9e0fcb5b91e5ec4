/*
 * Plays one-shot sounds and sets the master volume through the mixers of a scene's AudioManager.
 * CreateSFX routes its source through GetAudioGroup, which turns the enum value into a group name
 * and searches the mixers for it. Routing and volume calls share one cached manager handle, filled
 * by the first call that finds a manager. Volumes are linear for callers and decibels in the
 * mixers.
 */
#include "game/shared/audio_utility.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/shared/timed_self_destruct.h"

namespace game {

engine::Handle<AudioManager> AudioUtility::m_AudioManager;

namespace {

// Indexed by the enum's value in nameOf, so the order must match AudioGroups and a new member
// needs its name at the same position.
constexpr std::array<std::string_view, 10> kGroupNames = {
    "DamageTick",  "Impact",         "EnemyDetection",      "Pickup",
    "WeaponShoot", "WeaponOverheat", "WeaponChargeBuildup", "WeaponChargeLoop",
    "HUDVictory",  "HUDObjective"};

}  // namespace

std::vector<engine::Handle<engine::MixerGroup>> AudioManager::FindMatchingGroups(
    std::string_view subPath) const {
  for (const auto& mixer : audioMixers) {
    if (!mixer) continue;
    auto groups = mixer->findMatchingGroups(subPath);
    if (!groups.empty()) return groups;
  }
  return {};
}

void AudioManager::SetFloat(std::string_view name, float value) const {
  for (const auto& mixer : audioMixers) {
    if (mixer) mixer->setFloat(name, value);
  }
}

void AudioManager::GetFloat(std::string_view name, float& value) const {
  value = 0.0f;
  for (const auto& mixer : audioMixers) {
    if (!mixer) continue;
    // A first mixer without the parameter gives 0; later mixers are not asked.
    value = mixer->getFloat(name).value_or(0.0f);
    return;
  }
}

std::string_view AudioUtility::nameOf(AudioGroups group) {
  return kGroupNames[static_cast<std::size_t>(group)];
}

AudioManager* AudioUtility::manager(engine::Scene& scene) {
  if (!m_AudioManager) {
    AudioManager* found = scene.findComponent<AudioManager>();
    m_AudioManager = engine::Handle<AudioManager>(found);
  }
  return m_AudioManager.get();
}

engine::Handle<engine::MixerGroup> AudioUtility::GetAudioGroup(engine::Scene& scene, AudioGroups group) {
  const std::string_view name = nameOf(group);
  if (AudioManager* audio = manager(scene)) {
    auto groups = audio->FindMatchingGroups(name);
    if (!groups.empty()) return groups.front();
  }
  scene.engine().log().warning("Didn't find audio group for " + std::string(name));
  return {};
}

void AudioUtility::CreateSFX(engine::Scene& scene, engine::Handle<engine::AudioClip> clip,
                             engine::Vec3 position, AudioGroups group, float spatialBlend,
                             float rolloffDistanceMin) {
  engine::SceneObject& impact = scene.createObject("SFX");
  impact.setPosition(position);
  auto& source = impact.addComponent<engine::SoundSource>();
  // Read before the clip handle is moved into the source below. Without a clip the lifetime is 0,
  // so the object goes as soon as the clock passes its creation time.
  const float length = clip ? clip->length() : 0.0f;
  source.setClip(std::move(clip));
  source.spatialBlend = spatialBlend;
  source.setMinDistance(rolloffDistanceMin);
  source.play();
  source.setOutputGroup(GetAudioGroup(scene, group));
  impact.addComponent<TimedSelfDestruct>().lifeTime = length;
}

void AudioUtility::SetMasterVolume(engine::Scene& scene, float value) {
  // The logarithm needs a positive input: 0 or less becomes 0.001, hence 20 * -3 = -60 dB.
  const float gain = value > 0.0f ? value : kSilentGain;
  if (AudioManager* audio = manager(scene))
    audio->SetFloat(engine::kMasterVolumeParameter, 20.0f * std::log10(gain));
}

float AudioUtility::GetMasterVolume(engine::Scene& scene) {
  float decibels = 0.0f;
  if (AudioManager* audio = manager(scene)) audio->GetFloat(engine::kMasterVolumeParameter, decibels);
  // Inverse of SetMasterVolume: -60 dB gives 0.001, and the 0 dB left when no manager exists gives
  // 1.
  return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace game
