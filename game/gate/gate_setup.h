#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/scene/scene.h"
#include "game/gate/world_extras.h"
#include "game/gate/world_gate_state.h"
#include "game/shared/scene_helpers.h"

namespace game {

class FirstStyleManager;

// What a set-up step does when the scene lacks an object it names: leave the field empty and go on, or
// stop the step there (one error line naming the object; what the step did before stays done).
enum class Need { Optional, Required };

namespace detail {
template <class M>
struct MemberOf;
template <class T, class C>
struct MemberOf<T C::*> {
  using type = T;
  using owner = C;
};
template <class H>
struct HandleTarget;
template <class T>
struct HandleTarget<engine::Handle<T>> {
  using type = T;
};

template <class Part>
constexpr auto kPart = nullptr;
template <>
inline constexpr auto kPart<DialPart> = &WorldGateState::dial;
template <>
inline constexpr auto kPart<HorizonPart> = &WorldGateState::horizon;
template <>
inline constexpr auto kPart<StylePart> = &WorldGateState::style;
template <>
inline constexpr auto kPart<PanelsPart> = &WorldGateState::panels;
template <>
inline constexpr auto kPart<DiscoveryPart> = &WorldGateState::discovery;
template <>
inline constexpr auto kPart<StoryPart> = &WorldGateState::story;
template <>
inline constexpr auto kPart<ShipPart> = &WorldGateState::ship;
template <>
inline constexpr auto kPart<WorldPart> = &WorldGateState::world;
}  // namespace detail

// The field of a gate state that the member `Field` of one of its parts names (`&WorldPart::Player`).
// A member of the home base's extras (`&IrisState::Iris`) names the home base's field, whichever state
// the step runs on: only the home base's tables name them.
template <auto Field>
auto& fieldOf(WorldGateState& s) {
  using Part = typename detail::MemberOf<decltype(Field)>::owner;
  if constexpr (std::is_same_v<Part, IrisState>) {
    return irisState().*Field;
  } else if constexpr (std::is_same_v<Part, HomeBaseExtras>) {
    return homeBaseExtras().*Field;
  } else {
    return (s.*detail::kPart<Part>) .*Field;
  }
}

// The object `name`, or the component of the field's kind on it. Required: the object must be there
// (the component may be missing and leaves the field empty, as an optional lookup does).
template <class T>
engine::Handle<T> findForGate(const engine::Scene& scene, std::string_view name, Need need) {
  if (need == Need::Required) scene.find(name).require();
  if constexpr (std::is_same_v<T, engine::SceneObject>) {
    return objectNamed(scene, name);
  } else {
    return componentNamed<T>(scene, name);
  }
}

// One object a set-up step finds by name into the gate state, and whether its field holds what was
// found (the object, or the component of the field's kind on it).
struct GateLookup {
  std::string_view name{};
  void (*assign)(WorldGateState&, const engine::Scene&, std::string_view, Need) = nullptr;
  Need need = Need::Optional;
  bool (*holds)(WorldGateState&) = nullptr;
  // Sets the field in `to` to what it holds in `from`; none for a field kept outside the gate state.
  void (*carry)(const WorldGateState& from, WorldGateState& to) = nullptr;
};

template <auto Field>
void assignLookup(WorldGateState& s, const engine::Scene& scene, std::string_view name, Need need) {
  auto& field = fieldOf<Field>(s);
  using Target = typename detail::HandleTarget<std::remove_cvref_t<decltype(field)>>::type;
  field = findForGate<Target>(scene, name, need);
}
template <auto Field>
bool lookupHolds(WorldGateState& s) {
  return static_cast<bool>(fieldOf<Field>(s));
}
// The parts kept outside the gate state (the iris, the home base's extras) have one copy only: nothing
// to carry from, so their lookups are made every time.
template <auto Field>
constexpr bool inGateState() {
  using Part = typename detail::MemberOf<decltype(Field)>::owner;
  return !std::is_same_v<Part, IrisState> && !std::is_same_v<Part, HomeBaseExtras>;
}
template <auto Field>
void carryLookup(const WorldGateState& from, WorldGateState& to) {
  using Part = typename detail::MemberOf<decltype(Field)>::owner;
  (to.*detail::kPart<Part>) .*Field = (from.*detail::kPart<Part>) .*Field;
}
// `find<&WorldPart::Player>("RigidBodyFPSController")`: the field and the name it is found by.
template <auto Field>
constexpr GateLookup find(std::string_view name, Need need = Need::Optional) {
  if constexpr (inGateState<Field>()) {
    return {name, &assignLookup<Field>, need, &lookupHolds<Field>, &carryLookup<Field>};
  } else {
    return {name, &assignLookup<Field>, need, &lookupHolds<Field>, nullptr};
  }
}

// One stored setting a set-up step reads, with its default, into a text field of the gate state.
struct StoredRead {
  std::string_view key{};
  std::string_view fallback{};
  std::string& (*field)(WorldGateState&) = nullptr;
};
template <auto Field>
constexpr StoredRead read(std::string_view key, std::string_view fallback) {
  return {key, fallback, &fieldOf<Field>};
}

// One button a start step binds: a click runs `operation` on the manager. Its object and its button go
// into the state's fields where the row names them.
struct GateButton {
  std::string_view name{};
  void (*operation)(FirstStyleManager&) = nullptr;
  ObjectRef& (*image)(WorldGateState&) = nullptr;
  ButtonRef& (*button)(WorldGateState&) = nullptr;
};

// Runs `Operation`, a member function of the manager or of a world's own manager class (the row's
// manager is of that class).
template <auto Operation>
void runOperation(FirstStyleManager& manager) {
  using Manager = typename detail::MemberOf<decltype(Operation)>::owner;
  (static_cast<Manager&>(manager).*Operation)();
}
// `bind<&PanelsPart::ImageOrus, &PanelsPart::ButtonOrus, &FirstStyleManager::SwitchCamera>("Oeil")`.
template <auto Image, auto Button, auto Operation>
constexpr GateButton bind(std::string_view name) {
  return {name, &runOperation<Operation>, &fieldOf<Image>, &fieldOf<Button>};
}
// A button whose object the state does not keep.
template <auto Button, auto Operation>
constexpr GateButton bind(std::string_view name) {
  return {name, &runOperation<Operation>, nullptr, &fieldOf<Button>};
}

// One table after another, `first` first: a world's own entries added to shared ones.
template <class T, std::size_t N, std::size_t M>
constexpr std::array<T, N + M> joined(const std::array<T, N>& first, const std::array<T, M>& second) {
  std::array<T, N + M> all{};
  std::copy(first.begin(), first.end(), all.begin());
  std::copy(second.begin(), second.end(), all.begin() + N);
  return all;
}

// What one step (creation or start) of a manager reads, finds and binds, in this order.
struct GateSetUpStep {
  std::span<const StoredRead> reads{};
  std::span<const GateLookup> lookups{};
  std::span<const GateButton> buttons{};
  Need buttonsNeed = Need::Optional;
};
struct GateSetUp {
  GateSetUpStep creation{};
  GateSetUpStep start{};
};

// Reads and finds what `step` lists into `s`, from `host`'s store and scene.
void readAndFind(const engine::Component& host, WorldGateState& s, const GateSetUpStep& step);
// Binds the buttons `step` lists to the manager's operations.
void bindButtons(FirstStyleManager& manager, const GateSetUpStep& step);

}  // namespace game
