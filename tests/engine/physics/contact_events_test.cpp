#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

// Writes "<own object> <event> <other object>" for every physics event, and "step" for each physics step.
class EventLog : public ComponentOf<EventLog> {
 public:
  explicit EventLog(Trace* trace) : trace_(trace) {}
  void onPhysicsStep() override {
    if (logSteps) trace_->push_back(object().name() + " step");
  }
  void onTriggerEnter(Collider& other) override { note("trigger-enter", other.object()); }
  void onTriggerStay(Collider& other) override { note("trigger-stay", other.object()); }
  void onTriggerExit(Collider& other) override { note("trigger-exit", other.object()); }
  void onContactEnter(const Collision& c) override {
    note("contact-enter", *c.object());
    lastContact = c;
  }
  void onContactStay(const Collision& c) override { note("contact-stay", *c.object()); }
  void onContactExit(const Collision& c) override { note("contact-exit", *c.object()); }
  bool logSteps = false;
  Collision lastContact;

 private:
  void note(const char* what, const SceneObject& other) {
    trace_->push_back(object().name() + " " + what + " " + other.name());
  }
  Trace* trace_;
};

// A trigger box at the origin and a weightless ball far to its side.
class ContactEventsTest : public testing::PhysicsFixture {
 protected:
  void SetUp() override {
    load("Events", [this](Scene& s) {
      SceneObject& zone = box(s, "Zone", Vec3(0.0f), Vec3(2.0f));
      zone.getComponent<Collider>()->setTrigger(true);
      zone.addComponent<EventLog>(&trace_);
      SceneObject& b = ball(s, "Ball", {10, 0, 0}, 0.5f);
      b.getComponent<Rigidbody>()->setUseGravity(false);
      b.addComponent<EventLog>(&trace_).logSteps = true;
    });
  }
  SceneObject& object(const char* name) { return *engine_.activeScene()->findAny(name); }
  // One frame of exactly one physics step.
  Trace step() {
    trace_.clear();
    frames(1, 0.02f);
    return trace_;
  }
  Trace trace_;
};

TEST_F(ContactEventsTest, TriggerEnterStayAndExitComeOncePerStepAfterTheStepToBothSides) {
  EXPECT_EQ(step(), (Trace{"Ball step"}));
  object("Ball").setPosition({0.5f, 0, 0});
  EXPECT_EQ(step(), (Trace{"Ball step", "Zone trigger-enter Ball", "Ball trigger-enter Zone"}));
  EXPECT_EQ(step(), (Trace{"Ball step", "Zone trigger-stay Ball", "Ball trigger-stay Zone"}));
  object("Ball").setPosition({10, 0, 0});
  EXPECT_EQ(step(), (Trace{"Ball step", "Zone trigger-exit Ball", "Ball trigger-exit Zone"}));
  EXPECT_EQ(step(), (Trace{"Ball step"}));
}

// Hears a trigger's enter and exit, not its stay.
class EdgesOnly : public ComponentOf<EdgesOnly> {
 public:
  explicit EdgesOnly(Trace* trace) : trace_(trace) {}
  void onTriggerEnter(Collider& other) override {
    trace_->push_back(object().name() + " edge " + other.object().name());
  }
  void onTriggerExit(Collider& other) override {
    trace_->push_back(object().name() + " edge " + other.object().name());
  }

 private:
  Trace* trace_;
};
class StayThroughBase : public ComponentOf<StayThroughBase, EventLog> {
 public:
  using ComponentOf<StayThroughBase, EventLog>::ComponentOf;
};

// Stay events come every step a pair touches, so they go only to the classes that declare them: a pair
// nobody hears staying still enters and exits, and a stay declared through a base still arrives.
TEST_F(ContactEventsTest, StayEventsReachOnlyTheClassesThatDeclareThem) {
  engine_.activeScene()->destroy(*object("Zone").getComponent<EventLog>());
  engine_.activeScene()->destroy(*object("Ball").getComponent<EventLog>());
  object("Zone").addComponent<EdgesOnly>(&trace_);
  object("Ball").addComponent<EdgesOnly>(&trace_);
  EXPECT_FALSE(EdgesOnly(&trace_).declaredSteps().triggerStay);
  EXPECT_TRUE(StayThroughBase(&trace_).declaredSteps().triggerStay);
  step();
  object("Ball").setPosition({0.5f, 0, 0});
  EXPECT_EQ(step(), (Trace{"Zone edge Ball", "Ball edge Zone"}));
  EXPECT_EQ(step(), Trace{});
  object("Ball").addComponent<StayThroughBase>(&trace_);
  EXPECT_EQ(step(), (Trace{"Ball trigger-stay Zone"}));
  object("Ball").setPosition({10, 0, 0});
  EXPECT_EQ(step(), (Trace{"Zone edge Ball", "Ball edge Zone", "Ball trigger-exit Zone"}));
}

TEST_F(ContactEventsTest, EnablingInsideEntersAndDisablingExitsButDestroyingJustStops) {
  SphereCollider& collider = *object("Ball").getComponent<SphereCollider>();
  collider.setEnabled(false);
  object("Ball").setPosition({0.5f, 0, 0});
  EXPECT_EQ(step(), (Trace{"Ball step"}));
  collider.setEnabled(true);
  EXPECT_EQ(step(), (Trace{"Ball step", "Zone trigger-enter Ball", "Ball trigger-enter Zone"}));
  collider.setEnabled(false);
  EXPECT_EQ(step(), (Trace{"Ball step", "Zone trigger-exit Ball", "Ball trigger-exit Zone"}));
  collider.setEnabled(true);
  step();
  engine_.activeScene()->destroy(object("Ball"));
  step();  // the ball is gone at the end of this frame
  EXPECT_EQ(step(), Trace{});
}

TEST_F(ContactEventsTest, AContactReportsTheOtherSideItsPointsAndTheImpactVelocity) {
  SceneObject& floor = box(*engine_.activeScene(), "Floor", {0, -5.5f, 0}, {4, 1, 4});
  floor.addComponent<EventLog>(&trace_);
  object("Ball").setPosition({0, -4.45f, 0});
  object("Ball").getComponent<Rigidbody>()->setVelocity({0, -2, 0});
  Trace all;
  for (int i = 0; i < 3; ++i) {
    for (const std::string& line : step()) {
      if (line.find("contact") != std::string::npos) all.push_back(line);
    }
  }
  ASSERT_GE(all.size(), 2u);
  // Scene order: the floor was made after the ball.
  EXPECT_EQ(all[0], "Ball contact-enter Floor");
  EXPECT_EQ(all[1], "Floor contact-enter Ball");
  const Collision& seen = object("Ball").getComponent<EventLog>()->lastContact;
  EXPECT_FALSE(seen.rigidbody);
  EXPECT_EQ(seen.collider.get(), floor.getComponent<Collider>());
  EXPECT_EQ(seen.ownCollider.get(), object("Ball").getComponent<Collider>());
  ASSERT_FALSE(seen.contacts.empty());
  EXPECT_NEAR(seen.contacts.front().normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
  EXPECT_NEAR(seen.contacts.front().point.y, -5.0f, 0.02f);
  EXPECT_NEAR(seen.relativeVelocity.y, 2.0f, 1e-3f);
  const Collision& felt = floor.getComponent<EventLog>()->lastContact;
  EXPECT_EQ(felt.rigidbody.get(), object("Ball").getComponent<Rigidbody>());
  EXPECT_EQ(felt.ownCollider.get(), floor.getComponent<Collider>());
  EXPECT_NEAR(felt.contacts.front().normal.y, -1.0f, 1e-3f);
}

TEST_F(ContactEventsTest, AChildColliderTellsItsBodysObjectToo) {
  SceneObject& hand = engine_.activeScene()->createObject("Hand", &object("Ball"));
  hand.addComponent<SphereCollider>(0.25f).setTrigger(true);
  hand.addComponent<EventLog>(&trace_);
  object("Ball").getComponent<SphereCollider>()->setEnabled(false);
  object("Ball").setPosition({0.5f, 0, 0});
  EXPECT_EQ(step(), (Trace{"Ball step", "Zone trigger-enter Hand", "Hand trigger-enter Zone",
                           "Ball trigger-enter Zone"}));
}

// Who hears a child collider's stay events is kept with the pair; a body switched on above it, while
// the pair goes on touching, makes the body's object one of them from the next step.
TEST_F(ContactEventsTest, ABodySwitchedOnAboveAStayingColliderHearsItStayFromTheNextStep) {
  Scene& scene = *engine_.activeScene();
  scene.destroy(object("Zone"));
  SceneObject& block = box(scene, "Block", {0, 0, 5}, Vec3(2.0f));
  block.addComponent<Rigidbody>().setKinematic(true);  // so that the hand meets it without a body
  SceneObject& hand = scene.createObject("Hand", &object("Ball"));
  hand.addComponent<SphereCollider>(0.25f).setTrigger(true);
  object("Ball").getComponent<SphereCollider>()->setEnabled(false);
  Rigidbody& body = *object("Ball").getComponent<Rigidbody>();
  body.setEnabled(false);
  object("Ball").setPosition({0.5f, 0, 5});
  step();
  EXPECT_EQ(step(), (Trace{"Ball step"})) << "the hand alone stays in the block: nobody hears it";
  body.setEnabled(true);
  EXPECT_EQ(step(), (Trace{"Ball step", "Ball trigger-stay Block"}));
}

TEST_F(ContactEventsTest, ABodysObjectLearnsWhichOfItsCollidersWasTouched) {
  Scene& scene = *engine_.activeScene();
  SceneObject& floor = box(scene, "Floor", {0, -5.5f, 0}, {4, 1, 4});
  SceneObject& foot = scene.createObject("Foot", &object("Ball"));
  foot.setLocalPosition({0, -0.5f, 0});
  auto& sole = foot.addComponent<SphereCollider>(0.25f);
  object("Ball").setPosition({0, -4.2f, 0});
  object("Ball").getComponent<Rigidbody>()->setVelocity({0, -2, 0});
  for (int i = 0; i < 3; ++i) step();
  const Collision& felt = object("Ball").getComponent<EventLog>()->lastContact;
  EXPECT_EQ(felt.collider.get(), floor.getComponent<Collider>());
  EXPECT_EQ(felt.ownCollider.get(), &sole);
}

}  // namespace
}  // namespace engine
