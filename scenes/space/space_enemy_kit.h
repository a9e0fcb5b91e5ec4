#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/scene.h"
#include "game/space/framework/spawning/wave_controller.h"
#include "game/space/framework/vehicles/game_agent.h"
#include "game/space/framework/vehicles/vehicle.h"

// Enemy ships for the space scenes: armed, shielded fighters and a turreted capital ship, each flown by an
// AI pilot that hunts ships of the player's team, and waves of fighters that warp in.
namespace scenes::space {

// The two sides' radar teams, as data assets by path.
inline constexpr const char* kPlayerTeam = "Space/Teams/Player";
inline constexpr const char* kEnemyTeam = "Space/Teams/Enemy";

// An enemy fires at a ship of the player's team once one comes this near, and keeps after it out to
// kEnemyPursuitRange; world units.
inline constexpr float kEnemyDetectionRange = 200.0f;
inline constexpr float kEnemyPursuitRange = 1200.0f;

struct EnemyShip {
  engine::SceneObject& ship;
  game::zeltra::GameAgent& pilot;  // under the ship, so it leaves the fight with the ship's wreck
};

// Puts the player's `ship` on the radar on the player's team, while a pilot is aboard, so that enemies
// find it.
void playerOnRadar(engine::Scene& scene, engine::SceneObject& ship);

// An enemy fighter `name` at `at` in `parent`'s frame (none for a root): hull, engines, a twin gun on trigger
// 0, a shield, a radar entry of the enemy team, a target selector kept on the nearest ship in sight of the
// player's team, and a pilot "<name> Pilot" whose behaviour selector avoids obstacles first, then fights,
// then patrols (the patrol's route is the caller's to set). The pilot is not seated: a spawn seats it, or
// `seatAtStart` does. Destroyed, the fighter blows apart and leaves the scene until it is restored.
EnemyShip enemyFighter(engine::Scene& scene, const std::string& name, engine::Vec3 at,
                       engine::SceneObject* parent = nullptr);

// A wave `name` of `count` enemy fighters ("<name> 1", "<name> 2", ...) at `at`, hidden until the wave's
// `Spawn()` warps them in: by default the group is first moved in front of the main camera. Once in, they
// patrol a ring round the group's centre until a ship of the player's team comes near.
game::zeltra::WaveController& enemyWave(engine::Scene& scene, const std::string& name, engine::Vec3 at,
                                        int count);

// An enemy capital ship `name` at `at` in `parent`'s frame (none for a root): a long hull with four gun
// turrets on gimbals, flown by a pilot "<name> Pilot" (seated at start) whose selector avoids obstacles
// first, then fights broadside. Destroyed, it blows apart and leaves the scene.
EnemyShip enemyCapitalShip(engine::Scene& scene, const std::string& name, engine::Vec3 at,
                           engine::SceneObject* parent = nullptr);

// Brings `wave` in the first time a pilot of the player's flies `ship` `distance` or more from `from`.
void warpInWhenFlownOut(game::zeltra::WaveController& wave, game::zeltra::Vehicle& ship,
                        engine::SceneObject& from, float distance);

// A line of `hud` at `at` that counts the wave's ships in the fight ("RAIDER 3" for a wave "Raider") and
// says "WAVE DESTROYED" once they are all down.
void waveReadout(engine::Scene& scene, engine::SceneObject& hud, game::zeltra::WaveController& wave,
                 engine::Vec2 at);

// Lets every enemy ship under `root` take on a ship of the player's team from `range` away instead of
// kEnemyDetectionRange (up to kEnemyPursuitRange, out to which it keeps after one).
void huntFrom(engine::SceneObject& root, float range);

// Gives every enemy fighter under `root` runs at its target and breaks between them of lengths drawn from
// `runs` and `breaks`, in seconds, instead of the framework's 10 to 20 and 5 to 10.
void runsAndBreaks(engine::SceneObject& root, engine::Vec2 runs, engine::Vec2 breaks);

// Seats `enemy`'s pilot at the scene's start, for a ship that no spawn brings in.
void seatAtStart(const EnemyShip& enemy);

}  // namespace scenes::space
