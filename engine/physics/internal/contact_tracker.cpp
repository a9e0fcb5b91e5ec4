#include "engine/physics/internal/contact_tracker.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

// The objects that hear about a collider's events: its own and, for a collider on a child of a body, the
// body's object too.
struct Listeners {
  std::array<SceneObject*, 2> objects{};
  std::size_t count = 0;
  SceneObject* const* begin() const { return objects.data(); }
  SceneObject* const* end() const { return objects.data() + count; }
};
Listeners listenersOf(const Collider& collider) {
  Listeners listeners;
  listeners.objects[listeners.count++] = &collider.object();
  if (const Rigidbody* body = collider.attachedRigidbody();
      body != nullptr && &body->object() != &collider.object()) {
    listeners.objects[listeners.count++] = &body->object();
  }
  return listeners;
}

// Whether any component on a side hears a stay event of the pair's kind.
bool hearsStay(const Collider& receiver, bool trigger) {
  for (const SceneObject* object : listenersOf(receiver)) {
    for (const auto& c : object->components()) {
      if (c->hearsStay(trigger)) return true;
    }
  }
  return false;
}

Collision collisionFor(Collider& own, Collider& other, Vec3 receiverVelocity, Vec3 otherVelocity,
                       std::vector<ContactPoint> points) {
  Collision collision;
  collision.collider = Handle<Collider>(&other);
  collision.ownCollider = Handle<Collider>(&own);
  collision.rigidbody = Handle<Rigidbody>(other.attachedRigidbody());
  collision.contacts = std::move(points);
  collision.relativeVelocity = otherVelocity - receiverVelocity;
  return collision;
}

std::vector<ContactPoint> flipped(std::vector<ContactPoint> points) {
  for (ContactPoint& p : points) p.normal = -p.normal;
  return points;
}

}  // namespace

// Whether a component on either side hears the pair's stay events, kept with the pair while the
// scene's tree and its components' enabled flags are as they were.
bool ContactTracker::heardStaying(Pair& pair, bool checkKept) {
  const Scene& scene = pair.a->object().scene();
  auto fresh = [&] { return hearsStay(*pair.a, pair.trigger) || hearsStay(*pair.b, pair.trigger); };
  if (&pair.b->object().scene() != &scene) return fresh();
  const ChangeJournal& journal = scene.journal();
  if (pair.heardAtTree.current(journal, Change::Tree) &&
      pair.heardAtEnabled.current(journal, Change::Enabled)) {
    if (checkKept && fresh() != pair.heard) {
      throw StaleKept(fmt::format("whether anyone hears the stay events of \"{}\" and \"{}\"",
                                  pair.a->object().name(), pair.b->object().name()));
    }
    return pair.heard;
  }
  pair.heard = fresh();
  pair.heardAtTree.set(journal, Change::Tree);
  pair.heardAtEnabled.set(journal, Change::Enabled);
  return pair.heard;
}

void ContactTracker::beginStep() {
  for (auto& [key, pair] : pairs_) {
    pair.touching = false;
    pair.points.clear();
  }
}

void ContactTracker::add(Key keyA, Collider& a, Key keyB, Collider& b, bool trigger,
                         const ContactPoint& point, Vec3 velocityA, Vec3 velocityB) {
  const bool swap = keyB < keyA;
  Pair& pair = pairs_[swap ? std::pair{keyB, keyA} : std::pair{keyA, keyB}];
  if (!pair.a) {
    pair.a = Handle<Collider>(swap ? &b : &a);
    pair.b = Handle<Collider>(swap ? &a : &b);
  }
  pair.trigger = trigger;
  pair.touching = true;
  ContactPoint seen = point;
  if (swap) seen.normal = -seen.normal;
  pair.points.push_back(seen);
  pair.velocityA = swap ? velocityB : velocityA;
  pair.velocityB = swap ? velocityA : velocityB;
}

void ContactTracker::dispatch(bool checkKept) {
  // Decide every pair's event before delivering any, so that what a callback changes (a collider
  // disabled, a pair ignored, a component added) waits for the next step. A stay event no component on
  // either side declares is no event.
  struct Event {
    std::pair<Key, Key> key;
    Phase phase;
    const SceneObject* first;  // the pair's sides in scene order
    const SceneObject* second;
  };
  std::vector<Event> events;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& pair = it->second;
    if (!pair.a || !pair.b) {
      it = pairs_.erase(it);  // a destroyed collider: its pairs stop without an exit
      continue;
    }
    std::optional<Phase> phase;
    if (pair.touching) {
      phase = pair.wasTouching ? Phase::Stay : Phase::Enter;
    } else if (pair.wasTouching) {
      phase = Phase::Exit;
    }
    if (phase == Phase::Stay && !heardStaying(pair, checkKept)) phase.reset();
    if (phase) {
      const SceneObject* a = &pair.a->object();
      const SceneObject* b = &pair.b->object();
      if (a->scene().before(*b, *a)) std::swap(a, b);
      events.push_back({it->first, *phase, a, b});
    }
    pair.wasTouching = pair.touching;
    ++it;
  }
  // Pairs, and the two sides of each, take scene order, so that a run does not depend on where the
  // components' slots happen to lie.
  std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
    if (x.first != y.first) return x.first->scene().before(*x.first, *y.first);
    return x.second != y.second && x.second->scene().before(*x.second, *y.second);
  });
  for (const Event& event : events) {
    auto found = pairs_.find(event.key);
    if (found != pairs_.end()) deliver(found->second, event.phase);
  }
  std::erase_if(pairs_, [](const auto& entry) { return !entry.second.touching; });
}

void ContactTracker::deliver(Pair& pair, Phase phase) {
  // Each side hears about the other; a side may vanish while the other side's callbacks run.
  const bool bFirst = pair.a && pair.b && pair.a->object().scene().before(pair.b->object(), pair.a->object());
  for (int turn = 0; turn < 2; ++turn) {
    const int side = bFirst ? 1 - turn : turn;
    Collider* receiver = side == 0 ? pair.a.get() : pair.b.get();
    Collider* other = side == 0 ? pair.b.get() : pair.a.get();
    if (receiver == nullptr || other == nullptr) return;
    if (phase == Phase::Stay && !hearsStay(*receiver, pair.trigger)) continue;
    const Handle<Collider> otherHandle(other);
    Collision collision;
    if (!pair.trigger) {
      collision = side == 0
                      ? collisionFor(*receiver, *other, pair.velocityA, pair.velocityB, pair.points)
                      : collisionFor(*receiver, *other, pair.velocityB, pair.velocityA, flipped(pair.points));
    }
    for (SceneObject* object : listenersOf(*receiver)) {
      std::vector<Handle<Component>> components;
      for (const auto& c : object->components()) {
        if (phase != Phase::Stay || c->hearsStay(pair.trigger)) components.emplace_back(c.get());
      }
      for (const Handle<Component>& handle : components) {
        Component* component = handle.get();
        Collider* still = otherHandle.get();
        if (component == nullptr || still == nullptr) continue;
        object->scene().guarded(*component, [&] {
          if (pair.trigger) {
            if (phase == Phase::Enter) component->onTriggerEnter(*still);
            if (phase == Phase::Stay) component->onTriggerStay(*still);
            if (phase == Phase::Exit) component->onTriggerExit(*still);
          } else {
            if (phase == Phase::Enter) component->onContactEnter(collision);
            if (phase == Phase::Stay) component->onContactStay(collision);
            if (phase == Phase::Exit) component->onContactExit(collision);
          }
        });
      }
    }
  }
}

}  // namespace engine
