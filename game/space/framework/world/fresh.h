#pragma once

#include <utility>

namespace game::zeltra {

// Run-time state of a component that a copy does not take over (subscriptions, caches found at the
// creation step): an instantiated copy starts with a default value and finds its own.
template <class T>
class Fresh {
 public:
  Fresh() = default;
  Fresh(const Fresh& /*other*/) {}
  Fresh& operator=(const Fresh& /*other*/) { return *this; }

  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_{};
};

}  // namespace game::zeltra
