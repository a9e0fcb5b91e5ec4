/*
 * Checks Event's listener list where it is easiest to break: a list that changes while it is being
 * raised, an owner that dies, an event destroyed by its own listener, and a copy. The listeners
 * write into locals of the test, and the expectations then compare what ran and in what order.
 */
#include "game/shared/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace game {
namespace {

class Listener : public engine::ComponentOf<Listener> {};

class EventTest : public engine::testing::EngineFixture {};

TEST_F(EventTest, CallsInSubscriptionOrderAndSkipsWhatLeavesDuringTheRaise) {
  Event<int> event;
  std::vector<std::string> calls;
  // Declared ahead of the first listener because that one captures it by reference. The id is
  // filled in by the second subscribe, well before the raise reads it.
  ListenerId second = 0;
  event.subscribe([&](int v) {
    calls.push_back("a" + std::to_string(v));
    event.unsubscribe(second);  // not run yet: skipped in this raise
    event.subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
  });
  second = event.subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  event.subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
  event.raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1"}));
  calls.clear();
  // The first raise added one "late" listener, so one "late2" is expected. This raise subscribes
  // another, which has to wait for a third, and unsubscribes an id that is already gone.
  event.raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a2", "c2", "late2"}));
}

TEST_F(EventTest, ListenersOfDeadComponentsAreNeitherCalledNorCounted) {
  Event<> event;
  int calls = 0;
  load("Events", [&](engine::Scene& scene) { scene.createObject("Listener").addComponent<Listener>(); });
  engine::SceneObject& owner = *engine_.activeScene()->findObject("Listener");
  event.subscribe(*owner.getComponent<Listener>(), [&] { ++calls; });
  EXPECT_TRUE(event.hasListeners());
  engine_.activeScene()->destroy(owner);
  frames(1);
  EXPECT_FALSE(event.hasListeners());
  event.raise();
  EXPECT_EQ(calls, 0);
}

TEST_F(EventTest, AnEventDestroyedByItsOwnListenerFinishesTheRaise) {
  auto event = std::make_unique<Event<>>();
  int after = 0;
  // The reset destroys the event while raise is still running on it, so raise can't depend on the
  // event's own members afterwards. The second listener must still run.
  event->subscribe([&] { event.reset(); });
  event->subscribe([&] { ++after; });
  event->raise();
  EXPECT_EQ(after, 1);
}

TEST_F(EventTest, ACopyStartsWithoutListeners) {
  Event<> event;
  event.subscribe([] {});
  const Event<> copy = event;
  EXPECT_FALSE(copy.hasListeners());
}

}  // namespace
}  // namespace game
