/*
 * Keeps a path as a list of corners and walks it frame by frame. Planning fills the list and the
 * frame step advances an index through it, moving the object by its feet, which lie the base
 * offset below its position. Both record where the feet ended up, so a later request can tell
 * whether the path still starts where the agent stands.
 */
#include "engine/navigation/nav_agent.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
// Closer than this to the end of the path counts as there, so float dust never keeps an agent walking.
constexpr float kArrived = 1e-3f;
}  // namespace

Vec3 NavAgent::feet() const {
  return object().position() - kUp * baseOffset;
}

// Exact comparison works because lastFeet_ comes from feet() itself: any difference means the
// object was moved from outside.
bool NavAgent::pathHolds(Vec3 destination, std::uint64_t surfaceRevision) const {
  return !corners_.empty() && destination == plannedFor_ && surfaceRevision == plannedOn_ &&
         feet() == lastFeet_;
}

bool NavAgent::setDestination(Vec3 destination) {
  destination_ = destination;
  NavigationWorld* world = navigationOf(*this);
  if (world == nullptr) {
    log().errorOnce(fmt::format("NavAgent on \"{}\": navigation is not installed", object().name()));
    resetPath();
    return false;
  }
  if (pathHolds(destination, world->revision())) {
    failing_ = false;
    return true;
  }
  NavPathFailure failure = NavPathFailure::None;
  std::vector<Vec3> corners = world->findPath(scene(), feet(), destination, &failure);
  if (corners.empty()) {
    if (!failing_) {
      log().error(fmt::format("NavAgent on \"{}\": {}", object().name(),
                              failure == NavPathFailure::OffTheSurface ? "no walkable surface under the agent"
                                                                       : "no walkable surface in the scene"));
    }
    failing_ = true;
    return false;
  }
  failing_ = false;
  corners_ = std::move(corners);
  // The first corner is where the path starts, so walking aims at the second; a lone corner is
  // itself the target.
  next_ = corners_.size() > 1 ? 1 : 0;
  plannedFor_ = destination;
  plannedOn_ = world->revision();
  lastFeet_ = feet();
  return true;
}

float NavAgent::remainingDistance() const {
  if (corners_.empty()) return kUnlimited;
  float total = 0.0f;
  Vec3 from = feet();
  for (std::size_t i = next_; i < corners_.size(); ++i) {
    total += glm::distance(from, corners_[i]);
    from = corners_[i];
  }
  return total;
}

bool NavAgent::reached() const {
  return hasPath() && remainingDistance() <= stoppingDistance + kArrived;
}

void NavAgent::resetPath() {
  corners_.clear();
  next_ = 0;
  velocity_ = Vec3(0.0f);
  currentSpeed_ = 0.0f;
}

// The surface is looked up before anything changes, so a failed warp leaves position and path
// alone.
bool NavAgent::warp(Vec3 position) {
  NavigationWorld* world = navigationOf(*this);
  const std::optional<Vec3> onSurface =
      world != nullptr ? world->nearestPoint(scene(), position) : std::nullopt;
  if (!onSurface) return false;
  object().setPosition(*onSurface + kUp * baseOffset);
  resetPath();
  return true;
}

std::vector<Vec3> NavAgent::pathAhead() const {
  return next_ < corners_.size()
             ? std::vector<Vec3>(corners_.begin() + static_cast<std::ptrdiff_t>(next_), corners_.end())
             : std::vector<Vec3>{};
}

void NavAgent::onFrame() {
  const float dt = time().deltaTime;
  velocity_ = Vec3(0.0f);
  if (!hasPath() || stopped_ || dt <= 0.0f) {
    currentSpeed_ = 0.0f;
    return;
  }
  const float ahead = remainingDistance() - stoppingDistance;
  if (ahead <= kArrived) {
    currentSpeed_ = 0.0f;
    return;
  }
  float target = speed;
  // The highest speed from which braking at `acceleration` still stops in the distance left: at 8,
  // with 0.25 units to go, that is 2.
  if (autoBraking && acceleration > 0.0f) target = std::min(speed, std::sqrt(2.0f * acceleration * ahead));
  // Speed climbs gradually but drops to the target at once; zero acceleration means full speed
  // immediately.
  currentSpeed_ = acceleration > 0.0f ? std::min(target, currentSpeed_ + acceleration * dt) : target;
  // Never less than a crawl, or braking would creep towards the end for ever.
  float budget = std::min(std::max(currentSpeed_, 0.1f) * dt, ahead);

  const Vec3 start = feet();
  Vec3 position = start;
  // Distance left over at a corner is spent on the next leg: with a budget of 1 and a corner 0.4
  // away, 0.6 goes beyond it. A corner at zero distance takes the first branch, so the division
  // never sees zero.
  while (budget > 0.0f && next_ < corners_.size()) {
    const Vec3 toCorner = corners_[next_] - position;
    const float distance = glm::length(toCorner);
    if (distance <= budget) {
      position = corners_[next_];
      budget -= distance;
      ++next_;
    } else {
      position += toCorner / distance * budget;
      budget = 0.0f;
    }
  }
  if (next_ >= corners_.size()) next_ = corners_.size() - 1;  // keep the end in view for remainingDistance
  velocity_ = (position - start) / dt;
  object().setPosition(position + kUp * baseOffset);
  // Read back rather than copied from `position`, since adding and subtracting the offset may
  // round differently.
  lastFeet_ = feet();

  const Vec3 flat(velocity_.x, 0.0f, velocity_.z);
  if (updateRotation && glm::length(flat) > 1e-4f) {
    const Quat facing = angleAxis(glm::degrees(std::atan2(flat.x, flat.z)), kUp);
    const Quat current = object().rotation();
    float apart = glm::degrees(glm::angle(facing * glm::inverse(current)));
    // A rotation of 350 degrees is the same as 10 the other way, so the shorter turn is measured.
    if (apart > 180.0f) apart = 360.0f - apart;
    const float turn = angularSpeed * dt;
    // The fraction limits the turn: at 120 degrees per second, a 0.05 s frame allows 6, a tenth of
    // a 60 degree gap.
    object().setRotation(apart <= turn || apart < 1e-3f ? facing : glm::slerp(current, facing, turn / apart));
  }
}

}  // namespace engine
