#pragma once

#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/math.h"
#include "game/gate/gate_names.h"
#include "game/gate/gate_setup.h"
#include "game/gate/world_gate_state.h"

namespace game {

// How a gate comes to open.
struct OpeningPolicy {
  // By the centre key "Center" on a locked ring, under the address rules of the difficulty; or by
  // itself a fixed time after the ring has locked on any address but the world's own.
  enum class By { CentreKey, ItselfAfterLock };
  By by = By::CentreKey;
  // Under Medium and Hard the centre key meets the world's own address: refused like any wrong one, or
  // left entered until a reset comes from elsewhere.
  enum class OwnAddress { Fails, Ignored };
  OwnAddress ownAddressInMediumAndHard = OwnAddress::Fails;
  // ItselfAfterLock: the lock sound this long after the lock, and the opening this long after that.
  float lockSoundDelay = 0.5f;
  float openDelay = 2.0f;
  // The difficulty the rules read: empty for the stored "difficulty", read every frame.
  std::string_view fixedDifficulty{};
  // A story step during which the glyph keys stay shut (the centre key still answers).
  enum class StoryHold { None, WaveMission, SwarmPhase };
  StoryHold keysHeldBy = StoryHold::None;
};

inline const SoundRef& lockChevronSound(const WorldGateState& s) {
  return s.dial.lockchevron;
}

// How the ring turns while it is dialled.
struct RingPolicy {
  // One degree a frame one way; or up after an odd count of glyphs and down after an even one.
  enum class Turn { OneWay, Alternating };
  Turn turn = Turn::OneWay;
  bool stopLockGuard = false;  // `stoplock` holds the ring still (it still locks on the seventh glyph)
  float startAngle = 94.4f;    // ro2 at the start step
  // The ring's world orientation is (pitchSign * ro2, yaw, roll) in degrees.
  float pitchSign = -1.0f;
  float yaw = -90.0f;
  float roll = -90.0f;
  // The sound that plays once when the ring locks, and the line logged with it (empty: none).
  const SoundRef& (*lockSound)(const WorldGateState&) = &lockChevronSound;
  std::string_view lockLog{};
  // With seven glyphs in, the ring locks in the frame its turn reaches 360, or only in the frame after.
  bool locksAsItReaches360 = false;
};

// The opening, open and closing sequences of the horizon.
struct SequencePolicy {
  // One step counter for each sequence, or one shared by the three.
  enum class Counters { Separate, Shared };
  Counters counters = Counters::Separate;
  bool openingRestartsOpenLoop = true;  // the end of an opening puts the open loop back at its start
  // Step k of the open loop shows Horizon<k + offset>; the loop turns back at 28 - offset.
  int horizonOffset = 0;
  int closingSoundSteps = 3;  // the first closing steps that play "CloseGate"
  float openLight = 2.0f;     // the blue light while the horizon is open
  // The horizon loop's distances while the travel video plays, written maximum first (some gates write
  // the minimum above the maximum: out of earshot either way).
  bool silenceLoopDuringTravel = true;
  float travelLoopMax = 0.101f;
  float travelLoopMin = 0.1f;
  // The installed style's light at the start step, where a gate sets it.
  std::optional<float> startLight{};
  std::string_view idleMaterial = gate_names::kIdleHorizon;
  // Log lines: one each opening frame, one each closing frame ("{}" standing for the step), and one
  // each closing frame at the steps listed; empty: none.
  std::string_view openingFrameLog{};
  std::string_view closingStepLog{};
  struct StepLine {
    int step = 0;
    std::string_view line{};  // "{}" stands for the step
  };
  std::span<const StepLine> closingStepLines{};
  // An open horizon closes itself after this many seconds of being open.
  struct AutoClose {
    float after = 0.0f;
    // The open time starts again at the end of a closing only once the home base's intro is over.
    bool keptThroughIntro = false;
  };
  std::optional<AutoClose> autoClose{};
};

// The chevrons, lit one pair per glyph and the seventh pair on the lock.
struct ChevronPolicy {
  // Lamps take the lit or unlit material; lights ("Lamp.<k>12") take range 1 or 0.
  enum class Kind { Lamps, Lights };
  Kind kind = Kind::Lamps;
  int firstManualPair = 0;  // the pair the first glyph lights; pairs before it stay for other dialers
  bool pressSounds = true;  // "Press1" .. "Press7" for each glyph
};

// The burst of the opening horizon, grown and shrunk by fixed amounts a frame.
struct BurstPolicy {
  float growth = 0.06f;
  float shrink = 0.05f;
  bool irisHoldsBack = false;  // a gate opened behind a closed or closing iris shows no burst
};

// The 38 keys of the console.
struct KeyPolicy {
  bool padsAtCreation = true;  // the creation step finds the press pads too
  bool depthTable = true;      // the start step places every key at its table depth, its lit twin behind
  bool returnOnReset = true;   // the reset puts pressed keys back
  // The start step clears all 38 pressed flags, not only the first seven.
  bool allPressedFlagsAtStart = false;
  Need need = Need::Optional;  // at the start step's placement
};

// The player's arrival and the start step's placement.
struct ArrivalPolicy {
  // Where the start step puts the player: nowhere, always at the start point, or at the arrival point
  // after a trip through the gate and at the start point otherwise.
  enum class Placement { None, Always, ByArrival };
  Placement placement = Placement::None;
  engine::Vec3 arrivalPosition{0.0f};
  engine::Vec3 arrivalEuler{0.0f};
  engine::Vec3 startPosition{0.0f};
  engine::Vec3 startEuler{0.0f};
  // The gate ship's return (stored "FromSkarvel" "True") leaves the placement and the closing to the ship.
  bool shipReturnTakesOver = false;
  // Every start step counts the player as arriving ("Invortex" "true"); otherwise the start step's reads
  // give it.
  bool arrivesEveryVisit = false;
  // Whether the start step sets the horizon closing: never, after a trip through the gate, or always.
  enum class Closing { Never, OnArrival, Always };
  Closing closingAtStart = Closing::Never;

  // Walk-out of a player who came through the gate: pushed by `walkOutStep` each frame while inside this
  // part of the map (bounds inclusive on the player's local x and z; an infinite bound is no test).
  struct Zone {
    float minX = -std::numeric_limits<float>::infinity();
    float maxX = std::numeric_limits<float>::infinity();
    float minZ = -std::numeric_limits<float>::infinity();
    float maxZ = std::numeric_limits<float>::infinity();
    constexpr bool contains(engine::Vec3 p) const {
      return p.x >= minX && p.x <= maxX && p.z >= minZ && p.z <= maxZ;
    }
  };
  Zone walkOutZone{};
  engine::Vec3 walkOutStep{0.0f};
  bool walkOutAfterLookups = false;  // the walk-out reads this frame's player, not the last frame's
};

// The options panel, the address book and the two proximity tests.
struct PanelPolicy {
  bool tutorialPage = false;    // the options slide also follows the tutorial's page
  int returnMoves = 1;          // moves of 100 a frame back to the first options page
  bool logsPageChange = false;  // "PanelOptionNumber : n" before a change to the second page
  bool earthEntry = true;       // the address book and the discovery have the home base's row
  bool logsDiscovery = false;   // "SceneName : <scene>" once the world is marked discovered
  std::string_view earthTitleLabel = gate_names::kEarthText;
  engine::Vec3 resetPosition{0.0f};          // the position-reset button
  std::optional<engine::Vec3> resetEuler{};  // and the rotation it gives, where it gives one
  bool consoleProximity = true;              // the camera button near the console
  bool seatProximity = false;                // beside the gate ship's seat
};

// Everything a first-style gate world brings to the shared gate: its addresses, how each phase of its
// gate behaves, and what its set-up finds. One row per world; every difference between two gates is a
// field here.
struct GateRow {
  std::string_view ownAddress{};
  std::span<const std::string_view> hardList{};  // the addresses Hard accepts

  OpeningPolicy opening{};
  RingPolicy ring{};
  SequencePolicy sequences{};
  ChevronPolicy chevrons{};
  BurstPolicy burst{};
  KeyPolicy keys{};
  ArrivalPolicy arrival{};
  PanelPolicy panels{};
  // Played at the start step unless playing; none where null.
  SoundRef WorldPart::*startMusic = &WorldPart::Music2;
  // The start blast's clock: the class-wide TimerSouffle, or each manager's own.
  enum class Clock { Shared, Own };
  Clock breathClock = Clock::Shared;

  GateSetUp setUp{};
  // What the world's per-frame step finds again beyond what every gate's does: its story's objects.
  std::span<const GateLookup> frameLookups{};
};

}  // namespace game
