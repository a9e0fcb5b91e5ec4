#pragma once

#include <vector>

#include "engine/core/log.h"
#include "game/shared/event.h"
#include "game/space/framework/modules/linkable_variable.h"

namespace game::zeltra {

enum class BooleanConditionsEvaluationType { And = 0, Or = 1 };
enum class BoolEvaluationType { IsEqualTo = 0 };

// One test: a boolean read through a linkable variable, compared with a reference value.
class Condition {
 public:
  LinkableVariable condition;
  BoolEvaluationType boolEvaluationType = BoolEvaluationType::IsEqualTo;
  bool boolReferenceValue = false;

  void Initialize(engine::Log& log) { condition.InitializeLinkDelegate(log); }
  // An evaluation type other than IsEqualTo always holds.
  bool ConditionMet() const;
  bool ConditionValue() const { return condition.BoolValue(); }
};

// A list of conditions that must all (And) or any (Or) hold. An empty And list holds and an empty Or list
// does not. Every read of ConditionsMet raises exactly one of the two notifications.
class Conditions {
 public:
  BooleanConditionsEvaluationType evaluationType = BooleanConditionsEvaluationType::And;
  std::vector<Condition> conditionsList;
  Event<> onConditionsMet;
  Event<> onConditionsFailed;

  void Initialize(engine::Log& log);
  bool ConditionsMet() const;
  std::vector<bool> ConditionsValues() const;
};

}  // namespace game::zeltra
