// The scripted player's fight in a ship: a pilot's cursor, trigger and look-out.
#include "app/play/ship_fire.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "app/play/bearing.h"
#include "app/play/hands.h"
#include "app/play/targets.h"
#include "app/script_runner.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/core/scene_contract.h"
#include "game/space/framework/hud/hud_cursor.h"
#include "game/space/framework/modules/resource_container.h"
#include "game/space/framework/radar/ui_color_manager.h"
#include "game/space/framework/vehicles/game_agent.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/weapons/gun_weapon.h"

namespace app::play {

using engine::Vec3;

namespace {

// A pilot sees what his ship would fly into this many seconds ahead, and what is bigger sooner, by the
// time it takes to get past it; what he goes for he closes with and pulls off at the last of them.
constexpr float kPullOffSeconds = 1.5f;
constexpr float kPullOffSecondsPerMetre = 1.0f / 80.0f;
constexpr float kHullClearance = 6.0f;  // metres round the ship's middle
constexpr float kPullOffHold = 1.0f;    // seconds the nose stays off it
constexpr float kSideways = 2.0f;       // how far the pull-off leans to the side of the course
// Then he flies on away from the target for a while, to come round at it from far enough for a run.
constexpr float kRunUpSeconds = 2.5f;
constexpr float kRunUpShareOfReach = 0.75f;
constexpr float kFarAhead = 200.0f;  // metres: a point this far along a way to turn to
// A gun's bar below this share is dry; the pilot fires it again once the bar is back to the other.
constexpr float kDryShare = 0.05f;
constexpr float kRechargedShare = 0.25f;

// What a pilot sees coming at his ship: everything solid near it, each moving as it moved since the
// frame before, and the soonest of them his course takes him into.
class Lookout {
 public:
  struct Danger {
    float seconds;
    Vec3 way;  // the way to turn to pass it
  };

  // `aimedAt` is what the pilot goes for: that he pulls off only at the last moment, however big.
  std::optional<Danger> look(const engine::PhysicsWorld& physics, const engine::Rigidbody& own,
                             const engine::SceneObject* aimedAt, float frameTime) {
    const engine::SceneObject& ship = own.object();
    const Vec3 at = ship.position();
    const Vec3 course = own.velocity();
    std::vector<std::pair<engine::Handle<engine::SceneObject>, Vec3>> seen;
    std::optional<Danger> soonest;
    const float around = std::max(kLookAround, 3.0f * glm::length(course) * kPullOffSeconds);
    for (engine::Collider* c :
         physics.overlapSphere(at, around, engine::kAllLayers, engine::TriggerHits::Ignore)) {
      const engine::Rigidbody* body = c->attachedRigidbody();
      if (body == &own) continue;
      const engine::SceneObject& thing = body != nullptr ? body->object() : c->object();
      const engine::Handle<engine::SceneObject> handle = thing.handle();
      if (std::any_of(seen.begin(), seen.end(), [&](const auto& s) { return s.first == handle; })) continue;
      seen.emplace_back(handle, thing.position());
      Vec3 motion(0.0f);
      for (const auto& [was, where] : last_) {
        if (was == handle) motion = (thing.position() - where) / frameTime;
      }
      // The ship's way past it as the thing itself would see it go.
      const Vec3 closing = course - motion;
      const float speed = glm::length(closing);
      if (speed < kStillSpeed) continue;
      const Vec3 along = closing / speed;
      const bool target = aimedAt != nullptr && (aimedAt == &thing || aimedAt->isDescendantOf(thing) ||
                                                 thing.isDescendantOf(*aimedAt));
      const Vec3 extent = drawnExtent(thing);
      const float ahead =
          kPullOffSeconds +
          (target ? 0.0f : std::max({extent.x, extent.y, extent.z}) * kPullOffSecondsPerMetre);
      for (const engine::RaycastHit& hit : physics.sphereCastAll(
               at, kHullClearance, along, speed * ahead,
               {.mask = engine::kAllLayers, .triggers = engine::TriggerHits::Ignore, .ignoredBody = &own})) {
        const engine::Collider* struck = hit.colliderPtr();
        const engine::Rigidbody* struckBody = struck != nullptr ? struck->attachedRigidbody() : nullptr;
        if (struck == nullptr || &(struckBody != nullptr ? struckBody->object() : struck->object()) != &thing)
          continue;
        const float when = hit.distance / speed;
        if (!soonest || when < soonest->seconds) {
          // Past its face on the side the course already leans to; straight at it, over it.
          Vec3 side = hit.normal - along * glm::dot(hit.normal, along);
          side = glm::length(side) > kLeastLean ? glm::normalize(side) : ship.up();
          soonest = Danger{when, glm::normalize(along + kSideways * side)};
        }
        break;
      }
    }
    last_ = std::move(seen);
    return soonest;
  }

 private:
  static constexpr float kLookAround = 400.0f;  // metres, at the least
  static constexpr float kStillSpeed = 1.0f;    // metres a second
  static constexpr float kLeastLean = 0.1f;
  std::vector<std::pair<engine::Handle<engine::SceneObject>, Vec3>> last_;
};

// The ship the player flies, if any.
engine::Handle<game::zeltra::Vehicle> playersShip(const engine::Scene& scene) {
  for (game::zeltra::GameAgent* agent : scene.findComponents<game::zeltra::GameAgent>()) {
    if (agent->isPlayer && agent->CurrentVehicle() != nullptr)
      return engine::Handle<game::zeltra::Vehicle>(agent->CurrentVehicle());
  }
  return {};
}

// The cursor red: the guns' aim pulled onto a target.
bool cursorRed(const engine::Scene& scene) {
  const auto* cursor = scene.findComponent<game::zeltra::HUDCursor>();
  const auto* colours =
      cursor != nullptr ? cursor->object().getComponent<game::zeltra::UIColorManager>() : nullptr;
  if (colours == nullptr || colours->elements.empty()) return false;
  const engine::Image* arm = colours->elements.front().image.get();
  return arm != nullptr && arm->color.r > 0.5f && arm->color.g < 0.5f;
}

// How fast the rounds of the gun in use fly and how far they reach, as its pilot knows them, and how
// full its bar shows its charge or magazine.
struct GunInUse {
  float speed = 0.0f;
  float reach = 0.0f;
  float charge = 1.0f;
};

GunInUse gunInUse(const game::zeltra::Vehicle& ship) {
  GunInUse gun;
  const auto* weapons = ship.object().getComponent<game::zeltra::Weapons>();
  if (weapons == nullptr) return gun;
  for (const auto& handle : weapons->gunWeapons) {
    const game::zeltra::GunWeapon* w = handle.get();
    if (w == nullptr || !w->object().activeInHierarchy()) continue;
    gun.speed = std::max(gun.speed, w->Speed());
    gun.reach = std::max(gun.reach, w->Range());
    if (const auto* store = w->object().getComponent<game::zeltra::ResourceContainerBase>();
        store != nullptr && store->CapacityFloat() > 0.0f)
      gun.charge = store->CurrentAmountFloat() / store->CapacityFloat();
  }
  return gun;
}

}  // namespace

std::string fireFromShip(ScriptRunner& runner, Hands& hands, const std::string& name,
                         const engine::Handle<engine::SceneObject>& target, float limit) {
  const engine::Handle<game::zeltra::Vehicle> ship = playersShip(*runner.engine().activeScene());
  Lookout lookout;
  std::optional<Vec3> lastAt;
  float pullingOffUntil = -1.0f;
  float runningUpUntil = -1.0f;
  Vec3 pullOffWay(0.0f);
  bool dry = false;
  bool lost = false;
  while (!hands.over() && !game::isDown(target.get()) && hands.seconds() < limit) {
    const engine::Rigidbody* body = ship ? ship->CachedBody().get() : nullptr;
    if (body == nullptr || ship->Destroyed()) {
      lost = true;
      break;
    }
    const engine::Scene& scene = *runner.engine().activeScene();
    const Vec3 from = ship->object().position();
    const Vec3 at = aimPoint(*target);
    const Vec3 velocity = lastAt ? (at - *lastAt) / runner.frameTime() : Vec3(0.0f);
    lastAt = at;
    const GunInUse gun = gunInUse(*ship);
    // A gun run dry is let go until its bar has come back a way.
    dry = gun.charge < (dry ? kRechargedShare : kDryShare);
    const float away = glm::distance(at, from);
    const Vec3 lead = gun.speed > 0.0f ? at + velocity * (away / gun.speed) : at;

    if (const engine::PhysicsWorld* physics = runner.engine().system<engine::PhysicsWorld>()) {
      if (auto danger = lookout.look(*physics, *body, target.get(), runner.frameTime())) {
        pullOffWay = danger->way;
        pullingOffUntil = hands.seconds() + kPullOffHold;
        runningUpUntil = pullingOffUntil + kRunUpSeconds;
      }
    }
    const bool pullingOff = hands.seconds() < pullingOffUntil;
    const bool runningUp = !pullingOff && hands.seconds() < runningUpUntil && away > 0.0f &&
                           away < kRunUpShareOfReach * gun.reach;
    if (!pullingOff && !runningUp) runningUpUntil = std::min(runningUpUntil, hands.seconds());
    hands.cursorOn(pullingOff  ? from + pullOffWay * kFarAhead
                   : runningUp ? from + (from - at) / away * kFarAhead
                               : lead);

    bool sighted = cursorRed(scene);
    const auto* cursor = scene.findComponent<game::zeltra::HUDCursor>();
    const engine::Camera* eye = hands.camera();
    const Vec3 toLead = eye != nullptr ? lead - eye->object().position() : Vec3(0.0f);
    if (!sighted && cursor != nullptr && glm::length(toLead) > 0.0f) {
      const float off = degrees(
          std::acos(std::clamp(glm::dot(cursor->AimDirection(), glm::normalize(toLead)), -1.0f, 1.0f)));
      sighted = off < degrees(std::atan2(narrowRadius(*target), glm::length(toLead)));
    }
    hands.hold(engine::Key::Space, sighted && !dry && !pullingOff && !runningUp && away < gun.reach);
    hands.frame();
  }
  const bool moved = !lost && hands.over() && !runner.stopped();
  const bool isDown = !lost && !moved && game::isDown(target.get());
  const float after = hands.seconds();
  hands.letGo();
  runner.out() << "fire " << name
               << (lost     ? " standing, the fighter destroyed"
                   : moved  ? " left behind by a new scene"
                   : isDown ? " down"
                            : " standing")
               << " after " << ScriptRunner::formatNumber(after) << " s\n";
  return {};
}

}  // namespace app::play
