/*
 * Runs a state machine whose parameters are all stored as floats tagged with a kind. Each late
 * frame step() advances the current state's clock, tells its behaviours, then takes the first
 * transition that is ready. That path and outside calls to play() both end in enter(), which swaps
 * the state and notifies behaviours and listeners. step() does nothing until onStart() or play()
 * has entered a state.
 */
#include "engine/animation/animator.h"

#include <fmt/format.h>

#include "engine/engine.h"

namespace engine {

Animator::Animator(AnimatorGraph graph) {
  setGraph(std::move(graph));
}

// Behaviours are uniquely owned, so the copy gets clones. Parameter values carry over as they
// stand, but current_ stays empty, so the copy enters its default state at its own start.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other), graph_(other.graph_), values_(other.values_) {
  for (const auto& [state, behaviour] : other.behaviours_) behaviours_.emplace(state, behaviour->clone());
}

// Drops the old state without calling its behaviours' exit; behaviours and listeners stay
// attached. The graph is assigned first because the parameters are rebuilt from it.
void Animator::setGraph(AnimatorGraph graph) {
  graph_ = std::move(graph);
  resetParameters();
  current_.clear();
  stateTime_ = 0.0f;
}

void Animator::resetParameters() {
  values_.clear();
  for (const auto& p : graph_.parameters) {
    if (Value* known = valueNamed(p.name)) {
      *known = Value{p.kind, p.defaultValue};  // a name given twice: the last one holds
    } else {
      values_.push_back({p.name, Value{p.kind, p.defaultValue}});
    }
  }
}

Animator::Value* Animator::valueNamed(std::string_view name) {
  return const_cast<Value*>(std::as_const(*this).valueNamed(name));
}

const Animator::Value* Animator::valueNamed(std::string_view name) const {
  for (const NamedValue& v : values_) {
    if (v.name.size() == name.size() && v.name == name) return &v.value;
  }
  return nullptr;
}

void Animator::complain(std::string_view what) const {
  log().errorOnce(fmt::format("Animator on \"{}\": {}", object().name(), what));
}

Animator::Value* Animator::parameter(std::string_view name, ParameterKind kind) {
  return const_cast<Value*>(std::as_const(*this).parameter(name, kind));
}

// The kind must match exactly: setInteger() on a Float parameter is logged and changes nothing.
// Transition conditions look up by name alone, so they can test a parameter of any kind.
const Animator::Value* Animator::parameter(std::string_view name, ParameterKind kind) const {
  const Value* v = valueNamed(name);
  if (v == nullptr || v->kind != kind) {
    complain(fmt::format("no parameter \"{}\" of that kind", name));
    return nullptr;
  }
  return v;
}

void Animator::setBool(std::string_view name, bool value) {
  if (Value* v = parameter(name, ParameterKind::Bool)) v->value = value ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view name) const {
  const Value* v = parameter(name, ParameterKind::Bool);
  return v != nullptr && v->value != 0.0f;
}
// Stored as a float, which holds whole numbers exactly up to 16,777,216 in magnitude.
void Animator::setInteger(std::string_view name, int value) {
  if (Value* v = parameter(name, ParameterKind::Int)) v->value = static_cast<float>(value);
}
int Animator::getInteger(std::string_view name) const {
  const Value* v = parameter(name, ParameterKind::Int);
  return v != nullptr ? static_cast<int>(v->value) : 0;
}
void Animator::setFloat(std::string_view name, float value) {
  if (Value* v = parameter(name, ParameterKind::Float)) v->value = value;
}
float Animator::getFloat(std::string_view name) const {
  const Value* v = parameter(name, ParameterKind::Float);
  return v != nullptr ? v->value : 0.0f;
}
void Animator::setTrigger(std::string_view name) {
  if (Value* v = parameter(name, ParameterKind::Trigger)) v->value = 1.0f;
}
void Animator::resetTrigger(std::string_view name) {
  if (Value* v = parameter(name, ParameterKind::Trigger)) v->value = 0.0f;
}

const AnimatorStateDef* Animator::stateDef(std::string_view name) const {
  for (const auto& s : graph_.states) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// Normalised time counts runs: 3 s spent in a 2 s state gives 1.5. A state without a positive
// length reports 0, so a transition out of it with an exit time above 0 never becomes ready.
AnimatorStateInfo Animator::stateInfo() const {
  const AnimatorStateDef* def = stateDef(current_);
  const float length = def != nullptr ? def->length : 0.0f;
  return {current_, length > 0.0f ? stateTime_ / length : 0.0f, length};
}

bool Animator::holds(const TransitionCondition& c) const {
  const Value* found = valueNamed(c.parameter);
  if (found == nullptr) {
    complain(fmt::format("a transition tests the unknown parameter \"{}\"", c.parameter));
    return false;
  }
  const float v = found->value;
  switch (c.test) {
    case TransitionCondition::Test::IsSet:
      return v != 0.0f;
    case TransitionCondition::Test::IsClear:
      return v == 0.0f;
    case TransitionCondition::Test::Greater:
      return v > c.threshold;
    case TransitionCondition::Test::Less:
      return v < c.threshold;
    case TransitionCondition::Test::Equals:
      return v == c.threshold;
    case TransitionCondition::Test::NotEquals:
      return v != c.threshold;
  }
  return false;
}

// Only tests and leaves triggers alone, so a trigger stays set when another condition of the same
// transition fails.
bool Animator::ready(const StateTransition& t) const {
  if (t.exitTime && stateInfo().normalizedTime < *t.exitTime) return false;
  for (const auto& c : t.conditions) {
    if (!holds(c)) return false;
  }
  return true;
}

// The state name is not checked against the graph. Several behaviours may share a state and are
// called in the order they were added; a null one is ignored.
void Animator::addBehaviour(std::string_view state, std::unique_ptr<StateBehaviour> behaviour) {
  if (behaviour) behaviours_.emplace(std::string(state), std::move(behaviour));
}

// Exit callbacks run while current_ still names the old state; enter callbacks and listeners run
// once it names the new one and the clock is back at 0.
void Animator::enter(const std::string& state) {
  if (!current_.empty()) {
    const AnimatorStateInfo leaving = stateInfo();
    auto [first, last] = behaviours_.equal_range(current_);
    for (auto it = first; it != last; ++it) it->second->onStateExit(*this, leaving, 0);
  }
  current_ = state;
  stateTime_ = 0.0f;
  const AnimatorStateInfo entered = stateInfo();
  auto [first, last] = behaviours_.equal_range(state);
  for (auto it = first; it != last; ++it) it->second->onStateEnter(*this, entered, 0);
  // Walks a copy, because a listener that adds another would otherwise invalidate the iteration;
  // the added one is first called at a later entry.
  const std::vector<StateListener> listeners = listeners_;
  for (const auto& listener : listeners) listener(*this, state);
}

void Animator::play(std::string_view state) {
  if (stateDef(state) == nullptr) {
    complain(fmt::format("no state \"{}\"", state));
    return;
  }
  // The copy keeps the name stable while enter() overwrites current_, which the view may point
  // into, as in play(currentState()).
  enter(std::string(state));
}

void Animator::onStart() {
  // A state already entered by play() before the start wins over the default.
  if (!current_.empty() || graph_.states.empty()) return;
  const std::string& first = graph_.defaultState.empty() ? graph_.states.front().name : graph_.defaultState;
  play(first);
}

void Animator::step(float dt) {
  if (current_.empty()) return;
  // Normalised time keeps counting past 1 on a looping state, so an exit time of 2.5 means two and a
  // half runs.
  if (const AnimatorStateDef* def = stateDef(current_)) stateTime_ += dt * def->speed;
  const AnimatorStateInfo info = stateInfo();
  auto [first, last] = behaviours_.equal_range(current_);
  for (auto it = first; it != last; ++it) it->second->onStateUpdate(*this, info, 0);

  // Pass 0 tests transitions with an empty `from`, pass 1 those of the current state. current_ is
  // read afresh here, so if a behaviour called play() during its update, the new state's
  // transitions are the ones tested.
  for (int pass = 0; pass < 2; ++pass) {
    const bool anyState = pass == 0;
    for (const auto& t : graph_.transitions) {
      if (t.from.empty() != anyState || (!anyState && t.from != current_)) continue;
      // Without this, an any-state transition on a bool that stays set would restart its own
      // target every step.
      if (anyState && t.to == current_ && !t.canEnterSelf) continue;
      if (!ready(t)) continue;
      // Triggers are cleared before play(), so one set again by an enter callback survives to the
      // next step.
      for (const auto& c : t.conditions) {
        Value* v = valueNamed(c.parameter);
        if (v != nullptr && v->kind == ParameterKind::Trigger) v->value = 0.0f;
      }
      play(t.to);
      return;
    }
  }
}

void Animator::onLateFrame() {
  step(time().deltaTime);
}

}  // namespace engine
