#include "game/worlds/snow/snow_gate_row.h"

#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/core/world_table.h"
#include "game/gate/gate_buttons.h"
#include "game/gate/gate_names.h"
#include "game/gate/gate_world_row.h"

namespace game {

namespace {
namespace names = gate_names;

// Beyond the gate worlds' set-up, the mission's objects; they are optional, so that the gate runs in a
// scene without the mission's content.
constexpr auto kCreationLookups =
    joined(kGateWorldCreationLookups, std::array{
                                          find<&WorldPart::ThridCamera>(names::kThridCamera),
                                          find<&WorldPart::FollowCamera>(names::kFollowCamera),
                                          find<&StoryPart::QuenbyOK>(names::kQuenbyOk),
                                      });
constexpr auto kStartLookups = joined(
    std::array{
        find<&StoryPart::DrevanCrash>(names::kDrevan),
        find<&StoryPart::Drevan>(names::kDrevan),
        find<&StoryPart::DrevanFumee1>(names::kDrevanSmoke),
        find<&StoryPart::DrevanFumee2>(names::kDrevanFire),
        find<&StoryPart::VerticalIconExclamationMark3D>(names::kExclamationMark),
        find<&StoryPart::Dialogue>(names::kDialogue),
    },
    kGateWorldStartLookups);
constexpr GateLookup kFrameLookups[] = {
    find<&StoryPart::QuenbyDialogue>(names::kQuenbyDialogue),
    find<&StoryPart::CrashShip>(names::kCrashShip),
    find<&PanelsPart::FlecheGauche>(names::kPageLeft),
    find<&PanelsPart::FlecheDroite>(names::kPageRight),
    find<&StoryPart::Drevan>(names::kDrevan),
};
}  // namespace

constinit const GateRow kSnowWorldGate{
    .ownAddress = worldInfo(World::Snow).firstStyleAddress,
    // Every world's address, the home base's included; the own one is refused before the list is read.
    .hardList = kGateWorldAddresses,
    .opening = {.keysHeldBy = OpeningPolicy::StoryHold::SwarmPhase},
    // The ring model of this gate turns about its first axis: (ro2, 58.5, 90).
    .ring = {.startAngle = -85.6f, .pitchSign = 1.0f, .yaw = 58.5f, .roll = 90.0f},
    .sequences = kGateWorldSequences,
    .burst = kGateWorldBurst,
    // All 38 pressed flags at the start, not only the first seven: a key left pressed when an earlier
    // visit ended would otherwise ignore presses until the next reset.
    .keys = {.allPressedFlagsAtStart = true, .need = Need::Required},
    // No placement: the player stands where the scene puts him, and one in the gate's mouth is pushed
    // out of it.
    .arrival = gateWorldArrival({.maxX = 181.0f, .minZ = 84.0f}, {0.05f, 0.0f, -0.05f}),
    .panels = {.resetPosition = {226.39f, 33.13421f, 337.41f}},
    .startMusic = &WorldPart::Music1,
    .breathClock = GateRow::Clock::Own,
    .setUp =
        {
            .creation = {.reads = kGateWorldCreationReads, .lookups = kCreationLookups},
            .start = {.lookups = kStartLookups, .buttons = kGateButtons, .buttonsNeed = Need::Required},
        },
    .frameLookups = kFrameLookups,
};

}  // namespace game
