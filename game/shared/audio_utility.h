#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Scene;
}

namespace game {

// The scene's mixers. Empty entries are allowed and skipped.
class AudioManager : public engine::ComponentOf<AudioManager> {
 public:
  std::vector<engine::Handle<engine::AudioMixer>> audioMixers;

  // The matching groups of the first mixer that has any.
  std::vector<engine::Handle<engine::MixerGroup>> FindMatchingGroups(std::string_view subPath) const;
  void SetFloat(std::string_view name, float value) const;
  // 0 when no mixer is present; otherwise the first present mixer's value.
  void GetFloat(std::string_view name, float& value) const;
};

struct AudioUtility {
  // The member's name is the group path searched for.
  enum class AudioGroups {
    DamageTick,
    Impact,
    EnemyDetection,
    Pickup,
    WeaponShoot,
    WeaponOverheat,
    WeaponChargeBuildup,
    WeaponChargeLoop,
    HUDVictory,
    HUDObjective,
  };
  static std::string_view nameOf(AudioGroups group);

  // Empty when no mixer has the group; a warning names it and the caller plays through the default output.
  static engine::Handle<engine::MixerGroup> GetAudioGroup(engine::Scene& scene, AudioGroups group);
  // A one-shot sound on an object of its own, which goes when the clip ends.
  static void CreateSFX(engine::Scene& scene, engine::Handle<engine::AudioClip> clip, engine::Vec3 position,
                        AudioGroups group, float spatialBlend, float rolloffDistanceMin);
  // Linear gain, 1 unchanged; written to every mixer's "MasterVolume" in decibels.
  static void SetMasterVolume(engine::Scene& scene, float value);
  static float GetMasterVolume(engine::Scene& scene);

  // Class-wide, looked up again once the cached manager is gone (a new scene).
  static engine::Handle<AudioManager> m_AudioManager;

 private:
  static AudioManager* manager(engine::Scene& scene);
};

// Below this a gain is written as this floor (-60 dB), not as minus infinity.
inline constexpr float kSilentGain = 0.001f;

}  // namespace game
