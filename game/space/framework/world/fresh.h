#pragma once

#include <utility>

namespace game::zeltra {

// Run-time state of a component that a copy does not take over (subscriptions, caches found at the
// creation step, what it has loaded): an instantiated copy starts from the initial value and finds its
// own. Copies of our components are field by field, so a reference kept here would otherwise point into
// the original.
template <class T>
class Fresh {
 public:
  Fresh() = default;
  explicit Fresh(T initial) : value_(initial), initial_(std::move(initial)) {}
  Fresh(const Fresh& other) : value_(other.initial_), initial_(other.initial_) {}
  Fresh& operator=(const Fresh& /*other*/) { return *this; }

  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_{};
  T initial_{};
};

}  // namespace game::zeltra
