#include "engine/engine.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/engine_fixture.h"

namespace engine {
namespace {

struct Clock : EngineSystem {};
struct Radio : EngineSystem {};
struct LoudRadio : Radio {};

class EngineTest : public testing::EngineFixture {};

// A service is found by its own type or a base, the first added winning; asking before it exists, and
// being told there is none, does not hide it once it is added.
TEST_F(EngineTest, ServicesAreFoundByTypeAsTheyAreAdded) {
  EXPECT_EQ(engine_.system<Radio>(), nullptr);
  EXPECT_EQ(engine_.system<Clock>(), nullptr);

  LoudRadio& loud = engine_.addSystem(std::make_unique<LoudRadio>());
  EXPECT_EQ(engine_.system<Radio>(), &loud) << "through its base, after a miss";
  EXPECT_EQ(engine_.system<LoudRadio>(), &loud);
  EXPECT_EQ(engine_.system<Clock>(), nullptr) << "still none";

  engine_.addSystem(std::make_unique<Radio>());
  Clock& clock = engine_.addSystem(std::make_unique<Clock>());
  EXPECT_EQ(engine_.system<Radio>(), &loud) << "the first added of a type wins";
  EXPECT_EQ(engine_.system<Clock>(), &clock);
  EXPECT_EQ(engine_.system<EngineSystem>(), &loud);
}

}  // namespace
}  // namespace engine
