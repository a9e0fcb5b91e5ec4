#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/scene/change_journal.h"

namespace engine {

class Scene;

// Which collider pairs touch, step by step, and the enter / stay / exit events that follow from it. Fed
// after each physics step, dispatched after it; pairs are keyed by the two colliders' identities, so one
// pair gives one event per step however many contact points it has.
class ContactTracker {
 public:
  using Key = std::uint64_t;

  // Starts gathering a step's contacts.
  void beginStep();
  // One contact point between a and b; `point` is as seen by a (its normal points from b towards a).
  void add(Key keyA, Collider& a, Key keyB, Collider& b, bool trigger, const ContactPoint& point,
           Vec3 velocityA, Vec3 velocityB);
  // Delivers the events of the step gathered since beginStep, then forgets the pairs that ended. With
  // `checkKept`, what each pair keeps of who hears its stay events is held against a fresh answer
  // (StaleKept where they differ).
  void dispatch(bool checkKept = false);
  void clear() { pairs_.clear(); }

 private:
  struct Pair {
    Handle<Collider> a;
    Handle<Collider> b;
    bool trigger = false;
    bool touching = false;
    bool wasTouching = false;
    std::vector<ContactPoint> points;  // as seen by a
    Vec3 velocityA{0.0f};
    Vec3 velocityB{0.0f};
    // Whether a component on either side hears the pair's stay events, and where the scene's journal
    // stood when that was worked out: only a change to the tree (a component, a parent) or a component
    // enabled or disabled (a body, which decides who hears a child collider's events) can change it.
    JournalMark heardAtTree;
    JournalMark heardAtEnabled;
    bool heard = false;
  };
  enum class Phase { Enter, Stay, Exit };

  static void deliver(Pair& pair, Phase phase);
  // Whether a component on either side hears the pair's stay events.
  static bool heardStaying(Pair& pair, bool checkKept);

  std::map<std::pair<Key, Key>, Pair> pairs_;
};

}  // namespace engine
