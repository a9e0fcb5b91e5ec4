/*
 * Combines a list of boolean tests into one And or Or result and raises the matching event, so
 * reading the result has side effects. Initialize must run first, or linked variables give their
 * stored values.
 */
#include "game/space/framework/input/conditions.h"

namespace game::zeltra {

bool Condition::ConditionMet() const {
  if (boolEvaluationType != BoolEvaluationType::IsEqualTo) return true;
  return ConditionValue() == boolReferenceValue;
}

void Conditions::Initialize(engine::Log& log) {
  for (Condition& c : conditionsList) c.Initialize(log);
}

bool Conditions::ConditionsMet() const {
  switch (evaluationType) {
    case BooleanConditionsEvaluationType::And:
      for (const Condition& c : conditionsList) {
        // The first failure ends the search, so the functions linked to later conditions are not
        // called.
        if (!c.ConditionMet()) {
          onConditionsFailed.raise();
          return false;
        }
      }
      onConditionsMet.raise();
      return true;
    case BooleanConditionsEvaluationType::Or:
      for (const Condition& c : conditionsList) {
        if (c.ConditionMet()) {
          onConditionsMet.raise();
          return true;
        }
      }
      break;
  }
  onConditionsFailed.raise();
  return false;
}

std::vector<bool> Conditions::ConditionsValues() const {
  std::vector<bool> values;
  values.reserve(conditionsList.size());
  // Reads every condition, uncompared with its reference value, and raises neither event.
  for (const Condition& c : conditionsList) values.push_back(c.ConditionValue());
  return values;
}

}  // namespace game::zeltra
