#include "scenes/kit/travel_kit.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_registry.h"
#include "engine/video/clip_maker.h"
#include "engine/video/video_player.h"
#include "engine/video/video_system.h"
#include "game/gate/gate_names.h"
#include "game/shared/shown_while.h"
#include "game/shared/trigger_relay.h"
#include "game/travel/disable_collider.h"
#include "game/travel/travel_trigger.h"
#include "scenes/kit/gate_kit.h"
#include "scenes/kit/player_kit.h"
#include "scenes/kit/scene_kit.h"

namespace scenes::kit {

namespace {
namespace names = game::gate_names;
using engine::Vec3;

struct ClipEntry {
  std::string_view path;
  double seconds;
  // How the clip made for a watched window looks: its colour and how its stripes wind.
  engine::Vec3 colour;
  int arms;
};
// Clips 1 to 6; lengths a trip can be timed by.
constexpr std::array<ClipEntry, 6> kClips = {{{"Videos\\Travel", 6.0, {0.25f, 0.55f, 1.0f}, 3},
                                              {"Videos\\TravelQuill", 7.0, {1.0f, 0.35f, 0.15f}, -4},
                                              {"Videos\\TravelMerovan", 5.0, {0.3f, 1.0f, 0.4f}, 2},
                                              {"Videos\\TravelBrevik", 8.0, {0.9f, 0.9f, 1.0f}, -5},
                                              {"Videos\\TravelSollen", 6.5, {1.0f, 0.8f, 0.2f}, 6},
                                              {"Videos\\TravelVelmor", 7.5, {0.8f, 0.3f, 1.0f}, -3}}};

// The horizon volume: the ring's whole open face, down to the ground it is sunk in and a little below,
// deeper than the surface so a walk through cannot step over it within one physics step.
constexpr Vec3 kHorizonVolume{2.0f * kHorizonRadius, 2.0f * kHorizonRadius + 1.0f, 0.6f};
constexpr Vec3 kHorizonVolumeCentre{0.0f, -0.5f, 0.0f};
// In from the bottom-right corner, over where the fire button waits; shown only while a trip's video plays.
constexpr engine::Vec2 kSkipButtonPosition{-40.0f, 40.0f};
constexpr engine::Vec2 kSkipButtonSize{160.0f, 70.0f};

// The folder holding the clips made for a watched window (made there now if missing), or empty: with
// no one watching, or where the video system names no folder (headless runs, tests), trips are timed by
// length alone. A clip that cannot be made is logged once and plays by its length.
std::string madeClipRoot(engine::Engine& engine) {
  const auto* video = engine.system<engine::VideoSystem>();
  if (video == nullptr || !video->decodeFrames() || video->madeClipFolder().empty()) return {};
  std::vector<engine::MadeClip> made;
  for (const ClipEntry& entry : kClips) {
    made.push_back({engine::Resources::normalize(entry.path), entry.seconds, entry.colour, entry.arms});
  }
  std::string error;
  if (!engine::makeClips(video->madeClipFolder(), made, error)) {
    engine.log().errorOnce(fmt::format("Travel clips cannot be made ({}); they play by length alone", error));
  }
  return video->madeClipFolder();
}

template <class Trigger>
void addTrigger(engine::SceneObject& horizon, engine::VideoPlayer& video, const game::TravelClipSet& clips) {
  auto& trigger = horizon.addComponent<Trigger>();
  trigger.Video = engine::Handle<engine::VideoPlayer>(&video);
  trigger.clips = clips;
}

void addWorldTrigger(engine::SceneObject& horizon, game::World world, engine::VideoPlayer& video,
                     const game::TravelClipSet& clips) {
  using game::World;
  switch (world) {
    case World::HomeWorld:
      addTrigger<game::TriggerEgypte>(horizon, video, clips);
      break;
    case World::Forest:
      addTrigger<game::TriggerForest>(horizon, video, clips);
      break;
    case World::Lava:
      addTrigger<game::TriggerLave>(horizon, video, clips);
      break;
    case World::Snow:
      addTrigger<game::TriggerSnow>(horizon, video, clips);
      break;
    case World::Cave:
      addTrigger<game::TriggerCave>(horizon, video, clips);
      break;
    case World::Desert:
      addTrigger<game::TriggerDesert>(horizon, video, clips);
      break;
    case World::Hunt:
      addTrigger<game::TriggerHunt>(horizon, video, clips);
      break;
    case World::HomeBase:
      addTrigger<game::TriggerHaldor>(horizon, video, clips);
      break;
    case World::Space:
      break;
  }
}

void addColliderSwitch(engine::SceneObject& horizon, game::World world) {
  using game::World;
  switch (world) {
    case World::HomeWorld:
      horizon.addComponent<game::DisableCollider>();
      break;
    case World::Forest:
      horizon.addComponent<game::DisableColliderForest>();
      break;
    case World::Lava:
      horizon.addComponent<game::DisableColliderLave>();
      break;
    case World::Snow:
      horizon.addComponent<game::DisableColliderSnow>();
      break;
    case World::Cave:
      horizon.addComponent<game::DisableColliderCave>();
      break;
    case World::Desert:
      horizon.addComponent<game::DisableColliderDesert>();
      break;
    case World::Hunt:
      horizon.addComponent<game::DisableColliderHunt>();
      break;
    // The home base's horizon keeps its volume; its trigger waits for the iris instead.
    case World::HomeBase:
    case World::Space:
      break;
  }
}
}  // namespace

game::TravelClipSet travelClips(engine::Scene& scene) {
  engine::Resources& res = scene.engine().resources();
  std::array<engine::Handle<engine::VideoClip>, kClips.size()> found;
  bool complete = true;
  for (std::size_t i = 0; i < kClips.size(); ++i) {
    found[i] = res.load<engine::VideoClip>(kClips[i].path);
    complete = complete && static_cast<bool>(found[i]);
  }
  // Registered clips stay for the whole run, so the clips are made (or found made) once, by the first
  // scene that needs them.
  if (!complete) {
    const std::string root = madeClipRoot(scene.engine());
    for (std::size_t i = 0; i < kClips.size(); ++i) {
      if (!found[i]) found[i] = engine::registerVideoClip(res, kClips[i].path, kClips[i].seconds, root);
    }
  }
  return {found[0], found[1], found[2], found[3], found[4], found[5]};
}

TravelScreen travelScreen(engine::Scene& scene) {
  engine::SceneObject& screen = group(scene, "Video", nullptr);
  auto& video = screen.addComponent<engine::VideoPlayer>();
  video.playOnLoad = false;  // it waits for the crossing
  engine::SceneObject& layer = canvas(scene, "TravelCanvas");
  engine::SceneObject& skip = pin(
      button(scene, "PanelButton", layer, kSkipButtonPosition, kSkipButtonSize, "Skip"), edge::kBottomRight);
  skip.addComponent<game::ShownWhile>().condition =
      [clip = engine::Handle<engine::VideoPlayer>(&video)](const engine::SceneObject&) {
        const engine::VideoPlayer* v = clip.get();
        return v != nullptr && v->isPlaying();
      };
  return {video, skip};
}

void gateTravel(engine::Scene& scene, engine::SceneObject& gate, game::World world) {
  engine::SceneObject* horizon = gate.findChild(names::kHorizon);
  if (horizon == nullptr) return;
  const TravelScreen screen = travelScreen(scene);
  horizon->addComponent<engine::BoxCollider>(kHorizonVolume, kHorizonVolumeCentre).setTrigger(true);
  addWorldTrigger(*horizon, world, screen.video, travelClips(scene));
  addColliderSwitch(*horizon, world);
}

void homeWorldTravel(engine::Scene& scene, engine::SceneObject& gate) {
  gateTravel(scene, gate, game::World::HomeWorld);
}

namespace {
// The console's place from the gate: out in front of it, to the arrival's right, up to key height.
constexpr float kConsoleOut = 7.0f;
constexpr float kConsoleAside = 3.5f;
constexpr float kConsoleHeight = 1.0f;  // its centre above the ground
float yawTowards(Vec3 from, Vec3 to) {
  return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}
}  // namespace

Vec3 gateFacing(const GateWorldLayout& layout) {
  return engine::quatFromEuler({0.0f, gateYaw(layout.ring), 0.0f}) * Vec3(0.0f, 0.0f, -1.0f);
}

Vec3 gateRight(const GateWorldLayout& layout) {
  const Vec3 facing = gateFacing(layout);
  return {-facing.z, 0.0f, facing.x};  // facing the horizon from in front, the side to one's right
}

Vec3 besideGate(const GateWorldLayout& layout, float aside, float beyond) {
  const Vec3 ground{layout.gatePosition.x, layout.groundTop, layout.gatePosition.z};
  return ground + gateRight(layout) * aside - gateFacing(layout) * beyond;
}

ConsolePlace consolePlace(const GateWorldLayout& layout) {
  Vec3 at = layout.gatePosition + gateFacing(layout) * kConsoleOut + gateRight(layout) * kConsoleAside;
  at.y = layout.groundTop + kConsoleHeight;
  // Its face (local -z) towards the start point.
  return {at, yawTowards(layout.startPoint, at)};
}

void secondHorizonTravel(engine::Scene& scene, engine::SceneObject& horizon) {
  engine::SceneObject* first = scene.findAny(names::kHorizon);
  if (first == nullptr) return;
  horizon.addComponent<engine::BoxCollider>(kHorizonVolume, kHorizonVolumeCentre).setTrigger(true);
  horizon.addComponent<game::TriggerRelay>().target = first->handle();
}

engine::SceneObject& gateWorld(engine::Scene& scene, const GateWorldLayout& layout) {
  constexpr Vec3 kGround{300.0f, 1.0f, 300.0f};
  shape(scene, "Ground", nullptr,
        {layout.gatePosition.x, layout.groundTop - 0.5f * kGround.y, layout.gatePosition.z},
        engine::ShapeKind::Box, kGround,
        "Materials/Ground/" + std::string(game::worldInfo(layout.world).scene), layout.groundColour);
  boxCollider(*scene.findAny("Ground"), kGround);
  sun(scene);
  if (engine::RenderSettings* settings = engine::renderSettings(scene); settings != nullptr && layout.sky) {
    settings->skyMaterial =
        material(scene, "Skies/" + std::string(game::worldInfo(layout.world).scene), *layout.sky);
  }
  gateSounds(scene);
  engine::SceneObject& gate = firstStyleGate(scene, "FinalGateV2 1", layout.gatePosition, layout.ring);
  gateTravel(scene, gate, layout.world);
  const ConsolePlace console = consolePlace(layout);
  firstStyleConsole(scene, "FinalKelpadV3", console.position, {.yawDegrees = console.yaw});
  consoleStand(scene, console.position, layout.groundTop, console.yaw);
  group(scene, "StartPoint", nullptr, layout.startPoint).setLocalEulerAngles({0.0f, layout.startYaw, 0.0f});
  mobilePlayer(scene, layout.startPoint, layout.startYaw);
  mobileControls(scene, canvas(scene, "UI"));
  return gate;
}

}  // namespace scenes::kit
