#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/component.h"

namespace game {

using ListenerId = std::uint64_t;

// The template's multicast event: any number of listeners, called synchronously in subscription order;
// raising one without listeners does nothing.
//
// A raise walks a snapshot, so a listener added during it waits for the next raise, and one removed
// during it (or whose owning component died) is skipped if it has not run yet. The listener list is
// shared with the raise in progress, so even an event destroyed by one of its own listeners is safe.
// A copy (an instantiated template) starts with no listeners: subscriptions belong to the running
// objects that made them, never to scene data.
template <class... Args>
class Event {
 public:
  Event() = default;
  Event(const Event& /*other*/) : Event() {}
  Event& operator=(const Event& /*other*/) { return *this; }

  // A listener that lives as long as `owner`: once the component is gone it is no longer called.
  ListenerId subscribe(const engine::Component& owner, std::function<void(Args...)> listener) {
    return add(engine::Handle<engine::Component>(const_cast<engine::Component*>(&owner)), true,
               std::move(listener));
  }
  ListenerId subscribe(std::function<void(Args...)> listener) { return add({}, false, std::move(listener)); }
  void unsubscribe(ListenerId id) {
    auto& entries = state_->entries;
    std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
  }
  void unsubscribeAll(const engine::Component& owner) {
    std::erase_if(state_->entries, [&owner](const Entry& e) { return e.owned && e.owner.get() == &owner; });
  }

  // Listeners that would be called now.
  bool hasListeners() const {
    for (const Entry& e : state_->entries) {
      if (e.live()) return true;
    }
    return false;
  }

  void raise(Args... args) const {
    const std::shared_ptr<State> keep = state_;
    std::vector<ListenerId> ids;
    ids.reserve(keep->entries.size());
    for (const Entry& e : keep->entries) ids.push_back(e.id);
    for (ListenerId id : ids) {
      const Entry* entry = keep->find(id);
      if (entry == nullptr || !entry->live()) continue;
      // A copy, so the listener may unsubscribe itself while it runs.
      std::function<void(Args...)> call = entry->call;
      call(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    engine::Handle<engine::Component> owner;
    bool owned;
    std::function<void(Args...)> call;
    bool live() const { return !owned || static_cast<bool>(owner); }
  };
  struct State {
    std::vector<Entry> entries;
    ListenerId next = 0;
    const Entry* find(ListenerId id) const {
      for (const Entry& e : entries) {
        if (e.id == id) return &e;
      }
      return nullptr;
    }
  };

  ListenerId add(engine::Handle<engine::Component> owner, bool owned, std::function<void(Args...)> listener) {
    const ListenerId id = ++state_->next;
    state_->entries.push_back({id, std::move(owner), owned, std::move(listener)});
    return id;
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace game
