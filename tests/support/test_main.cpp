#include <gtest/gtest.h>

#include "engine/engine.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Every engine a test makes holds what it keeps between frames against a fresh answer, every frame.
  engine::Engine::setKeptChecksByDefault(true);
  return RUN_ALL_TESTS();
}
