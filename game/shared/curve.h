#pragma once

#include <vector>

namespace game {

// A float curve as straight pieces between keys sorted by time; before the first key and after the last
// it holds the end value. A curve without keys reads 0.
struct Curve {
  struct Key {
    float time;
    float value;
  };
  std::vector<Key> keys;

  float Evaluate(float time) const;
};

}  // namespace game
