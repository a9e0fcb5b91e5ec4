/*
 * Builds the parts a combat template scene starts from: the audio manager and its mixer, the game
 * managers with the end-of-game fade, and the player with its camera and sounds. The functions put
 * objects into the scene they are given and link the components through handles, so that code
 * finding the player's parts by name or component has to run after them. The mixer is stored in
 * the engine's resources, so scenes of one engine share it.
 */
#include "scenes/template_kit.h"

#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/character_mover.h"
#include "engine/scene/scene.h"
#include "game/player/template/actors.h"
#include "game/player/template/audio_utility.h"
#include "game/player/template/enemy_manager.h"
#include "game/player/template/game_flow_manager.h"
#include "game/player/template/health.h"
#include "game/player/template/jetpack.h"
#include "game/player/template/objectives.h"
#include "game/player/template/player_character_controller.h"
#include "game/player/template/player_input_handler.h"
#include "scenes/scene_kit.h"

namespace scenes::kit {

namespace {

constexpr float kPlayerRadius = 0.35f;
constexpr float kPlayerHeight = 1.8f;
constexpr float kVictorySeconds = 2.5f;
constexpr float kPlayerSoundSeconds = 0.3f;
constexpr int kPlayerHealth = 100;
constexpr int kPlayerAffiliation = 0;
constexpr engine::Vec2 kFadeSize{4000.0f, 4000.0f};

// Looks the path up first and builds a mixer only when nothing is stored there, so a second scene
// gets the first one's mixer.
engine::Handle<engine::AudioMixer> templateMixer(engine::Scene& scene) {
  engine::Resources& resources = scene.engine().resources();
  if (auto existing = resources.load<engine::AudioMixer>(kTemplateMixerPath)) return existing;
  auto mixer = std::make_unique<engine::AudioMixer>("TemplateMixer");
  // Walks the enum by number from 0 up to and including HUDObjective. The values must stay
  // consecutive with HUDObjective last: one added after it would get no group.
  for (int g = 0; g <= static_cast<int>(game::AudioUtility::AudioGroups::HUDObjective); ++g) {
    mixer->addGroup("Master/" + std::string(game::AudioUtility::nameOf(static_cast<game::AudioUtility::AudioGroups>(g))));
  }
  return resources.add(kTemplateMixerPath, std::move(mixer));
}

}  // namespace

engine::SceneObject& templateAudio(engine::Scene& scene) {
  engine::SceneObject& audio = group(scene, "AudioManager");
  audio.addComponent<game::AudioManager>().audioMixers.push_back(templateMixer(scene));
  return audio;
}

engine::SceneObject& templateManagers(engine::Scene& scene) {
  engine::SceneObject& managers = group(scene, "GameManager");
  managers.addComponent<game::ActorsManager>();
  managers.addComponent<game::ObjectiveManager>();
  managers.addComponent<game::EnemyManager>();
  auto& flow = managers.addComponent<game::GameFlowManager>();
  flow.victorySound = engine::registerClip(scene.engine().resources(), "Sounds/Victory", kVictorySeconds);

  engine::SceneObject& overlay = canvas(scene, "EndGameCanvas");
  engine::SceneObject& fade = panel(scene, "EndGameFade", overlay, {0.0f, 0.0f}, kFadeSize, {0.0f, 0.0f, 0.0f, 1.0f});
  // From here on `group` names this component and hides the kit's group() for the rest of the
  // function.
  auto& group = fade.addComponent<game::FadeGroup>();
  group.alpha = 0.0f;
  flow.endGameFadeCanvasGroup = engine::Handle<game::FadeGroup>(&group);
  // The panel is opaque black but starts inactive with its group at alpha 0, so showing it takes
  // both activating the object and raising the alpha.
  fade.setActive(false);
  return managers;
}

engine::SceneObject& templatePlayer(engine::Scene& scene, engine::Vec3 position) {
  engine::SceneObject& player = group(scene, "Player", nullptr, position);
  player.setTag("Player");
  // The centre is lifted by half the height, 1.8 * 0.5 = 0.9, so the body spans 0 to 1.8 above the
  // player's origin and `position` is where the feet go.
  player.addComponent<engine::CharacterMover>(kPlayerRadius, kPlayerHeight,
                                              engine::Vec3(0.0f, kPlayerHeight * 0.5f, 0.0f));
  auto& controller = player.addComponent<game::PlayerCharacterController>();
  player.addComponent<game::PlayerInputHandler>();
  auto& jetpack = player.addComponent<game::Jetpack>();
  player.addComponent<game::Health>().maxHealth = kPlayerHealth;
  auto& actor = player.addComponent<game::Actor>();
  actor.affiliation = kPlayerAffiliation;

  // The practice level finds this child by the name "Main Camera" to hang a point on it; renaming
  // it here breaks that lookup.
  engine::SceneObject& camera = group(scene, "Main Camera", &player);
  camera.setTag("MainCamera");
  controller.playerCamera = engine::Handle<engine::Camera>(&camera.addComponent<engine::Camera>());
  camera.addComponent<engine::SoundListener>();
  actor.aimPoint = group(scene, "AimPoint", &player).handle();

  engine::Resources& resources = scene.engine().resources();
  // Footsteps, jumps, landings and falls share this one source and differ by clip; the jetpack
  // gets a source of its own below.
  auto& voice = sound(scene, "PlayerAudio", &player, kPlayerSoundSeconds);
  controller.audioSource = engine::Handle<engine::SoundSource>(voice.getComponent<engine::SoundSource>());
  controller.footstepSFX = engine::registerClip(resources, "Sounds/Footstep", kPlayerSoundSeconds);
  controller.jumpSFX = engine::registerClip(resources, "Sounds/Jump", kPlayerSoundSeconds);
  controller.landSFX = engine::registerClip(resources, "Sounds/Land", kPlayerSoundSeconds);
  controller.fallDamageSFX = engine::registerClip(resources, "Sounds/FallDamage", kPlayerSoundSeconds);
  auto& thrust = sound(scene, "JetpackAudio", &player, kPlayerSoundSeconds, true);
  jetpack.audioSource = engine::Handle<engine::SoundSource>(thrust.getComponent<engine::SoundSource>());
  jetpack.jetpackSFX = thrust.getComponent<engine::SoundSource>()->clip();
  return player;
}

}  // namespace scenes::kit
