#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Handlers called in the order they were added; adding one twice calls it twice. A call walks a copy,
// so a handler added or removed during a call takes effect from the next one.
template <class... Args>
class HandlerList {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id add(Handler handler) {
    entries_.push_back({++lastId_, std::move(handler)});
    return lastId_;
  }
  void remove(Id id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

  // `call(handler)` for each handler; the caller decides how a failing handler is caught.
  template <class Call>
  void forEach(Call&& call) const {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) call(e.handler);
  }

 private:
  struct Entry {
    Id id;
    Handler handler;
  };
  std::vector<Entry> entries_;
  Id lastId_ = 0;
};

}  // namespace engine
