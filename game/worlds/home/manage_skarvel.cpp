/*
 * Takes the player from boarding a ship on the home world to dialling the gate from its seat, and
 * releases him when he comes back in it. ManageSkarvel runs its steps in a fixed order each frame,
 * and each step waits for a status string that an earlier one sets, so several can hand over
 * within one frame. The last starts a routine that enters the glyphs, locks the ring and opens the
 * gate. ManageSkarvelReturn acts only while FromSkarvel is "true". Both work on the home world's
 * gate state.
 */
#include "game/worlds/home/manage_skarvel.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "game/core/stored_keys.h"
#include "game/gate/gate_names.h"
#include "game/gate/gate_states.h"
#include "game/gate/glyph_entry.h"
#include "game/gate/pointer_ray.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
namespace names = gate_names;

// Statuses, as the ship's scene scripts have always spelled them.
constexpr std::string_view kClosed = "Closed";
constexpr std::string_view kOpen = "Open";
// The seat goes from "Closed" through "Ouverture" while the sit clip plays to "Open", and ends at
// "AnimationFini" once the ship departs.
constexpr std::string_view kOpening = "Ouverture";
constexpr std::string_view kDeparted = "AnimationFini";
constexpr std::string_view kSeated = "OK";
constexpr std::string_view kDone = "Fini";
constexpr std::string_view kStart = "Start";
constexpr std::string_view kEngaged = "DejàEnclenché";

constexpr std::string_view kDoorsOpenClip = "New Animation";
constexpr std::string_view kDoorsCloseClip = "New Animation2";
constexpr std::string_view kSitClip = "New Animation3";
constexpr std::string_view kStandClip = "New Animation4";
constexpr std::string_view kDepartureClip = "New Animation6";
constexpr std::string_view kArrivalClip = "New Animation8";

constexpr float kStartUpTime = 1.0f;
constexpr float kDepartureDelay = 3.0f;
constexpr float kGlyphInterval = 1.0f;
constexpr float kLockToOpen = 14.0f;
constexpr float kControlsAway = 2000.0f;
constexpr float kSeatSunk = -100.0f;
constexpr float kSeatingStep = 0.05f;
// Wider than the 0.05 step, so a player stepping towards 0 cannot jump over the range.
constexpr float kFixedWithin = 0.1f;
constexpr engine::Vec3 kArmsSeated{0.42f, -1.85f, -0.7f};
constexpr float kReleaseAfter = 5.0f;
constexpr float kUiAway = 4000.0f;
constexpr engine::Vec3 kReleasePosition{-1.0f, -0.46f, 1.3f};
constexpr engine::Vec3 kViewTurned{0.0f, 180.0f, 0.0f};

// The home address's glyphs, in its order; the ship's dial writes "00" for each into the address.
constexpr std::array<int, 8> kShipGlyphs = {0, 26, 30, 21, 6, 28, 23, 20};
constexpr std::string_view kShipGlyphText = "00";
// Button k belongs to glyph k of kShipGlyphs; entry 0 is filler in both, so the dial counts from 1
// and must not pass 7.
constexpr std::array<const char*, 8> kShipButtons = {"",       "Mesh22", "Mesh37", "Mesh44",
                                                     "Mesh53", "Mesh27", "Mesh34", "Mesh49"};

void playClip(const engine::Handle<engine::AnimationPlayer>& anim, std::string_view clip) {
  if (auto* a = anim.get()) a->play(clip);
}
engine::Handle<engine::AnimationPlayer> animationOf(const engine::Scene& scene, std::string_view name) {
  return componentNamed<engine::AnimationPlayer>(scene, name);
}
// A missing object gives the origin, so callers need no null test.
engine::Vec3 localOf(const ObjectRef& o) {
  return o ? o->localPosition() : engine::Vec3(0.0f);
}
bool within(float v) {
  return v >= -kFixedWithin && v <= kFixedWithin;
}
WorldGateState& homeGate() {
  return gateState(World::HomeWorld);
}
}  // namespace

ManageSkarvel::Shared& ManageSkarvel::shared() {
  static Shared s;
  return s;
}

void ManageSkarvel::onStart() {
  Shared& sh = shared();
  const engine::Scene& sc = scene();
  DoorsStatus = kClosed;
  ChairStatus = kClosed;
  Target = objectNamed(sc, "Target");
  FixedJoystick = objectNamed(sc, "Fixed Joystick");
  JumpButton = objectNamed(sc, "JumpButton");
  for (int k = 1; k <= kDialButtons; ++k) {
    sh.Button[static_cast<std::size_t>(k)] = objectNamed(sc, kShipButtons[static_cast<std::size_t>(k)]);
    sh.ButtonOR[static_cast<std::size_t>(k)] =
        objectNamed(sc, std::string(kShipButtons[static_cast<std::size_t>(k)]) + "OR");
  }
  // The starting places are read once, before anything moves. seat() works from them every frame,
  // so the controls stay put instead of drifting another 2000 units each time.
  TargetStart = localOf(Target);
  FixedJoystickStart = localOf(FixedJoystick);
  JumpButtonStart = localOf(JumpButton);
  sh.SMG_04_Arms = objectNamed(sc, "SMG_04_Arms");
  Anim = animationOf(sc, "Doors");
  sh.Component25_1 = objectNamed(sc, "Component25_1");
  Anim2 = animationOf(sc, "Component25_1");
  Anim3 = animationOf(sc, names::kShipDoor);
  // Both are stopped so that the doors and the seat keep still until a press plays a clip.
  if (auto* a = Anim.get()) a->stop();
  if (auto* a = Anim2.get()) a->stop();
}

void ManageSkarvel::onFrame() {
  const engine::Scene& sc = scene();
  shared().Component25_1 = objectNamed(sc, "Component25_1");
  Anim = animationOf(sc, "Doors");
  Anim2 = animationOf(sc, "Component25_1");
  pointerInput();
  startUp();
  seat();
  departureTimer();
  departure();
}

// Turns a press into a door or seat toggle. The statuses change at the press, not when the clip
// ends, so a second press during a clip already plays the opposite one.
void ManageSkarvel::pointerInput() {
  // The hit matters only on a press: no cast without one.
  if (!pointerPressedThisFrame(engine())) return;
  const std::optional<std::string> hit = objectUnderPointer(engine());
  if (!hit) return;
  WorldGateState& s = homeGate();
  if (*hit == "boutonporteskarvel" || *hit == "boutonporteskarvelInterieur") {
    playUnlessPlaying(s.ship.SkarvelDoors);
    if (DoorsStatus == kClosed) {
      playClip(Anim, kDoorsOpenClip);
      DoorsStatus = kOpen;
    } else {
      playClip(Anim, kDoorsCloseClip);
      DoorsStatus = kClosed;
    }
  }
  // The seat answers only while Story1Step is 0 and acoterdelachaiseSkarvel is "OK", the same two
  // conditions seat() tests again each frame.
  if (s.story.Story1Step == 0 && (*hit == "Mesh4" || *hit == "Mesh6") &&
      s.ship.acoterdelachaiseSkarvel == flags::kOk) {
    if (ChairStatus == kClosed) {
      playClip(Anim2, kSitClip);
      ChairStatus = kOpening;
      s.ship.AlreadySkarvelStart = flags::kTrue;
      settings().setString(keys::kAlreadySkarvelStart, flags::kTrue);
    } else {
      playClip(Anim2, kStandClip);
      ChairStatus = kClosed;
    }
  }
}

// Gives the sit clip 1 s before the seat counts as taken, then starts the ship's sound and swaps
// the music. Moving the status on to "Open" makes this happen once for each sitting.
void ManageSkarvel::startUp() {
  if (ChairStatus != kOpening) return;
  waitanim += time().deltaTime;
  if (waitanim < kStartUpTime) return;
  WorldGateState& s = homeGate();
  waitanim = 0.0f;
  ChairStatus = kOpen;
  playUnlessPlaying(s.ship.SkarvelStartUp);
  for (const SoundRef* music : {&s.world.Music1, &s.world.Music2, &s.world.Music3}) {
    if (playing(*music)) stop(*music);
  }
  playUnlessPlaying(s.world.Music5);
}

// Runs every frame while the seat is "Open": it puts the touch controls out of reach, sinks the
// seat object, and draws the player to the local origin until he can be frozen there.
void ManageSkarvel::seat() {
  WorldGateState& s = homeGate();
  if (s.story.Story1Step != 0 || ChairStatus != kOpen || s.ship.acoterdelachaiseSkarvel != flags::kOk) return;
  const engine::Vec3 away(kControlsAway);
  // The offset applies to all three axes: a control that starts at x 100 goes to -1900.
  setLocal(Target, TargetStart - away);
  setLocal(FixedJoystick, FixedJoystickStart - away);
  setLocal(JumpButton, JumpButtonStart - away);
  const ObjectRef& seatObject = shared().Component25_1;
  setLocalY(seatObject, kSeatSunk);
  if (auto* body = s.world.PlayerRigid.get()) body->setUseGravity(false);
  setLocal(shared().SMG_04_Arms, kArmsSeated);
  engine::SceneObject* player = s.world.Player.get();
  // The player is moved only once the seat reads back as sunk; the exact comparison works because
  // the same constant was just written.
  if (player == nullptr || !seatObject || seatObject->localPosition().y != kSeatSunk) return;
  // Each test reads the position as the one before left it: an axis steps 0.05 towards 0, then stays
  // within a step of it.
  auto nudge = [player](int axis, bool whenNonNegative, float delta) {
    // An x of 0.12 becomes 0.07, then 0.02 on the next frame. From there one frame takes it to
    // -0.03 and back to 0.02, well within the 0.1 that counts as in place.
    engine::Vec3 p = player->localPosition();
    if (whenNonNegative ? p[axis] >= 0.0f : p[axis] <= 0.0f) {
      p[axis] += delta;
      player->setLocalPosition(p);
    }
  };
  nudge(0, true, -kSeatingStep);
  nudge(0, false, kSeatingStep);
  nudge(1, false, kSeatingStep);
  nudge(1, true, -kSeatingStep);
  nudge(2, false, kSeatingStep);
  nudge(2, true, -kSeatingStep);
  const engine::Vec3 p = player->localPosition();
  auto* body = s.world.PlayerRigid.get();
  if (body == nullptr) return;
  if (within(p.x)) body->setConstraints(engine::Freeze::PositionX);
  if (within(p.y)) body->setConstraints(engine::Freeze::PositionY);
  // Reaching z freezes the whole position and sets the status that departureTimer(), next in the
  // frame, waits for.
  if (within(p.z)) {
    body->setConstraints(engine::Freeze::Position);
    SkarvelStatus = kSeated;
    // This runs every frame the player sits: the doors' clip starts once, when they stand open, and is
    // then left to play to its end rather than rewound on each frame.
    if (DoorsStatus != kClosed) playClip(Anim, kDoorsCloseClip);
    DoorsStatus = kClosed;
  }
}

// Counts 3 s from the moment the player is seated, then plays the departure clip. departure()
// follows in the same frame and ends the "OK" status, so the clip is not started again.
void ManageSkarvel::departureTimer() {
  if (SkarvelStatus != kSeated) return;
  startskarvelanim += time().deltaTime;
  if (startskarvelanim < kDepartureDelay) return;
  playClip(Anim3, kDepartureClip);
  PorteStatus = kStart;
  log().info("PorteStatus : Start");
}

void ManageSkarvel::departure() {
  if (PorteStatus != kStart) return;
  log().info("Dans PorteStatus = Start");
  log().info("SkarvelStatus : " + SkarvelStatus);
  log().info("ChairStatus : " + ChairStatus);
  log().info("acoterdelachaiseSkarvel : " + homeGate().ship.acoterdelachaiseSkarvel);
  startRoutine(SandPlanet());
  // These three statuses make the departure happen once. If the seat stayed "Open", seat() would
  // set "OK" again, and with the 3 s already counted the next frame would start a second dialling.
  PorteStatus = kEngaged;
  SkarvelStatus = kDone;
  ChairStatus = kDeparted;
}

// Enters glyph k as a press on the ship's dial would, and brings the button's "OR" twin to the
// button's own height. A missing button skips only the second part.
void ManageSkarvel::glyphStep(int k) {
  const auto i = static_cast<std::size_t>(k);
  enterShipGlyph(homeGate(), kShipGlyphs[i], kShipGlyphText);
  if (const auto& button = shared().Button[i]) setLocalY(shared().ButtonOR[i], button->localPosition().y);
}

// Dials the gate from the ship. The first glyph goes in at once and each is followed by a 1 s
// wait, so the ring is locked a second after the last glyph and the opening begins 14 s later.
engine::Routine ManageSkarvel::SandPlanet() {
  WorldGateState& s = homeGate();
  // Stored before the first wait, so it is already set while the dialling is still under way.
  settings().setString(keys::kDansSkarvel, flags::kTrue);
  log().info("Je rentre ici");
  PorteStatus = kEngaged;
  log().info("Dans Sand Planet");
  playUnlessPlaying(s.ship.SkarvelDoors);
  for (int k = 1; k <= kDialButtons; ++k) {
    glyphStep(k);
    co_await engine::waitSeconds(kGlyphInterval);
  }
  s.status.lockRing();
  co_await engine::waitSeconds(kLockToOpen);
  s.status.beginOpening();
  playUnlessPlaying(s.horizon.OpenGate);
}

ObjectRef& ManageSkarvelReturn::SMG_04_Arms() {
  static ObjectRef arms;
  return arms;
}

void ManageSkarvelReturn::onStart() {
  WorldGateState& s = homeGate();
  const engine::Scene& sc = scene();
  s.ship.ViewPivot = objectNamed(sc, names::kViewPivot);
  UI = objectNamed(sc, "UI");
  // The x is kept before the UI is moved, so that onFrame() can restore it exactly: 960 goes to
  // -3040 and later back to 960.
  UIOriginx = localOf(UI).x;
  SMG_04_Arms() = objectNamed(sc, "SMG_04_Arms");
  Anim8 = animationOf(sc, names::kShipDoor);
  // FromSkarvel has to be loaded before this point. On an ordinary start nothing beyond the
  // lookups happens, and the player stays free.
  if (s.ship.FromSkarvel != flags::kTrue) return;
  setLocalX(UI, UIOriginx - kUiAway);
  if (auto* arms = SMG_04_Arms().get()) arms->setActive(false);
  playClip(Anim8, kArrivalClip);
  // The player is held in place while the arrival clip plays; onFrame() lets him go.
  if (auto* body = s.world.PlayerRigid.get()) body->setConstraints(engine::Freeze::Position);
  playUnlessPlaying(s.horizon.CloseGate);
}

// Waits until TimerSouffle reaches 5 s, then frees the player, places him, turns his view and
// brings back the UI and arms.
void ManageSkarvelReturn::onFrame() {
  WorldGateState& s = homeGate();
  Anim8 = animationOf(scene(), names::kShipDoor);
  if (s.ship.FromSkarvel != flags::kTrue || s.horizon.TimerSouffle < kReleaseAfter) return;
  if (auto* body = s.world.PlayerRigid.get()) body->setConstraints(engine::Freeze::None);
  const std::array<engine::Handle<engine::Camera>*, 3> cameras = {&s.world.FirstCamera, &s.world.SecondCamera,
                                                                  &s.world.ThridCamera};
  // The cameras are off while the player is moved and turned, and come back on once he is in
  // place.
  for (auto* c : cameras) {
    if (auto* camera = c->get()) camera->setEnabled(false);
  }
  log().info(s.ship.FromSkarvel + "On sait jamais");
  setLocal(s.world.Player, kReleasePosition);
  if (auto* pivot = s.ship.ViewPivot.get()) pivot->setEulerAngles(kViewTurned);
  settings().setString(keys::kFromSkarvel, flags::kFalse);
  for (auto* c : cameras) {
    if (auto* camera = c->get()) camera->setEnabled(true);
  }
  // The value is read back after "false" was stored, so the test at the top fails from the next
  // frame on and the release happens once. Read any earlier, it would still be "true" and the
  // player would be put back here every frame.
  s.ship.FromSkarvel = settings().getString(keys::kFromSkarvel, flags::kFalse);
  setLocalX(UI, UIOriginx);
  if (auto* arms = SMG_04_Arms().get()) arms->setActive(true);
}

}  // namespace game
