#pragma once

#include <functional>
#include <utility>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"
#include "game/space/framework/world/fresh.h"

namespace game::zeltra {

// One listener that a component keeps on an event of another component, taken off again when it turns
// to another source (or to none), so that it is never registered twice. A copy of the component holds
// none.
template <class Source, class... Args>
class HeldSubscription {
 public:
  using SourceEvent = Event<Args...> Source::*;

  explicit HeldSubscription(SourceEvent event) : event_(event) {}

  void attach(const engine::Component& owner, Source* source, std::function<void(Args...)> listener) {
    detach();
    if (source == nullptr) return;
    *held_ = {engine::Handle<Source>(source), (source->*event_).subscribe(owner, std::move(listener))};
  }
  void detach() {
    if (Source* source = held_->source.get()) (source->*event_).unsubscribe(held_->id);
    *held_ = {};
  }
  Source* source() const { return held_->source.get(); }

 private:
  struct Held {
    engine::Handle<Source> source;
    ListenerId id = 0;
  };
  SourceEvent event_;
  Fresh<Held> held_;
};

}  // namespace game::zeltra
