#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "app/options.h"
#include "app/play/bearing.h"
#include "app/play/commands.h"
#include "app/play/hands.h"
#include "app/play/ship_fire.h"
#include "app/play/targets.h"
#include "app/script_runner.h"
#include "engine/camera/camera.h"
#include "engine/core/quoted.h"
#include "engine/engine.h"
#include "engine/render/sight.h"
#include "game/core/scene_contract.h"

namespace app::play {

using engine::Vec3;

namespace {
constexpr float kSightsDegrees = 2.0f;
constexpr float kFinestSightsDegrees = 0.15f;
constexpr float kSightsShare = 0.5f;
constexpr long kSightCheckFrames = 8;
// Once firing, the finger stays on the button while the sights stay within this many times their width.
constexpr float kNearSights = 2.0f;

// The scene's first aimed weapon as the fight begins, read every frame while it lasts.
class HeldWeapon {
 public:
  explicit HeldWeapon(const engine::Scene& scene) {
    if (game::AimedWeapon* weapon = scene.findComponent<game::AimedWeapon>())
      weapon_ = engine::Handle<engine::Component>(dynamic_cast<engine::Component*>(weapon));
  }
  // What it shows of itself; with none, rounds that leave from the view and arrive at once.
  game::AimedWeaponView view() const {
    const auto* weapon = dynamic_cast<const game::AimedWeapon*>(weapon_.get());
    return weapon != nullptr ? weapon->aimedView() : game::AimedWeaponView{};
  }

 private:
  engine::Handle<engine::Component> weapon_;
};
}  // namespace

std::string fire(ScriptRunner& runner, const ScriptLine& line) {
  const std::string name = nameAfter(line, 0, 1);
  const float limit = *parseReal(line.args.back());
  Hands hands(runner);
  if (!hands.problem().empty()) return fmt::format("fire {}: {}", engine::quoted(name), hands.problem());
  // With none standing yet (the next wave still on its way) the player waits for one, within the time.
  auto target = findTarget(runner, name, true);
  while (!target && !hands.over() && hands.seconds() < limit) {
    hands.frame();
    target = findTarget(runner, name, true);
  }
  if (!target) {
    hands.letGo();
    runner.out() << "fire " << name << " none stood within " << ScriptRunner::formatNumber(limit) << " s\n";
    return {};
  }
  if (hands.inShip()) return fireFromShip(runner, hands, name, target, limit);
  const HeldWeapon weapon(*runner.engine().activeScene());
  bool reloading = false;
  bool clear = true;
  float blockedSince = 0.0f;
  float sidestepUntil = -1.0f;
  engine::Key sidestepKey = engine::Key::A;
  std::optional<Vec3> lastAim;
  while (!hands.over() && !game::isDown(target.get()) && hands.seconds() < limit && hands.problem().empty()) {
    const game::AimedWeaponView gun = weapon.view();
    // The sights want a share of how wide the target looks from here; the rifle's rounds fly parallel
    // to the view from its muzzle, so the view aims that far beside the target.
    const engine::Camera* camera = hands.camera();
    Vec3 aim = aimPoint(*target);
    const float away = camera != nullptr ? glm::length(aim - camera->object().position()) : 1.0f;
    const float sights = std::clamp(kSightsShare * degrees(std::atan2(narrowRadius(*target), away)),
                                    kFinestSightsDegrees, kSightsDegrees);
    if (gun.muzzle != nullptr && camera != nullptr) {
      const Vec3 forward = camera->object().forward();
      Vec3 beside = gun.muzzle->position() - camera->object().position();
      beside -= forward * glm::dot(beside, forward);
      aim -= beside;
    }
    // A target on the move is led by where it will be once the view has turned and the round has flown.
    if (camera != nullptr && lastAim) {
      const Vec3 velocity = (aimPoint(*target) - *lastAim) / runner.frameTime();
      aim += velocity * (hands.lagSeconds() + away / std::max(gun.roundSpeed, 1.0f));
    }
    lastAim = aimPoint(*target);
    const bool onIt = hands.turnToward(aim, sights, false);
    const auto e = hands.error(aim);
    const bool near = e && std::hypot(e->yaw, e->elevation) < kNearSights * sights;
    // Nobody fires into what stands in front (a friend, a rock): every few frames he looks.
    // A ship's guns fire from the ship, not from the camera behind it: there the check would only see
    // the ship's own hull.
    if (!hands.inShip() && hands.frames() % kSightCheckFrames == 0) {
      const engine::Camera* eye = hands.camera();
      clear = eye != nullptr && engine::sightOf(*eye, *target).verdict == engine::SightVerdict::Seen;
    }
    hands.fire((onIt || near) && clear);
    // With the line of fire blocked for a while he steps aside, one way and then the other.
    if (!hands.inShip()) {
      if (clear) blockedSince = hands.seconds();
      if (hands.seconds() - blockedSince > kStuckSeconds && sidestepUntil < hands.seconds()) {
        sidestepKey = sidestepKey == engine::Key::D ? engine::Key::A : engine::Key::D;
        sidestepUntil = hands.seconds() + kSidestepSeconds;
        blockedSince = sidestepUntil;
      }
      const bool sidestepping = hands.seconds() < sidestepUntil;
      hands.hold(engine::Key::A, sidestepping && sidestepKey == engine::Key::A);
      hands.hold(engine::Key::D, sidestepping && sidestepKey == engine::Key::D);
    }
    // An empty magazine: R, as the ammunition count on the screen says.
    const bool empty = weapon.view().empty;
    hands.hold(engine::Key::R, empty && !reloading);
    reloading = empty && !reloading;
    if (hands.problem().empty()) hands.frame();
  }
  // A scene that changed under the fight (the player's death, a journey on) downed nobody.
  const bool moved = hands.over() && !runner.stopped();
  const bool isDown = !moved && game::isDown(target.get());
  hands.letGo();
  if (!hands.problem().empty()) return fmt::format("fire {}: {}", engine::quoted(name), hands.problem());
  runner.out() << "fire " << name
               << (moved    ? " left behind by a new scene"
                   : isDown ? " down"
                            : " standing")
               << " after " << ScriptRunner::formatNumber(hands.seconds()) << " s\n";
  return {};
}

}  // namespace app::play
