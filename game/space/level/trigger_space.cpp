/*
 * Runs the crossing from the space level to the home world. The start step stores where the game
 * is and picks a clip; the trigger, given the player and an open gate, records the ship's
 * position, silences the level, moves the HUD away and raises esplay. From then on the frame step
 * pins the ship and counts time until travelOver allows the scene change. Because esplay lives in
 * the space gate state, it is lowered again at every start.
 */
#include "game/space/level/trigger_space.h"

#include <array>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "game/core/scene_contract.h"
#include "game/core/stored_keys.h"
#include "game/gate/gate_states.h"
#include "game/gate/world_extras.h"
#include "game/shared/scene_helpers.h"
#include "game/space/level/space_gate_names.h"
#include "game/space/level/space_velmor_gate.h"

namespace game {

namespace {
constexpr float kHudAway = -2000.0f;  // along x, out of the screen
using space_gate_names::kAutoDialButton;
using space_gate_names::kPlayerVehicle;

WorldGateState& space() {
  return gateState(World::Space);
}

// The flight HUD in the order it is looked up and moved away.
std::array<ObjectRef*, 11> hud() {
  // Pointers to the shared fields, not copies, so findHud can assign through the same list that
  // onTriggerEnter walks.
  SpaceLevelExtras& e = spaceLevelExtras();
  return {&e.PrimaryFireButton, &e.FlightControlStickBg, &e.RollButtons,    &e.SecondaryFireButton,
          &e.ThrottleSlider,    &e.CameraButton,         &e.Health,         &e.HUDCursorTrue,
          &e.Reticle,           &e.AutoDialButton,       &e.InvisibleButton};
}
// Entry i names the object for field i of hud(), so both lists must change together and keep the
// same length.
constexpr std::array<std::string_view, 11> kHudNames = {
    "PrimaryFireButton", "FlightControlStickBg", "RollButtons",    "SecondaryFireButton",
    "ThrottleSlider",    "CameraButton",         "Health",         "HUDCursorTrue",
    "Reticle",           kAutoDialButton,        "InvisibleButton"};

void stopIfPlaying(const SoundRef& s) {
  if (playing(s)) stop(s);
}
}  // namespace

// One static reference serves every instance of the class, and onFrame renews it.
ObjectRef& TriggerSpace::Player() {
  static ObjectRef classWide;
  return classWide;
}

void TriggerSpace::onCreate() {
  SpaceVelmorGate::createGate(*this);
}

void TriggerSpace::onStart() {
  skipvideo = 0;
  space().world.esplay = false;
  settings().setString(keys::kLastPlanet, codes::kInSpace);
  settings().setString(keys::kFromSkarvel, flags::kTrue);
  settings().setString(keys::kDansleVortex, flags::kFalse);
  // The upper bound is excluded, so the + 1 makes the draw run from 1 to kTravelClips inclusive.
  NewTravel = engine().random().rangeExclusive(1, kTravelClips + 1);
  // Without a video player the length stays 0.0, and travelOver then works from that.
  if (auto* video = Video.get()) {
    video->setClip(clips.number(NewTravel));
    lenghtvideo = video->length();
  } else {
    log().errorOnce("TriggerSpace on \"" + object().name() + "\": no video player");
  }
}

void TriggerSpace::findHud() {
  const std::array<ObjectRef*, 11> fields = hud();
  for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = objectNamed(scene(), kHudNames[i]);
}

void TriggerSpace::onTriggerEnter(engine::Collider& other) {
  // Whatever touches the horizon, open or not: from here on the level's radar entries switch themselves
  // off, until the next visit stores "False" again.
  settings().setString(keys::kDansleVortex, flags::kTrue);
  log().info("coucou");
  WorldGateState& s = space();
  // The flag above is already stored by now; the rest is for the player at an open gate only.
  if (!s.status.GateOpen() || !other.object().hasTag(tags::kPlayer)) return;

  // Saved before esplay is raised, since onFrame starts writing these values back to the ship as
  // soon as it is.
  if (auto* ship = Player().get()) {
    px = ship->localPosition().x;
    py = ship->localPosition().y;
    pz = ship->localPosition().z;
  }
  if (auto* crossing = s.world.BruitTraversee.get()) crossing->play();
  stop(s.horizon.VortexLoop);
  stopIfPlaying(s.world.Music1);
  stopIfPlaying(s.world.Music2);
  stopIfPlaying(s.world.Music3);
  stopIfPlaying(spaceLevelExtras().SkarvelLoop);

  s.dial.AdressCount = 0;
  s.status.shutHorizon();
  setIntensity(s.horizon.BlueLight, 0.0f);
  // Nothing brings the HUD back: the scene changes after the clip.
  for (ObjectRef* element : hud()) {
    // The shift is relative, so an element at x = 150 ends at -1850 and the layout between the
    // elements is kept.
    if (auto* o = element->get()) setLocalX(*element, o->localPosition().x + kHudAway);
  }
  if (auto* dial = spaceLevelExtras().AutoDialButton.get()) dial->setActive(false);
  if (auto* video = Video.get()) video->play();
  settings().setString(keys::kLastPlanet, codes::kLeftSpace);
  spaceLevelExtras().Invortex = true;
  s.world.esplay = true;
}

void TriggerSpace::onFrame() {
  Player() = objectNamed(scene(), kPlayerVehicle);
  findHud();
  WorldGateState& s = space();
  if (s.world.esplay) {
    // Written again on each frame of the clip, which undoes any movement made since the last one.
    setLocal(Player(), {px, py, pz});
    timer += time().deltaTime;
  }
  if (travelOver(lenghtvideo, timer, skipvideo)) {
    timer = 0.0f;
    s.world.esplay = false;
    engine().loadScene(scenes::kHomeWorld);
  }
}

// Presses outside the crossing are dropped, so they cannot shorten a later clip.
void TriggerSpace::SkipVideoOnButton() {
  if (space().world.esplay) ++skipvideo;
}

}  // namespace game
