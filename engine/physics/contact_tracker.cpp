#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

// The objects that hear about a collider's events: its own and, for a collider on a child of a body, the
// body's object too.
std::vector<SceneObject*> listenersOf(const Collider& collider) {
  std::vector<SceneObject*> objects{&collider.object()};
  if (const Rigidbody* body = collider.attachedRigidbody();
      body != nullptr && &body->object() != objects[0]) {
    objects.push_back(&body->object());
  }
  return objects;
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

void ContactTracker::dispatch() {
  // Decide every pair's event before delivering any, so that what a callback changes (a collider
  // disabled, a pair ignored) waits for the next step.
  std::vector<std::pair<std::pair<Key, Key>, Phase>> events;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& pair = it->second;
    if (!pair.a || !pair.b) {
      it = pairs_.erase(it);  // a destroyed collider: its pairs stop without an exit
      continue;
    }
    if (pair.touching) {
      events.push_back({it->first, pair.wasTouching ? Phase::Stay : Phase::Enter});
    } else if (pair.wasTouching) {
      events.push_back({it->first, Phase::Exit});
    }
    pair.wasTouching = pair.touching;
    ++it;
  }
  // Pairs, and the two sides of each, take scene order, so that a run does not depend on where the
  // components' slots happen to lie.
  auto sides = [this](const std::pair<Key, Key>& key) {
    const Pair& pair = pairs_.at(key);
    const SceneObject* a = &pair.a->object();
    const SceneObject* b = &pair.b->object();
    return a->scene().before(*b, *a) ? std::pair{b, a} : std::pair{a, b};
  };
  std::stable_sort(events.begin(), events.end(), [&](const auto& x, const auto& y) {
    const auto [x1, x2] = sides(x.first);
    const auto [y1, y2] = sides(y.first);
    if (x1 != y1) return x1->scene().before(*x1, *y1);
    return x2 != y2 && x2->scene().before(*x2, *y2);
  });
  for (const auto& [key, phase] : events) {
    auto found = pairs_.find(key);
    if (found != pairs_.end()) deliver(found->second, phase);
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
    const Handle<Collider> otherHandle(other);
    Collision collision;
    if (!pair.trigger) {
      collision = side == 0
                      ? collisionFor(*receiver, *other, pair.velocityA, pair.velocityB, pair.points)
                      : collisionFor(*receiver, *other, pair.velocityB, pair.velocityA, flipped(pair.points));
    }
    for (SceneObject* object : listenersOf(*receiver)) {
      std::vector<Handle<Component>> components;
      for (const auto& c : object->components()) components.emplace_back(c.get());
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
