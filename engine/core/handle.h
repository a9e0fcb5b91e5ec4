#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Thrown by the checked use of an empty handle. The engine catches it where it calls into a component,
// logs one line naming the component, its object and what was missing, and carries on.
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(std::string what) : std::runtime_error(std::move(what)) {}
};

namespace detail {

struct SlotId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never matches a live slot
  bool operator==(const SlotId&) const = default;
};

// Generation-checked slots, one table per handle family (objects, components, resources). A slot's
// generation moves on when its occupant dies, so every handle to the old occupant reads as empty, even
// after the slot is reused.
// Slots hold the occupant's Slotted<Base> part: it exists from the first moment of construction, while
// the Base part does not yet, so nothing is cast to Base until a handle reads a fully built occupant.
template <class Base>
class SlotTable {
 public:
  // Built before anything runs (its vectors start empty, with nothing to work out) and taken down after
  // every object built at start-up: a table inside instance() would have every read of a handle first
  // ask whether it had been built yet.
  static SlotTable& instance() { return table_; }

  SlotId add(void* item) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back({nullptr, 1});
    }
    slots_[index].item = item;
    return {index, slots_[index].generation};
  }

  void remove(SlotId id) {
    if (get(id) == nullptr) return;
    Slot& slot = slots_[id.index];
    slot.item = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(id.index);
  }

  void* get(SlotId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.item : nullptr;
  }

 private:
  struct Slot {
    void* item;
    std::uint32_t generation;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  static constinit SlotTable table_;
};

template <class Base>
constinit SlotTable<Base> SlotTable<Base>::table_{};

// Labels say what a handle was meant to reach ("object \"Center\""), so that a checked use of an empty
// handle can report it. Interned once, so handles stay small and cheap to copy. A label of a kind and a
// name ("object" and "Center") is joined only when it is read: a lookup that finds nothing pays one hash
// lookup for its label, not a formatting. `kind` must outlive the program (a string literal).
std::uint32_t internLabel(std::string_view label);
std::uint32_t internLabel(const char* kind, std::string_view name);
std::string labelText(std::uint32_t id);

}  // namespace detail

template <class Base>
class Slotted;

// A reference held across frames. Reads as empty once its target is destroyed or its scene unloaded.
// Two forms of use: get() (or bool) for skip-if-empty, and -> / * / require() for a checked use that
// stops the current step with a MissingReference.
template <class T>
class Handle {
 public:
  // Looked up inside the members only, so a Handle<T> can be declared while T is still incomplete.
  template <class U = T>
  using Base = typename U::HandleBase;

  Handle() = default;
  explicit Handle(T* item) {
    if (item != nullptr) id_ = item->slotId();
  }
  static Handle missing(std::string_view label) {
    Handle h;
    h.label_ = detail::internLabel(label);
    return h;
  }
  // Labelled `kind "name"`, formatted only if it is ever reported.
  static Handle missing(const char* kind, std::string_view name) {
    return labelled(detail::internLabel(kind, name));
  }
  // Labelled with what detail::internLabel gave.
  static Handle labelled(std::uint32_t label) {
    Handle h;
    h.label_ = label;
    return h;
  }

  T* get() const {
    void* slotted = detail::SlotTable<Base<>>::instance().get(id_);
    return slotted != nullptr ? static_cast<T*>(static_cast<Base<>*>(static_cast<Slotted<Base<>>*>(slotted)))
                              : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool empty() const { return get() == nullptr; }

  T& require() const {
    T* item = get();
    if (item == nullptr) throw MissingReference(describe());
    return *item;
  }
  T* operator->() const { return &require(); }
  T& operator*() const { return require(); }

  // A handle of another type of the same family; empty when the target is not of that type.
  template <class U>
  Handle<U> as() const {
    static_assert(std::is_same_v<typename U::HandleBase, Base<>>);
    Handle<U> other(dynamic_cast<U*>(get()));
    other.label_ = label_;
    return other;
  }
  template <class U>
  requires std::is_base_of_v<U, T>
  operator Handle<U>() const {
    Handle<U> other(static_cast<U*>(get()));
    other.label_ = label_;
    return other;
  }

  void setLabel(std::string_view label) { label_ = detail::internLabel(label); }
  std::string describe() const {
    return label_ != 0 ? detail::labelText(label_) : std::string(T::kHandleKind);
  }
  void reset() { *this = Handle(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  template <class>
  friend class Handle;
  detail::SlotId id_{};
  std::uint32_t label_ = 0;
};

// Mixed into every handle-able type: registers the object in its family's slot table for its lifetime.
template <class Base>
class Slotted {
 public:
  detail::SlotId slotId() const { return id_; }

 protected:
  Slotted() : id_(detail::SlotTable<Base>::instance().add(this)) {}
  Slotted(const Slotted&) : Slotted() {}
  Slotted& operator=(const Slotted&) { return *this; }
  ~Slotted() { detail::SlotTable<Base>::instance().remove(id_); }

 private:
  detail::SlotId id_;
};

}  // namespace engine
