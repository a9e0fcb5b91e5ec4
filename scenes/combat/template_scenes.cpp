#include <string>
#include <tuple>

#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game/combat/common/actors.h"
#include "game/combat/common/health.h"
#include "game/combat/enemies/enemy_manager.h"
#include "game/combat/flow/display_message.h"
#include "game/combat/flow/game_flow_manager.h"
#include "game/combat/flow/objectives.h"
#include "game/combat/player/jetpack.h"
#include "game/combat/player/pickup.h"
#include "game/combat/player/player_character_controller.h"
#include "game/core/world_table.h"
#include "game/props/levers.h"
#include "game/props/rendering/frustum_culling.h"
#include "game/props/scene_effects.h"
#include "game/props/world_props.h"
#include "scenes/combat/combat_scenes.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/template_kit.h"
#include "scenes/kit/travel_kit.h"

namespace scenes {

namespace {

using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kGroundColour{0.35f, 0.38f, 0.34f, 1.0f};
constexpr Vec4 kTargetColour{0.8f, 0.2f, 0.15f, 1.0f};
constexpr Vec4 kGoalColour{0.2f, 0.7f, 0.3f, 0.6f};
constexpr Vec4 kItemColour{0.9f, 0.8f, 0.2f, 1.0f};
constexpr Vec4 kHealColour{0.9f, 0.9f, 0.9f, 1.0f};
constexpr Vec3 kGroundSize{60.0f, 1.0f, 60.0f};
constexpr Vec3 kPlayerStart{0.0f, 0.0f, -20.0f};
constexpr float kHealAmount = 40.0f;
constexpr engine::Vec2 kMessageSize{900.0f, 120.0f};
constexpr engine::Vec2 kEndButtonSize{260.0f, 80.0f};
constexpr float kEndButtonSpacing = 170.0f;  // each button's centre from the middle
// The floor's edges: walls a little taller than the player, so nobody walks or is pushed off the level.
constexpr float kEdgeWallHeight = 2.5f;
constexpr float kEdgeWallThickness = 0.5f;
constexpr Vec4 kEdgeWallColour{0.45f, 0.47f, 0.44f, 1.0f};
constexpr const char* kWinMessage =
    "Practice complete: the drones are down, the crate found, the far end reached.";
constexpr Vec4 kPropColour{0.5f, 0.45f, 0.4f, 1.0f};
constexpr Vec4 kPromptColour{1.0f, 1.0f, 1.0f, 0.8f};
constexpr Vec4 kStatueColour{0.75f, 0.7f, 0.55f, 1.0f};
constexpr Vec4 kSpikeColour{0.3f, 0.3f, 0.33f, 1.0f};
constexpr Vec4 kSunColour{1.0f, 0.9f, 0.6f, 1.0f};
constexpr Vec4 kMoonColour{0.7f, 0.75f, 0.9f, 1.0f};
constexpr Vec4 kDaySky{0.45f, 0.65f, 0.9f, 1.0f};
constexpr Vec4 kNightSky{0.03f, 0.04f, 0.1f, 1.0f};
constexpr float kPropSoundSeconds = 1.0f;
// The lever: a post with a grip hinged on its top; the statue it raises stands a few steps behind it,
// sunk below the ground until then.
constexpr Vec3 kLeverAt{-10.0f, 0.5f, -20.0f};
constexpr Vec3 kLeverSize{0.3f, 1.0f, 0.3f};
// The trigger the player stands in to use the lever: it reaches as far as LeverLogic's Distance.
constexpr Vec3 kLeverReach{6.0f, 3.0f, 6.0f};
constexpr Vec3 kLeverHinge{0.0f, 0.5f, 0.0f};
constexpr Vec3 kLeverGripAt{0.0f, 0.3f, 0.0f};
constexpr Vec3 kLeverGripSize{0.12f, 0.6f, 0.12f};
constexpr Vec3 kLeverUp{-35.0f, 0.0f, 0.0f};  // degrees
constexpr Vec3 kLeverPulled{35.0f, 0.0f, 0.0f};
constexpr float kLeverPullSeconds = 0.5f;
constexpr Vec3 kLeverPromptAt{0.0f, 1.3f, 0.0f};
constexpr Vec3 kLeverLampAt{0.4f, 0.2f, 0.0f};
constexpr Vec3 kStatueSize{1.2f, 2.4f, 1.2f};
constexpr Vec3 kStatueSunk{-10.0f, -1.3f, -16.0f};
constexpr Vec3 kStatueRaised{-10.0f, 1.2f, -16.0f};
constexpr float kStatueRiseSeconds = 3.0f;
// The spikes hang under a ceiling slab and drop to just above the floor; the zone under them stays put.
constexpr Vec3 kSpikesAt{-10.0f, 4.0f, -10.0f};
constexpr Vec3 kSpikesSize{3.0f, 0.5f, 3.0f};
constexpr Vec3 kSpikesTriggerAt{0.0f, -2.0f, 0.0f};
constexpr Vec3 kSpikesTrigger{3.0f, 4.0f, 3.0f};
constexpr Vec3 kSpikeBedSize{2.6f, 0.4f, 2.6f};
constexpr Vec3 kSpikesArmed{0.0f, -0.45f, 0.0f};
constexpr Vec3 kSpikesDropped{0.0f, -3.3f, 0.0f};
constexpr float kSpikesDropSeconds = 0.25f;
// The sarcophagus: a body the player bumps into, a lid that slides aside, and a wider trigger around both.
constexpr Vec3 kSarcophagusAt{10.0f, 0.4f, -12.0f};
constexpr Vec3 kSarcophagusSize{1.2f, 0.8f, 2.4f};
constexpr Vec3 kLidSize{1.3f, 0.2f, 2.5f};
constexpr Vec3 kLidClosed{0.0f, 0.5f, 0.0f};
constexpr Vec3 kLidOpen{0.9f, 0.35f, 0.3f};
constexpr Vec3 kLidOpenAngles{0.0f, 15.0f, -20.0f};
constexpr float kLidOpenSeconds = 1.5f;
constexpr Vec3 kSarcophagusTriggerAt{10.0f, 0.8f, -12.0f};
constexpr Vec3 kSarcophagusReach{2.4f, 1.6f, 3.6f};
// As tall as the player, so the crosshair meets it when he looks straight at it.
constexpr Vec3 kDayNightLeverAt{10.0f, 0.9f, -20.0f};
constexpr Vec3 kDayNightLeverSize{0.3f, 1.8f, 0.3f};
constexpr Vec3 kSunAt{60.0f, 80.0f, 120.0f};
constexpr Vec3 kSunAngles{50.0f, -30.0f, 0.0f};
constexpr float kSunDiameter = 12.0f;
constexpr float kSunIntensity = 1.0f;
constexpr Vec3 kMoonAt{-60.0f, 70.0f, 120.0f};
constexpr Vec3 kMoonAngles{40.0f, 25.0f, 0.0f};
constexpr float kMoonDiameter = 8.0f;
constexpr float kMoonIntensity = 0.35f;
constexpr Vec4 kNeutralTint{0.5f, 0.5f, 0.5f, 1.0f};
// The control desk: three lamps that blink at random and two screens, one on and one off.
constexpr Vec3 kDeskAt{-20.0f, 0.5f, -4.0f};
constexpr Vec3 kDeskSize{2.4f, 1.0f, 1.0f};
constexpr Vec3 kDeskLampSize{0.25f, 0.1f, 0.25f};
constexpr float kDeskLampSpacing = 0.6f;
constexpr Vec3 kScreenSize{1.0f, 0.7f, 0.05f};
constexpr Vec4 kDarkGlass{0.08f, 0.08f, 0.1f, 1.0f};
constexpr int kFirstScreenTile = 5;
// The spike pit: stepping in flashes the screen red and sends the player back to the start.
constexpr Vec3 kPitAt{20.0f, 0.02f, -12.0f};
constexpr Vec3 kPitSize{4.0f, 0.05f, 4.0f};
constexpr Vec3 kPitTrigger{4.0f, 2.0f, 4.0f};
constexpr Vec4 kPitColour{0.45f, 0.1f, 0.08f, 1.0f};
constexpr engine::Vec2 kRedFadeSize{4000.0f, 4000.0f};
constexpr Vec4 kRedFade{0.8f, 0.0f, 0.0f, 0.45f};
constexpr Vec3 kFadeAway{0.0f, -4000.0f, 0.0f};  // UI units: the red screen waits below the canvas
constexpr float kRedFlashSeconds = 0.35f;
// The shelter: under its roof sky, sun and fog fade dark, and back when the player walks out.
constexpr Vec3 kShelterAt{20.0f, 3.1f, 8.0f};
constexpr Vec3 kShelterRoof{8.0f, 0.2f, 8.0f};
constexpr Vec3 kShelterZoneAt{20.0f, 1.5f, 8.0f};
constexpr Vec3 kShelterZone{8.0f, 3.0f, 8.0f};
constexpr Vec4 kShelterColour{0.3f, 0.28f, 0.26f, 1.0f};
// The exit door sinks into the ground as it fades.
constexpr Vec3 kDoorAt{25.0f, 1.5f, -25.0f};
constexpr Vec3 kDoorSunk{25.0f, -1.6f, -25.0f};
constexpr float kDoorSinkSeconds = 1.0f;
constexpr Vec3 kDroneStarts[] = {{-6.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 4.0f}, {6.0f, 1.0f, 0.0f}};
constexpr float kWelcomeDelay = 1.0f;
constexpr const char* kWelcome = "Clear the drones, find the crate and reach the far end.";
constexpr Vec3 kSignAt{0.0f, 3.0f, -14.0f};
constexpr Vec3 kSignSize{2.0f, 1.0f, 0.1f};
// The rover's yard lies north-west of the start. The map watches it from straight above, north up, in
// the screen's top-left corner, and a press on the map sends the rover to the ground under it. It sees
// neither lever, so it makes neither usable from afar.
constexpr Vec3 kYardAt{-15.0f, 0.01f, 15.0f};
constexpr Vec3 kYardSize{18.0f, 0.02f, 18.0f};
constexpr Vec4 kYardColour{0.62f, 0.55f, 0.4f, 1.0f};
constexpr Vec3 kRoverStart{-15.0f, 0.4f, 12.0f};
constexpr Vec3 kRoverSize{1.2f, 0.8f, 1.2f};
constexpr Vec3 kRoverNoseAt{0.0f, 0.1f, 0.7f};
constexpr Vec3 kRoverNoseSize{0.4f, 0.3f, 0.5f};
constexpr Vec4 kRoverColour{0.1f, 0.8f, 0.9f, 1.0f};
constexpr float kRoverSpeed = 4.0f;
constexpr Vec3 kMapEye{-15.0f, 30.0f, 15.0f};
constexpr Vec3 kLookingDown{90.0f, 0.0f, 0.0f};
constexpr float kMapFieldOfView = 36.0f;  // from 30 units up: a square a little wider than the yard
constexpr float kMapDepth = 1.0f;         // drawn over the player's view
constexpr engine::Rect kMapViewport{{0.02f, 0.55f}, {0.22f, 0.91f}};  // a square on a 16:9 screen
constexpr float kMapBorder = 4.0f;                                    // canvas units
constexpr Vec4 kMapBorderColour{0.05f, 0.06f, 0.08f, 0.85f};
constexpr engine::Vec2 kMapCaptionSize{420.0f, 30.0f};
constexpr int kMapCaptionFont = 20;
constexpr const char* kMapCaption = "Tap the map to send the rover";
constexpr float kNotificationsUnderTheMap = -470.0f;  // canvas units from the top

// The end screens offer the way back: the practice level again, or the home world and its gate.
void endScene(engine::Scene& scene, const std::string& message) {
  engine::SceneObject& camera = scene.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<engine::Camera>();
  engine::SceneObject& overlay = kit::canvas(scene, "Canvas");
  kit::label(scene, "Message", overlay, {0.0f, 80.0f}, kMessageSize, message, 64)
      .getComponent<engine::TextLabel>()
      ->alignment = engine::TextAlignment::MiddleCenter;
  engine::Engine& engine = scene.engine();
  for (const auto& [name, caption, x, target] :
       {std::tuple{"PlayAgain", "Play again", -kEndButtonSpacing, std::string_view(kTemplatePractice)},
        std::tuple{"HomeWorld", "Home world", kEndButtonSpacing, game::scenes::kHomeWorld}}) {
    kit::button(scene, name, overlay, {x, -80.0f}, kEndButtonSize, caption)
        .getComponent<engine::Button>()
        ->addClickHandler([&engine, scene = std::string(target)] { engine.loadScene(scene); });
  }
}

void buildWin(engine::Scene& scene) {
  endScene(scene, "Victory");
}
void buildLose(engine::Scene& scene) {
  endScene(scene, "Defeat");
}

engine::SceneObject& pickupAt(engine::Scene& scene, std::string name, Vec3 position,
                              std::string_view material, Vec4 colour) {
  engine::SceneObject& p = kit::shape(scene, std::move(name), nullptr, position, engine::ShapeKind::Box,
                                      Vec3(0.6f), material, colour);
  kit::boxCollider(p, Vec3(1.0f), true);
  p.addComponent<game::Pickup>().bobbingAmount = 0.3f;
  return p;
}

// A move between two poses of a prop, from the first to the second over `seconds`.
engine::AnimationClip motion(std::string name, float seconds, Vec3 fromPosition, Vec3 toPosition,
                             Vec3 fromAngles = Vec3(0.0f), Vec3 toAngles = Vec3(0.0f)) {
  engine::AnimationClip clip;
  clip.name = std::move(name);
  for (auto [time, position, angles] :
       {std::tuple{0.0f, fromPosition, fromAngles}, std::tuple{seconds, toPosition, toAngles}}) {
    engine::TransformKey& key = clip.keys.emplace_back();
    key.time = time;
    key.localPosition = position;
    key.localEulerAngles = angles;
  }
  return clip;
}

// A prop that rests until `parameter` is set, then moves once and stays moved (or, when it comes back,
// returns to rest as the movement ends): the animator's second state plays the clip of the same name on
// the prop.
engine::Animator& oneWayProp(engine::SceneObject& prop, std::string_view parameter,
                             engine::ParameterKind kind, std::string rest, engine::AnimationClip moved,
                             bool comesBack = false) {
  engine::AnimatorGraph graph;
  graph.parameters.push_back({.name = std::string(parameter), .kind = kind});
  graph.states.push_back({.name = rest, .loop = true});
  graph.states.push_back({.name = moved.name, .length = moved.length()});
  engine::StateTransition& go = graph.transitions.emplace_back();
  go.from = rest;
  go.to = moved.name;
  go.conditions.push_back({.parameter = std::string(parameter),
                           .test = engine::TransitionCondition::Test::IsSet,
                           .threshold = 0.0f});
  if (comesBack) {
    engine::StateTransition& back = graph.transitions.emplace_back();
    back.from = moved.name;
    back.to = rest;
    back.exitTime = 1.0f;
  }
  auto& player = prop.addComponent<engine::AnimationPlayer>();
  player.addClip(std::move(moved));
  auto& animator = prop.addComponent<engine::Animator>(std::move(graph));
  animator.addStateListener([clips = engine::Handle<engine::AnimationPlayer>(&player)](
                                engine::Animator&, const std::string& state) {
    if (engine::AnimationPlayer* p = clips.get(); p != nullptr && p->hasClip(state)) p->play(state);
  });
  return animator;
}

// The props play their sounds from their own objects.
void ownSound(engine::Scene& scene, engine::SceneObject& prop, std::string_view clip) {
  prop.addComponent<engine::SoundSource>().setClip(
      engine::registerClip(scene.engine().resources(), clip, kPropSoundSeconds));
}

// The lever raises the statue behind it; its lamp beside it shows where it stands.
void leverAndStatue(engine::Scene& scene, engine::SceneObject& player) {
  engine::SceneObject& lever = kit::shape(scene, "Lever", nullptr, kLeverAt, engine::ShapeKind::Box,
                                          kLeverSize, "Materials/PracticeProp", kPropColour);
  kit::boxCollider(lever, kLeverReach, true);
  kit::boxCollider(lever, kLeverSize);  // what a tap on the lever meets
  ownSound(scene, lever, "Sounds/Lever");
  engine::SceneObject& hinge = kit::group(scene, "LeverHandle", &lever, kLeverHinge);
  hinge.setLocalEulerAngles(kLeverUp);
  kit::shape(scene, "LeverGrip", &hinge, kLeverGripAt, engine::ShapeKind::Box, kLeverGripSize,
             "Materials/PracticeProp", kPropColour);
  engine::SceneObject& prompt =
      kit::shape(scene, "LeverPrompt", &lever, kLeverPromptAt, engine::ShapeKind::Box, Vec3(0.4f),
                 "Materials/PracticePrompt", kPromptColour);
  if (auto* r = prompt.getComponent<engine::Renderer>()) r->setEnabled(false);

  engine::SceneObject& statue = kit::shape(scene, "Statue", nullptr, kStatueSunk, engine::ShapeKind::Capsule,
                                           kStatueSize, "Materials/PracticeStatue", kStatueColour);

  auto& logic = lever.addComponent<game::LeverLogic>();
  logic.Player = player.handle();
  logic.PopUp = prompt.handle();
  logic.LeverAnimator = engine::Handle<engine::Animator>(
      &oneWayProp(hinge, game::kActivateLeverTrigger, engine::ParameterKind::Trigger, "Up",
                  motion("Pulled", kLeverPullSeconds, kLeverHinge, kLeverHinge, kLeverUp, kLeverPulled)));
  logic.StatueAnimatorToEnable = engine::Handle<engine::Animator>(
      &oneWayProp(statue, game::kActivateStatueTrigger, engine::ParameterKind::Trigger, "Lowered",
                  motion("Raised", kStatueRiseSeconds, kStatueSunk, kStatueRaised)));

  engine::SceneObject& lamp = kit::shape(scene, "LeverLamp", &lever, kLeverLampAt, engine::ShapeKind::Box,
                                         Vec3(0.3f), "Materials/PracticeLamp", kPropColour);
  auto& light = lamp.addComponent<game::ButtonLamp>();
  light.lamp = lamp.handle();
  light.lightColor = game::eColor::Green;
  light.on = true;
}

void ceilingSpikes(engine::Scene& scene) {
  engine::SceneObject& ceiling =
      kit::shape(scene, "SpikesCeiling", nullptr, kSpikesAt, engine::ShapeKind::Box, kSpikesSize,
                 "Materials/PracticeProp", kPropColour);
  engine::SceneObject& spikes = kit::shape(scene, "Spikes", &ceiling, kSpikesArmed, engine::ShapeKind::Box,
                                           kSpikeBedSize, "Materials/PracticeSpikes", kSpikeColour);
  engine::SceneObject& zone = kit::group(scene, "SpikesTrigger", &ceiling, kSpikesTriggerAt);
  kit::boxCollider(zone, kSpikesTrigger, true);
  ownSound(scene, zone, "Sounds/SpikesCeiling");
  zone.addComponent<game::SpikesCeiling>().SpikesCeilingAnimator = engine::Handle<engine::Animator>(
      &oneWayProp(spikes, game::kSpikesEnableTrigger, engine::ParameterKind::Trigger, "Armed",
                  motion("Dropped", kSpikesDropSeconds, kSpikesArmed, kSpikesDropped)));
}

void sarcophagus(engine::Scene& scene) {
  engine::SceneObject& body =
      kit::shape(scene, "Sarcophagus", nullptr, kSarcophagusAt, engine::ShapeKind::Box, kSarcophagusSize,
                 "Materials/PracticeStatue", kStatueColour);
  kit::boxCollider(body, kSarcophagusSize);
  engine::SceneObject& lid = kit::shape(scene, "SarcophagusLid", &body, kLidClosed, engine::ShapeKind::Box,
                                        kLidSize, "Materials/PracticeProp", kPropColour);
  // The trigger goes ten seconds after it opens the lid, so it stands apart from the body and the lid.
  engine::SceneObject& reach = kit::group(scene, "SarcophagusTrigger", nullptr, kSarcophagusTriggerAt);
  kit::boxCollider(reach, kSarcophagusReach, true);
  ownSound(scene, reach, "Sounds/Sarcophagus");
  reach.addComponent<game::SarcophagusTrigger>().Sarcophagus = engine::Handle<engine::Animator>(
      &oneWayProp(lid, game::kSarcophagusOpenParameter, engine::ParameterKind::Bool, "Closed",
                  motion("Opened", kLidOpenSeconds, kLidClosed, kLidOpen, Vec3(0.0f), kLidOpenAngles)));
}

engine::Handle<engine::Material> skyMaterial(engine::Scene& scene, std::string_view path, Vec4 colour) {
  engine::Handle<engine::Material> sky = kit::material(scene, path, colour);
  sky->properties().setColour(game::kSkyTint, kNeutralTint);
  return sky;
}

// A sun or a moon: a disc far up in the sky and the directional light that shines from it.
struct SkyBody {
  const char* name;
  const char* material;
  Vec3 at;
  Vec3 angles;  // the light's facing, degrees
  float diameter;
  Vec4 colour;
  float intensity;
};
constexpr SkyBody kSun{"Sun",        "Materials/PracticeSun", kSunAt, kSunAngles, kSunDiameter, kSunColour,
                       kSunIntensity};
constexpr SkyBody kMoon{
    "Moon", "Materials/PracticeMoon", kMoonAt, kMoonAngles, kMoonDiameter, kMoonColour, kMoonIntensity};

void skyBody(engine::Scene& scene, engine::SceneObject& parent, const SkyBody& body) {
  engine::SceneObject& disc = kit::shape(scene, body.name, &parent, body.at, engine::ShapeKind::Sphere,
                                         Vec3(body.diameter), body.material, body.colour);
  disc.setEulerAngles(body.angles);
  auto& light = disc.addComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.setColour(body.colour);
  light.setIntensity(body.intensity);
}

void dayNightLever(engine::Scene& scene) {
  engine::SceneObject& sky = kit::group(scene, "DayNight");
  auto& manager = sky.addComponent<game::DayNight_Manager>();
  manager.daySkybox = skyMaterial(scene, "Skies/PracticeDay", kDaySky);
  manager.nightSkybox = skyMaterial(scene, "Skies/PracticeNight", kNightSky);
  engine::SceneObject& day = kit::group(scene, "Day", &sky);
  skyBody(scene, day, kSun);
  manager.day = day.handle();
  engine::SceneObject& night = kit::group(scene, "Night", &sky);
  skyBody(scene, night, kMoon);
  night.setActive(false);
  manager.night = night.handle();
  // The lever starts on the day side, so the level opens under the day sky.
  if (engine::RenderSettings* settings = engine::renderSettings(scene))
    settings->skyMaterial = manager.daySkybox;

  engine::SceneObject& lever =
      kit::shape(scene, "DayNightLever", nullptr, kDayNightLeverAt, engine::ShapeKind::Box,
                 kDayNightLeverSize, "Materials/PracticeProp", kPropColour);
  kit::boxCollider(lever, kDayNightLeverSize);
  auto& tap = lever.addComponent<game::DayNightLever>();
  tap.manager = engine::Handle<game::DayNight_Manager>(&manager);
  tap.isDay = true;
}

// The sign looks for a "PlayerCamera"; the template player's camera goes by "Main Camera", so an
// empty point riding on it lends the sign its facing.
void cameraFacingSign(engine::Scene& scene, engine::SceneObject& player) {
  engine::SceneObject* camera = player.findChild("Main Camera");
  kit::group(scene, game::kPlayerCameraName, camera != nullptr ? camera : &player);
  kit::shape(scene, "Sign", nullptr, kSignAt, engine::ShapeKind::Box, kSignSize, "Materials/PracticeSign",
             kItemColour)
      .addComponent<game::LookAtCam>();
}

// Blinking lamps and two screens on a desk, the way a control room's furniture comes alive.
void controlDesk(engine::Scene& scene) {
  engine::SceneObject& desk = kit::shape(scene, "ControlDesk", nullptr, kDeskAt, engine::ShapeKind::Box,
                                         kDeskSize, "Materials/PracticeProp", kPropColour);
  kit::boxCollider(desk, kDeskSize);
  auto& blink = desk.addComponent<game::ControlAnimateLights>();
  const game::eColor colours[] = {game::eColor::Red, game::eColor::Yellow, game::eColor::Blue};
  float x = -kDeskLampSpacing;
  for (game::eColor colour : colours) {
    engine::SceneObject& lamp =
        kit::shape(scene, "DeskLamp", &desk, {x, kDeskSize.y * 0.5f, -0.25f}, engine::ShapeKind::Box,
                   kDeskLampSize, "Materials/PracticeDeskLamp", kDarkGlass);
    auto& light = lamp.addComponent<game::ButtonLamp>();
    light.lamp = lamp.handle();
    light.lightColor = colour;
    blink.controls.emplace_back(&light);
    x += kDeskLampSpacing;
  }
  for (auto [name, side, on] :
       {std::tuple{"MonitorLeft", -0.6f, true}, std::tuple{"MonitorRight", 0.6f, false}}) {
    engine::SceneObject& monitor = kit::group(scene, name, &desk, {side, kDeskSize.y, 0.3f});
    engine::SceneObject& glass =
        kit::shape(scene, std::string(name) + "Screen", &monitor, {0.0f, 0.4f, 0.0f}, engine::ShapeKind::Box,
                   kScreenSize, "Materials/PracticeScreen", kDarkGlass);
    auto& screen = monitor.addComponent<game::Monitor>();
    screen.screen = glass.handle();
    screen.on = on;
    screen.screenImage = kFirstScreenTile;
  }
}

// The red screen the spike pit flashes: it waits below the canvas, and its one movement puts it over the
// whole screen for a moment and takes it away again.
engine::Animator& redFade(engine::Scene& scene) {
  engine::SceneObject* hud = scene.findAny("HudCanvas");
  engine::SceneObject& fade =
      kit::panel(scene, "FadeRed", hud != nullptr ? *hud : kit::canvas(scene, "FadeCanvas"), {0.0f, 0.0f},
                 kRedFadeSize, kRedFade);
  fade.setLocalPosition(kFadeAway);
  engine::AnimationClip flash;
  flash.name = "Flash";
  for (auto [time, at] : {std::pair{0.0f, Vec3(0.0f)}, std::pair{kRedFlashSeconds, Vec3(0.0f)},
                          std::pair{kRedFlashSeconds + 0.01f, kFadeAway}}) {
    engine::TransformKey& key = flash.keys.emplace_back();
    key.time = time;
    key.localPosition = at;
  }
  // Every entry flashes again, so the movement ends back in the waiting state.
  return oneWayProp(fade, game::kFadeTrigger, engine::ParameterKind::Trigger, "Waiting", std::move(flash),
                    true);
}

void spikePit(engine::Scene& scene) {
  engine::SceneObject& pit = kit::shape(scene, "SpikePit", nullptr, kPitAt, engine::ShapeKind::Box, kPitSize,
                                        "Materials/PracticePit", kPitColour);
  engine::SceneObject& zone = kit::group(scene, "SpikePitZone", &pit);
  kit::boxCollider(zone, kPitTrigger, true);
  auto& death = zone.addComponent<game::SpikesDeath>();
  death.FadeRed = engine::Handle<engine::Animator>(&redFade(scene));
  death.Spawn = kit::group(scene, "PracticeSpawn", nullptr, kPlayerStart).handle();
}

void shelter(engine::Scene& scene) {
  kit::boxCollider(kit::shape(scene, "ShelterRoof", nullptr, kShelterAt, engine::ShapeKind::Box, kShelterRoof,
                              "Materials/PracticeShelter", kShelterColour),
                   kShelterRoof);
  engine::SceneObject& zone = kit::group(scene, "ShelterZone", nullptr, kShelterZoneAt);
  kit::boxCollider(zone, kShelterZone, true);
  auto& fade = zone.addComponent<game::AtmoXfade>();
  // Outside, everything is as the day has it: the sun's own colour and a light haze of the sky's.
  fade.skyBright = kNeutralTint;
  fade.lightBright = kSunColour;
  fade.fogBright = kDaySky;
  if (const engine::RenderSettings* settings = engine::renderSettings(scene))
    fade.skyMat = settings->skyMaterial;
  if (engine::SceneObject* sun = scene.findAny("Sun")) {
    fade.dirLight = engine::Handle<engine::Light>(sun->getComponent<engine::Light>());
  }
}

void exitDoor(engine::Scene& scene) {
  engine::SceneObject& door = kit::shape(scene, "ExitDoor", nullptr, kDoorAt, engine::ShapeKind::Box,
                                         Vec3(2.0f, 3.0f, 0.5f), "Materials/PracticeDoor", kGoalColour);
  kit::boxCollider(door, Vec3(2.0f, 3.0f, 1.0f), true);
  auto& exit = door.addComponent<game::Door_SceneChange>();
  // The way out of the practice, back to the home world: the level is won by its objectives alone.
  exit.level_id = scene.engine().scenes().indexOf(game::scenes::kHomeWorld).value_or(0);
  exit._animator = engine::Handle<engine::Animator>(
      &oneWayProp(door, game::kFadeTrigger, engine::ParameterKind::Trigger, "Shut",
                  motion("Sinking", kDoorSinkSeconds, kDoorAt, kDoorSunk)));
}

void welcome(engine::Scene& scene) {
  auto& message = kit::group(scene, "WelcomeMessage").addComponent<game::DisplayMessage>();
  message.message = kWelcome;
  message.delayBeforeShowing = kWelcomeDelay;
  message.messagePrefab = scene.engine().resources().loadTemplate("Hud/Notification");
}

// A frame around the map camera's rectangle, whatever the screen's shape, with the caption under it.
void mapFrame(engine::Scene& scene) {
  engine::SceneObject& canvas = kit::canvas(scene, "MapCanvas");
  engine::SceneObject& frame = kit::group(scene, "MapFrame", &canvas);
  auto& area = frame.addComponent<engine::UiRect>();
  area.anchorMin = kMapViewport.min;
  area.anchorMax = kMapViewport.max;
  area.size = engine::Vec2(2.0f * kMapBorder);
  const struct {
    const char* name;
    engine::Vec2 from, to, pivot, size;
  } edges[] = {{"MapEdgeTop", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, kMapBorder}},
               {"MapEdgeBottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, kMapBorder}},
               {"MapEdgeLeft", {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {kMapBorder, 0.0f}},
               {"MapEdgeRight", {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {kMapBorder, 0.0f}}};
  for (const auto& edge : edges) {
    auto& rect = *kit::panel(scene, edge.name, frame, {0.0f, 0.0f}, edge.size, kMapBorderColour)
                      .getComponent<engine::UiRect>();
    rect.anchorMin = edge.from;
    rect.anchorMax = edge.to;
    rect.pivot = edge.pivot;
  }
  engine::SceneObject& caption =
      kit::label(scene, "MapCaption", frame, {0.0f, 0.0f}, kMapCaptionSize, kMapCaption, kMapCaptionFont);
  auto& rect = *caption.getComponent<engine::UiRect>();
  rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
  rect.pivot = {0.0f, 1.0f};
  caption.getComponent<engine::TextLabel>()->alignment = engine::TextAlignment::UpperLeft;
  // The notifications stack down the left side, below the map rather than over it.
  if (engine::SceneObject* notices = scene.findAny("NotificationPanel")) {
    notices->setLocalPosition({notices->localPosition().x, kNotificationsUnderTheMap, 0.0f});
  }
}

void roverAndMap(engine::Scene& scene) {
  kit::shape(scene, "RoverYard", nullptr, kYardAt, engine::ShapeKind::Box, kYardSize,
             "Materials/PracticeYard", kYardColour);
  engine::SceneObject& rover = kit::shape(scene, "Rover", nullptr, kRoverStart, engine::ShapeKind::Cylinder,
                                          kRoverSize, "Materials/PracticeRover", kRoverColour);
  kit::shape(scene, "RoverNose", &rover, kRoverNoseAt, engine::ShapeKind::Box, kRoverNoseSize,
             "Materials/PracticeRover", kRoverColour);
  auto& walker = rover.addComponent<engine::NavAgent>();
  walker.speed = kRoverSpeed;
  walker.baseOffset = kRoverSize.y * 0.5f;
  // The map sends it anywhere on the ground.
  scene.createObject("RoverGround").addComponent<engine::NavigationArea>().settings =
      engine::NavBuildSettings::forWalkers(0.5f * kRoverSize.x, kRoverSize.y);

  engine::SceneObject& eye = kit::group(scene, "MapCamera", nullptr, kMapEye);
  eye.setEulerAngles(kLookingDown);
  auto& camera = eye.addComponent<engine::Camera>();
  camera.fieldOfView = kMapFieldOfView;
  camera.depth = kMapDepth;
  camera.viewportRect = kMapViewport;

  auto& map = kit::group(scene, "MapView").addComponent<game::MoveAiAgent>();
  map.mapCam = engine::Handle<engine::Camera>(&camera);
  map.agent = engine::Handle<engine::NavAgent>(&walker);
  mapFrame(scene);
}

void floorEdges(engine::Scene& scene) {
  const float half = 0.5f * kGroundSize.x;
  const float y = 0.5f * kEdgeWallHeight;
  struct Edge {
    const char* name;
    Vec3 at, size;
  };
  for (const Edge& e :
       {Edge{"EdgeNorth", {0.0f, y, half}, {kGroundSize.x, kEdgeWallHeight, kEdgeWallThickness}},
        Edge{"EdgeSouth", {0.0f, y, -half}, {kGroundSize.x, kEdgeWallHeight, kEdgeWallThickness}},
        Edge{"EdgeEast", {half, y, 0.0f}, {kEdgeWallThickness, kEdgeWallHeight, kGroundSize.z}},
        Edge{"EdgeWest", {-half, y, 0.0f}, {kEdgeWallThickness, kEdgeWallHeight, kGroundSize.z}}}) {
    kit::boxCollider(kit::shape(scene, e.name, nullptr, e.at, engine::ShapeKind::Box, e.size,
                                "Materials/PracticeEdge", kEdgeWallColour),
                     e.size);
  }
}

void buildPractice(engine::Scene& scene) {
  kit::templateAudio(scene);
  kit::templateManagers(scene);
  engine::SceneObject& ground =
      kit::shape(scene, "Ground", nullptr, {0.0f, -0.5f, 0.0f}, engine::ShapeKind::Box, kGroundSize,
                 "Materials/PracticeGround", kGroundColour);
  kit::boxCollider(ground, kGroundSize);
  floorEdges(scene);
  engine::SceneObject& player = kit::templatePlayer(scene, kPlayerStart);
  player.getComponent<game::PlayerCharacterController>()->recievesFallDamage = true;
  kit::templateWeapons(scene, player);
  kit::templateHud(scene);
  if (auto* flow = scene.findComponent<game::GameFlowManager>())
    flow->WinGameMessagePrefab = kit::winMessageTemplate(scene, kWinMessage);
  leverAndStatue(scene, player);
  ceilingSpikes(scene);
  sarcophagus(scene);
  dayNightLever(scene);
  cameraFacingSign(scene, player);
  controlDesk(scene);
  spikePit(scene);
  shelter(scene);
  exitDoor(scene);
  welcome(scene);
  roverAndMap(scene);

  // Enemies before the kill objective, so its start step counts them all.
  int drone = 0;
  for (const Vec3& at : kDroneStarts) kit::templateEnemy(scene, "Drone" + std::to_string(++drone), at);
  kit::templateEnemy(scene, "Sentinel", {0.0f, 1.0f, 26.0f});

  // The kill objective's start step names it ("Eliminate all the enemies") before the list shows it,
  // so it comes before its objective on the object.
  engine::SceneObject& kill = kit::group(scene, "ObjectiveKill");
  kill.addComponent<game::ObjectiveKillEnemies>();
  kill.addComponent<game::Objective>();

  engine::SceneObject& goal =
      kit::shape(scene, "ObjectiveReach", nullptr, {0.0f, 1.0f, 20.0f}, engine::ShapeKind::Box, Vec3(3.0f),
                 "Materials/PracticeGoal", kGoalColour);
  kit::boxCollider(goal, Vec3(3.0f), true);
  goal.addComponent<game::Objective>().title = "Reach the far end";
  goal.addComponent<game::ObjectiveReachPoint>();

  engine::SceneObject& item =
      pickupAt(scene, "ObjectiveItem", {12.0f, 0.5f, 10.0f}, "Materials/PracticeItem", kItemColour);
  item.addComponent<game::Objective>().title = "Pick up the crate";
  item.addComponent<game::ObjectivePickupItem>();

  engine::SceneObject& heal =
      pickupAt(scene, "HealthPickup", {-12.0f, 0.5f, 10.0f}, "Materials/PracticeHeal", kHealColour);
  heal.addComponent<game::HealthPickup>().healAmount = kHealAmount;
  kit::shape(scene, "FarCrate", nullptr, {-25.0f, 0.5f, 25.0f}, engine::ShapeKind::Box, Vec3(1.0f),
             "Materials/PracticeItem", kItemColour)
      .addComponent<game::FrustumCulling>();
  pickupAt(scene, "JetpackPickup", {0.0f, 0.5f, -12.0f}, "Materials/PracticeJetpack", kTargetColour)
      .addComponent<game::JetpackPickup>();
}

}  // namespace

void registerTemplateScenes(engine::SceneRegistry& registry) {
  registry.add(std::string(game::scenes::kWin), buildWin);
  registry.add(std::string(game::scenes::kLose), buildLose);
  registry.add(kTemplatePractice, buildPractice);
}

}  // namespace scenes
