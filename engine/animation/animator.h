#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class Animator;

enum class ParameterKind { Bool, Int, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Bool;
  float defaultValue = 0.0f;  // bools and triggers: non-zero is set
};

// One test over a parameter. Bools and triggers use IsSet/IsClear; numbers compare with `threshold`.
struct TransitionCondition {
  enum class Test { IsSet, IsClear, Greater, Less, Equals, NotEquals };
  std::string parameter;
  Test test = Test::IsSet;
  float threshold = 0.0f;
};

// A move between states: from one state, or from any state when `from` is empty. It fires when every
// condition holds and, if it has one, the current state has run to `exitTime` (normalised: 1 = one
// length). A transition with neither conditions nor exit time fires as soon as it is checked.
struct StateTransition {
  std::string from;
  std::string to;
  std::vector<TransitionCondition> conditions;
  std::optional<float> exitTime;
  bool canEnterSelf = false;  // an any-state transition may re-enter the state it comes from
};

struct AnimatorStateDef {
  std::string name;
  float length = 1.0f;  // seconds of one run of the state's motion
  float speed = 1.0f;
  bool loop = false;
};

// The data of a state machine: parameters, states (the first is the default unless named), transitions
// in the order they are checked (any-state transitions before the current state's own).
struct AnimatorGraph {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorStateDef> states;
  std::vector<StateTransition> transitions;
  std::string defaultState;
};

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0.0f;
  float length = 0.0f;
};

// Code attached to a state of one animator: told when the state is entered, each step while it is
// current, and when it is left.
class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  virtual void onStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void onStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void onStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual std::unique_ptr<StateBehaviour> clone() const = 0;
};

template <class Derived>
class StateBehaviourOf : public StateBehaviour {
 public:
  std::unique_ptr<StateBehaviour> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// Runs an AnimatorGraph on its object in its late frame step, so that parameters set by any component's
// frame step count in the same frame. At most one transition fires per step; a trigger is cleared by
// the transition that used it (and stays set until one does). Entering a state runs the leaving
// state's behaviours' exit, the new state's behaviours' enter, then the state-entered listeners.
// Unknown parameters or states are logged once and change nothing.
class Animator final : public ComponentOf<Animator> {
 public:
  using StateListener = std::function<void(Animator&, const std::string& state)>;

  Animator() = default;
  explicit Animator(AnimatorGraph graph);
  Animator(const Animator& other);

  void setGraph(AnimatorGraph graph);
  const AnimatorGraph& graph() const { return graph_; }

  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool hasParameter(std::string_view name) const { return valueNamed(name) != nullptr; }

  // Enters `state` now, from its start (also re-entering the current state).
  void play(std::string_view state);
  // Empty before the first step.
  const std::string& currentState() const { return current_; }
  bool isInState(std::string_view state) const { return current_ == state; }
  AnimatorStateInfo stateInfo() const;

  void addBehaviour(std::string_view state, std::unique_ptr<StateBehaviour> behaviour);
  // Listeners are not copied with the component (they belong to whoever added them).
  void addStateListener(StateListener listener) { listeners_.push_back(std::move(listener)); }

  void onStart() override;
  void onLateFrame() override;

 private:
  struct Value {
    ParameterKind kind;
    float value;
  };
  struct NamedValue {
    std::string name;
    Value value;
  };
  // A graph has a handful of parameters, looked up several times a frame: a walk over their names,
  // lengths first, costs less than a search tree's string comparisons.
  Value* valueNamed(std::string_view name);
  const Value* valueNamed(std::string_view name) const;
  Value* parameter(std::string_view name, ParameterKind kind);
  const Value* parameter(std::string_view name, ParameterKind kind) const;
  const AnimatorStateDef* stateDef(std::string_view name) const;
  bool holds(const TransitionCondition& condition) const;
  bool ready(const StateTransition& transition) const;
  void enter(const std::string& state);
  void step(float dt);
  void resetParameters();
  void complain(std::string_view what) const;

  AnimatorGraph graph_;
  std::vector<NamedValue> values_;  // one a name
  std::multimap<std::string, std::unique_ptr<StateBehaviour>, std::less<>> behaviours_;
  std::vector<StateListener> listeners_;
  std::string current_;
  float stateTime_ = 0.0f;
};

}  // namespace engine
