#include <gtest/gtest.h>

#include "engine/physics/physics_fixture.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

class ContactTrace : public ComponentOf<ContactTrace> {
 public:
  explicit ContactTrace(Trace* trace) : trace_(trace) {}
  void onContactEnter(const Collision& /*c*/) override { trace_->push_back("enter"); }
  void onContactExit(const Collision& /*c*/) override { trace_->push_back("exit"); }

 private:
  Trace* trace_;
};

constexpr float kRadius = 0.25f;

// How the moving body carries the ball that meets the resting one.
enum class Carried { AtItsCentre, OnAChildOffCentre, BesideAnotherPart };
struct Carrier {
  const char* name;
  Carried how;
  bool stillIsABody;  // a compound on both sides, or a compound against a static ball
};

// A resting ball at the origin, watched for contacts, and a weightless body whose ball is
// placed step by step: the pair's algorithm is let go while the two are apart and made again when they
// come near, and every touch must still be heard on the step it happens.
class CompoundPairsTest : public testing::PhysicsFixture, public ::testing::WithParamInterface<Carrier> {
 protected:
  void SetUp() override {
    load("Pairs", [this](Scene& s) {
      SceneObject& still = s.createObject("Still");
      still.addComponent<SphereCollider>(kRadius);
      if (GetParam().stillIsABody) still.addComponent<Rigidbody>().setKinematic(true);
      still.addComponent<ContactTrace>(&trace_);
      SceneObject& body = s.createObject("Body");
      body.addComponent<Rigidbody>().setUseGravity(false);
      switch (GetParam().how) {
        case Carried::AtItsCentre:
          body.addComponent<SphereCollider>(kRadius);
          break;
        case Carried::OnAChildOffCentre: {
          SceneObject& part = s.createObject("Part");
          part.setParent(&body);
          part.setLocalPosition(kPartOffset);
          part.addComponent<SphereCollider>(kRadius);
          break;
        }
        case Carried::BesideAnotherPart: {
          body.addComponent<SphereCollider>(kRadius);
          SceneObject& other = s.createObject("Other");
          other.setParent(&body);
          other.setLocalPosition({0.0f, -3.0f, 0.0f});
          other.addComponent<SphereCollider>(kRadius);
          break;
        }
      }
    });
  }
  // Puts the touching ball at `at` for one frame of one physics step; what the resting ball heard.
  Trace ballAt(Vec3 at) {
    const Vec3 offset = GetParam().how == Carried::OnAChildOffCentre ? kPartOffset : Vec3(0.0f);
    SceneObject& body = *engine_.activeScene()->findAny("Body");
    body.setPosition(at - offset);
    body.getComponent<Rigidbody>()->setVelocity(Vec3(0.0f));
    trace_.clear();
    frames(1, 0.02f);
    return trace_;
  }
  static constexpr Vec3 kPartOffset{1.0f, 0.0f, 0.0f};
  Trace trace_;
};

TEST_P(CompoundPairsTest, ATouchIsHeardOnItsStepWhereverThePairWasLetGoBefore) {
  struct Row {
    Vec3 at;
    Trace heard;
  };
  const Row rows[] = {
      {{0.7f, 0.0f, 0.0f}, {}},                                    // bounds apart
      {{0.45f, 0.0f, 0.0f}, {"enter"}},                            // overlapping
      {{0.3f, 0.3f, 0.0f}, {}},                                    // still in
      {{0.4f, 0.4f, 0.0f}, {"exit"}},                              // bounds meet, the balls do not
      {{0.4f, 0.4f, 0.0f}, {}},         {{3.0f, 0.0f, 0.0f}, {}},  // far apart: the algorithm is let go
      {{0.0f, 0.45f, 0.0f}, {"enter"}},                            // and made again on the step they meet
      {{0.0f, 0.7f, 0.0f}, {"exit"}},   {{0.0f, 0.0f, 0.49f}, {"enter"}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ballAt(row.at), row.heard) << "at (" << row.at.x << ", " << row.at.y << ", " << row.at.z << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, CompoundPairsTest,
    ::testing::Values(Carrier{"AtItsCentre", Carried::AtItsCentre, true},
                      Carrier{"OnAChildOffCentre", Carried::OnAChildOffCentre, true},
                      Carrier{"BesideAnotherPart", Carried::BesideAnotherPart, true},
                      Carrier{"AtItsCentreAgainstStatic", Carried::AtItsCentre, false},
                      Carrier{"OnAChildAgainstStatic", Carried::OnAChildOffCentre, false},
                      Carrier{"BesideAnotherPartAgainstStatic", Carried::BesideAnotherPart, false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace engine
