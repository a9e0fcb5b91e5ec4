#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Resources;
class Scene;
class SceneObject;
}  // namespace engine

// The combat template's shared pieces: its mixer, its scene-wide managers and its player.
namespace scenes::kit {

inline constexpr const char* kTemplateMixerPath = "Audio/TemplateMixer";

// "AudioManager" holding the template mixer, with one group per template sound kind.
engine::SceneObject& templateAudio(engine::Scene& scene);
// "GameManager": actors, objectives, enemies and the game flow, with its black "EndGameFade" overlay.
engine::SceneObject& templateManagers(engine::Scene& scene);
// "Player": mover capsule (its physics material named "Player"), controller, input handler, jetpack,
// health and actor, with its camera "Main Camera", its aim point "AimPoint" and its sound "PlayerAudio".
engine::SceneObject& templatePlayer(engine::Scene& scene, engine::Vec3 position);

// The template's blaster: a weapon template "Blaster" with its muzzle, firing "BlasterShot" projectiles.
engine::Handle<engine::SceneObject> templateBlaster(engine::Scene& scene);
// The player's nine weapon slots on "Player", held in "WeaponSocket" under its camera, starting with
// the blaster.
void templateWeapons(engine::Scene& scene, engine::SceneObject& player);
// "TemplateEnemy" kind of enemy: health, actor, eyes, a body collider and the blaster; it drops loot.
engine::SceneObject& templateEnemy(engine::Scene& scene, std::string name, engine::Vec3 position);
// The compass marker of an enemy: a dot that turns red while the enemy has a target.
engine::Handle<engine::SceneObject> compassEnemyMarker(engine::Resources& resources);
// "HudCanvas": the whole combat HUD and the pause menu (template_hud.cpp).
engine::SceneObject& templateHud(engine::Scene& scene);
// A win message for the game flow: a template whose DisplayMessage shows `message` as a notification.
engine::Handle<engine::SceneObject> winMessageTemplate(engine::Scene& scene, std::string message);

}  // namespace scenes::kit
