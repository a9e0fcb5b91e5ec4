#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

enum class MoveFlags : std::uint8_t {
  None = 0,
  Sides = 1 << 0,
  Above = 1 << 1,
  Below = 1 << 2,
};
constexpr MoveFlags operator|(MoveFlags a, MoveFlags b) {
  return static_cast<MoveFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr MoveFlags& operator|=(MoveFlags& a, MoveFlags b) {
  return a = a | b;
}
constexpr bool has(MoveFlags set, MoveFlags flag) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

// One thing a move ran into.
struct MoverHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Handle<Collider> collider;
  Vec3 moveDirection{0.0f};  // of the whole move, unit length
  float moveLength = 0.0f;   // of the whole move
};

// Mixed into a component on the mover's object to hear about every hit of every move.
class MoverHitReceiver {
 public:
  virtual void onMoverHit(const MoverHit& hit) = 0;

 protected:
  ~MoverHitReceiver() = default;
};

// An upright capsule moved by sweeps, not by the simulation: it slides along walls, climbs steps up to
// stepOffset, will not walk up slopes steeper than slopeLimit and keeps to the ground when walking down.
// It is a collider itself (kinematic: it pushes bodies and sets off triggers), but the simulation never
// moves it; only move() and writes to its object's transform do. The capsule stands on the object's
// world y axis whatever the object's rotation; the object's scale sizes it.
class CharacterMover : public ComponentOf<CharacterMover, Collider> {
 public:
  CharacterMover() = default;
  CharacterMover(float radius, float height, Vec3 center = Vec3(0.0f, 1.0f, 0.0f));

  // Moves by `motion` (world units, this frame's share already applied) and returns what it touched.
  MoveFlags move(Vec3 motion);
  // Moves out of whatever the capsule overlaps, as far as a few pushes allow. True when it is clear.
  bool pushOutOfOverlaps();

  bool isGrounded() const { return has(flags_, MoveFlags::Below); }
  MoveFlags collisionFlags() const { return flags_; }
  // Of the last move, in units per second of the frame it ran in.
  Vec3 velocity() const { return velocity_; }
  const std::vector<MoverHit>& lastHits() const { return hits_; }

  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  float slopeLimit = 45.0f;  // degrees from world up
  float stepOffset = 0.3f;   // the highest step climbed without a jump
  float skinWidth = 0.02f;   // the gap kept to what it touches, so sweeps never start inside
  float minMoveDistance = 0.0f;

  ColliderShape worldShape() const override;
  // The capsule's end-sphere centres for a capsule centred at `center`.
  std::pair<Vec3, Vec3> hemisphereCenters(Vec3 center) const;

 private:
  struct Trial;
  Trial slide(Vec3 from, Vec3 motion, bool horizontal) const;
  bool walkableUnder(const RaycastHit& landing, Vec3 along) const;
  float scaledRadius() const;
  float scaledHeight() const;

  float radius_ = 0.5f;
  float height_ = 2.0f;
  MoveFlags flags_ = MoveFlags::None;
  Vec3 velocity_{0.0f};
  std::vector<MoverHit> hits_;
};

}  // namespace engine
