/*
 * Moves an upright capsule through the physics world by sweeps. A move first pushes the capsule
 * out of overlaps, slides the horizontal part, retries it from a step higher if blocked, then
 * slides the vertical part and, if ground contact was lost, snaps down. Slides work on a capsule
 * centre and return a Trial, so candidates can be compared before the object's position is
 * written. Flags kept from one move tell the next whether it began on the ground; listeners hear
 * of the hits last, once position and velocity are set.
 */
#include "engine/physics/character_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

constexpr int kSlideIterations = 4;
constexpr int kPushOutIterations = 4;
// Lengths below this count as no motion, which also keeps the divisions by a length away from
// zero.
constexpr float kTinyMove = 1e-5f;
// Normals steeper than this (cosine against up) count as floor or ceiling for the collision flags.
constexpr float kFloorCosine = 0.7f;

MoveFlags flagFor(Vec3 normal) {
  const float up = glm::dot(normal, kUp);
  if (up > kFloorCosine) return MoveFlags::Below;
  if (up < -kFloorCosine) return MoveFlags::Above;
  return MoveFlags::Sides;
}

Vec3 horizontalPart(Vec3 v) {
  return v - kUp * glm::dot(v, kUp);
}

// How far past a landing point a probe looks for the surface under it, and from how high.
constexpr float kProbeAhead = 0.02f;
constexpr float kProbeHeight = 0.05f;

}  // namespace

struct CharacterMover::Trial {
  Vec3 end{0.0f};
  MoveFlags flags = MoveFlags::None;
  bool blocked = false;
  std::vector<MoverHit> hits;
};

CharacterMover::CharacterMover(float radius, float height, Vec3 center) : radius_(radius), height_(height) {
  setCenter(center);
}

void CharacterMover::setRadius(float radius) {
  radius_ = radius;
  changed();
}

void CharacterMover::setHeight(float height) {
  height_ = height;
  changed();
}

ColliderShape CharacterMover::worldShape() const {
  return scaledCapsule(radius_, height_, Axis::Y, object().lossyScale());
}

float CharacterMover::scaledRadius() const {
  return std::get<CapsuleShape>(worldShape()).radius;
}
float CharacterMover::scaledHeight() const {
  return std::get<CapsuleShape>(worldShape()).height;
}

std::pair<Vec3, Vec3> CharacterMover::hemisphereCenters(Vec3 center) const {
  // Zero when the height is under two radii, which leaves a sphere. A scaled height of 2 with
  // radius 0.5 puts the centres 0.5 below and above.
  const float half = std::max(0.0f, scaledHeight() * 0.5f - scaledRadius());
  return {center - kUp * half, center + kUp * half};
}

bool CharacterMover::walkableUnder(const RaycastHit& landing, Vec3 along) const {
  const float walkableCosine = std::cos(glm::radians(slopeLimit));
  if (glm::dot(landing.normal, kUp) >= walkableCosine) return true;
  // The round bottom of the capsule lands on a step's edge with a steep normal; what counts is the
  // surface just past the edge, which a short ray finds (and which is as steep as ever on a slope).
  const PhysicsWorld* world = physicsOf(*this);
  // Starts 0.05 above the landing point and reaches 0.05 below it, 0.02 further on; `along` has to
  // be a unit vector for that.
  const Ray probe{landing.point + along * kProbeAhead + kUp * kProbeHeight, -kUp};
  for (const RaycastHit& hit :
       world->raycastAll(probe, 2.0f * kProbeHeight, {.mask = kAllLayers, .triggers = TriggerHits::Ignore})) {
    if (hit.colliderPtr() == this) continue;
    return glm::dot(hit.normal, kUp) >= walkableCosine;
  }
  return false;
}

bool CharacterMover::pushOutOfOverlaps() {
  PhysicsWorld* world = physicsOf(*this);
  if (world == nullptr) return true;
  world->moverMoved(*this);
  Vec3 center = object().position() + scaledCenter();
  bool clear = false;
  for (int i = 0; i < kPushOutIterations && !clear; ++i) {
    const std::optional<Vec3> push = world->moverPushOut(*this, center);
    if (!push) {
      clear = true;
      break;
    }
    const float depth = glm::length(*push);
    if (depth < kTinyMove) break;
    // Goes a skin beyond the push: a push of 0.1 with skinWidth 0.02 moves 0.12.
    center += *push + *push / depth * skinWidth;
  }
  object().setPosition(center - scaledCenter());
  world->moverMoved(*this);
  // The last push of the loop was not checked, so ask once more.
  return clear || !world->moverPushOut(*this, center);
}

CharacterMover::Trial CharacterMover::slide(Vec3 from, Vec3 motion, bool horizontal) const {
  Trial trial;
  trial.end = from;
  const PhysicsWorld* world = physicsOf(*this);
  const float walkableCosine = std::cos(glm::radians(slopeLimit));
  Vec3 remaining = motion;
  for (int i = 0; i < kSlideIterations && glm::length(remaining) > kTinyMove; ++i) {
    const std::optional<RaycastHit> hit = world->sweepMover(*this, trial.end, remaining);
    if (!hit) {
      trial.end += remaining;
      break;
    }
    const float length = glm::length(remaining);
    const Vec3 direction = remaining / length;
    // Stops a skin short, but doesn't back off when already closer: with skinWidth 0.02, a motion
    // of 1 that hits at 0.5 travels 0.48, and one that hits at 0.01 stays put.
    const float travel = std::clamp(hit->distance - skinWidth, 0.0f, length);
    trial.end += direction * travel;
    trial.blocked = true;
    trial.flags |= flagFor(hit->normal);
    trial.hits.push_back({hit->point, hit->normal, hit->collider, Vec3(0.0f), 0.0f});

    Vec3 rest = remaining - direction * travel;
    const bool walkable = glm::dot(hit->normal, kUp) >= walkableCosine;
    if (horizontal && !walkable) {
      // A wall or a slope too steep: slide along it without climbing.
      Vec3 flat = horizontalPart(hit->normal);
      // A flat ceiling's normal has no horizontal part to normalize, so the full normal serves.
      flat = glm::length(flat) > kTinyMove ? glm::normalize(flat) : hit->normal;
      rest -= flat * glm::dot(rest, flat);
      rest = horizontalPart(rest);
    } else if (!horizontal && walkable && glm::dot(motion, kUp) < 0.0f) {
      break;  // landed: standing still on walkable ground does not slide down it
    } else {
      // Keeps only the motion along the surface: a horizontal move climbs a walkable slope, a fall
      // runs down a steep one.
      rest -= hit->normal * glm::dot(rest, hit->normal);
    }
    // A corner can turn the rest back against the motion; stopping keeps the capsule from bouncing
    // between its walls. Head on into a wall the rest is zero and ends here too.
    if (glm::dot(rest, motion) <= 0.0f) break;
    remaining = rest;
  }
  return trial;
}

MoveFlags CharacterMover::move(Vec3 motion) {
  SceneObject& self = object();
  const Vec3 start = self.position();
  // Read before the flags are reset, since isGrounded() looks at them.
  const bool wasGrounded = isGrounded();
  flags_ = MoveFlags::None;
  hits_.clear();
  PhysicsWorld* world = physicsOf(*this);
  if (world == nullptr || !isActiveAndEnabled()) {
    self.setPosition(start + motion);
    velocity_ = time().deltaTime > 0.0f ? motion / time().deltaTime : Vec3(0.0f);
    return flags_;
  }
  if (glm::length(motion) < std::max(minMoveDistance, kTinyMove)) {
    velocity_ = Vec3(0.0f);
    // Keeps a standing mover grounded, though no sweep ran to find the floor.
    flags_ = wasGrounded ? MoveFlags::Below : MoveFlags::None;
    return flags_;
  }
  world->moverMoved(*this);
  if (world->moverPushOut(*this, start + scaledCenter())) pushOutOfOverlaps();

  Vec3 center = self.position() + scaledCenter();
  const float vertical = glm::dot(motion, kUp);
  const Vec3 horizontal = motion - kUp * vertical;

  Trial chosen = slide(center, horizontal, true);
  const float horizontalLength = glm::length(horizontal);
  if (stepOffset > 0.0f && chosen.blocked && horizontalLength > kTinyMove && vertical <= 0.0f) {
    // Try the same move a step higher, and keep it only if it lands on walkable ground further on.
    const std::optional<RaycastHit> ceiling = world->sweepMover(*this, center, kUp * stepOffset);
    const float raise = ceiling ? std::max(0.0f, ceiling->distance - skinWidth) : stepOffset;
    if (raise > kTinyMove) {
      Trial high = slide(center + kUp * raise, horizontal, true);
      // Down by the raise and two skins more, enough to find ground at the old level, which lies
      // about a skin below the capsule.
      const std::optional<RaycastHit> floor =
          world->sweepMover(*this, high.end, -kUp * (raise + 2.0f * skinWidth));
      const Vec3 along = horizontal / horizontalLength;
      const bool further = glm::dot(high.end - chosen.end, along) > kTinyMove;
      const Vec3 feet = center - kUp * (scaledHeight() * 0.5f);
      // The raised slide may climb a slope as well, so the landing is measured from the old feet:
      // with stepOffset 0.3 and skinWidth 0.02 it may lie at most 0.32 above them.
      const bool lowEnough = floor && glm::dot(floor->point - feet, kUp) <= stepOffset + skinWidth;
      if (floor && further && lowEnough && walkableUnder(*floor, along)) {
        high.end -= kUp * std::max(0.0f, floor->distance - skinWidth);
        high.flags |= MoveFlags::Below;
        high.hits.push_back({floor->point, floor->normal, floor->collider, Vec3(0.0f), 0.0f});
        chosen = std::move(high);
      }
    }
  }
  center = chosen.end;
  flags_ = chosen.flags;
  hits_ = std::move(chosen.hits);

  if (std::abs(vertical) > kTinyMove) {
    Trial fall = slide(center, kUp * vertical, false);
    center = fall.end;
    flags_ |= fall.flags;
    hits_.insert(hits_.end(), fall.hits.begin(), fall.hits.end());
  }
  // Only for a mover that was on the ground, isn't rising and touched no floor in this move, so a
  // jump is not pulled back. Where the snap finds no floor it is dropped and the fall goes on.
  if (wasGrounded && vertical <= 0.0f && !isGrounded() && stepOffset > 0.0f) {
    // Walking off a step or down a slope: follow the ground rather than fly off it, rolling off an edge
    // on the way down if need be.
    Trial snap = slide(center, -kUp * (stepOffset + skinWidth), false);
    if (has(snap.flags, MoveFlags::Below)) {
      center = snap.end;
      flags_ |= MoveFlags::Below;
    }
  }

  self.setPosition(center - scaledCenter());
  world->moverMoved(*this);
  // From the real displacement, pushes out of overlaps included, not from the motion asked for.
  velocity_ = time().deltaTime > 0.0f ? (self.position() - start) / time().deltaTime : Vec3(0.0f);

  const float length = glm::length(motion);
  const Vec3 direction = motion / length;
  for (MoverHit& hit : hits_) {
    hit.moveDirection = direction;
    hit.moveLength = length;
  }
  if (!hits_.empty()) {
    // A listener may call move() again, which clears hits_, so the loop runs over a copy.
    const std::vector<MoverHit> delivered = hits_;
    std::vector<Handle<Component>> listeners;
    for (const auto& c : self.components()) {
      if (dynamic_cast<MoverHitReceiver*>(c.get()) != nullptr) listeners.emplace_back(c.get());
    }
    for (const Handle<Component>& listener : listeners) {
      for (const MoverHit& hit : delivered) {
        Component* c = listener.get();
        // An earlier call may have destroyed this component.
        if (c == nullptr) break;
        self.scene().guarded(*c, [&] { dynamic_cast<MoverHitReceiver*>(c)->onMoverHit(hit); });
      }
    }
  }
  return flags_;
}

}  // namespace engine
