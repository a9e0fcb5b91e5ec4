/*
 * Checks the shifting of the world back to the origin when the focus strays too far from it. A
 * manager watches one focused object; when a frame finds it more than 1000 units out, the focus
 * and the registered objects move by minus the focus position, and that move is added to the
 * manager's offset. The tests place the focus, run a frame and read the positions, so a frame must
 * pass between a move and its check. Others cover how objects register, how trails follow and
 * which focus is taken.
 */
#include "game/space/framework/cameras/floating_origin.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/line_renderer.h"
#include "game/space/framework/cameras/camera_entity.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

// A manager focused on "Focus", and a registered "Rock" (with a trail) that the shifts move.
class FloatingOriginTest : public testing::SpaceFixture {
 protected:
  // The extra setup runs last within the build, so it can find "Rock" and "Origin" and can replace
  // the focus set here.
  void world(const std::function<void(engine::Scene&)>& more = {}) {
    build([&](engine::Scene& s) {
      auto& manager = s.createObject("Origin").addComponent<FloatingOriginManager>();
      manager.focusedTransform = s.createObject("Focus").handle();
      engine::SceneObject& rock = s.createObject("Rock");
      rock.addComponent<FloatingOriginObject>();
      // A long lifetime keeps the points from running out during the few frames of a test.
      rock.addComponent<engine::TrailRenderer>().lifetime = 100.0f;
      if (more) more(s);
    });
  }
  FloatingOriginManager& manager() { return component<FloatingOriginManager>("Origin"); }
  void focusAt(Vec3 at) { object("Focus").setPosition(at); }
};

struct ShiftCase {
  const char* name;
  Vec3 focus;
  bool shifts;
};

class FocusDistances : public FloatingOriginTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(FocusDistances, ShiftOnlyBeyondTheLimit) {
  world();
  const ShiftCase& c = GetParam();
  object("Rock").setPosition({0.0f, 5.0f, 0.0f});
  focusAt(c.focus);
  frames(1);
  if (c.shifts) {
    EXPECT_EQ(object("Focus").position(), Vec3(0.0f));
    EXPECT_EQ(manager().FloatingOriginPosition(), -c.focus);
    EXPECT_EQ(object("Rock").position(), Vec3(0.0f, 5.0f, 0.0f) - c.focus);
  } else {
    EXPECT_EQ(object("Focus").position(), c.focus);
    EXPECT_EQ(manager().FloatingOriginPosition(), Vec3(0.0f));
  }
}

// The limit is on the straight distance, and exactly 1000 does not shift yet. The diagonal case
// has no axis beyond 600, but its length is sqrt(3 x 600 x 600), about 1039, so it shifts; a check
// of each axis by itself would miss it.
INSTANTIATE_TEST_SUITE_P(Cases, FocusDistances,
                         ::testing::Values(ShiftCase{"AtTheLimit", {1000.0f, 0.0f, 0.0f}, false},
                                           ShiftCase{"JustBeyond", {0.0f, 0.0f, -1000.5f}, true},
                                           ShiftCase{"Diagonally", {600.0f, 600.0f, 600.0f}, true},
                                           ShiftCase{"Near", {10.0f, -20.0f, 30.0f}, false}),
                         [](const ::testing::TestParamInfo<ShiftCase>& row) {
                           return std::string(row.param.name);
                         });

TEST_F(FloatingOriginTest, AnObjectKeepsItsPlaceRelativeToTheFocusAndShiftsAddUp) {
  world();
  object("Rock").setPosition({1500.0f, 0.0f, 0.0f});
  focusAt({1200.0f, 0.0f, 0.0f});
  frames(1);
  EXPECT_EQ(object("Rock").position(), Vec3(300.0f, 0.0f, 0.0f));
  focusAt({0.0f, 1100.0f, 0.0f});
  frames(1);
  EXPECT_EQ(object("Rock").position(), Vec3(300.0f, -1100.0f, 0.0f));
  // The offset is the sum of both shifts, -1200 along x and then -1100 along y. Taking it away
  // from a position gives the first coordinates: (5, 0, 0) - (-1200, -1100, 0) = (1205, 1100, 0).
  EXPECT_EQ(manager().FloatingOriginPosition(), Vec3(-1200.0f, -1100.0f, 0.0f));
  focusAt({5.0f, 0.0f, 0.0f});
  EXPECT_EQ(manager().FocusedTransformFloatingPosition(), Vec3(1205.0f, 1100.0f, 0.0f))
      << "the focus in the world's first coordinates";
}

TEST_F(FloatingOriginTest, OneShiftAFrameAndNoneWhileSwitchedOffOrWithoutAFocus) {
  world();
  manager().Activated(false);
  focusAt({3000.0f, 0.0f, 0.0f});
  frames(1);
  EXPECT_EQ(object("Focus").position(), Vec3(3000.0f, 0.0f, 0.0f));
  manager().Activated(true);
  manager().FocusedTransform(nullptr);
  frames(1);
  EXPECT_EQ(object("Focus").position(), Vec3(3000.0f, 0.0f, 0.0f));
  manager().FocusedTransform(&object("Focus"));
  frames(1);
  EXPECT_EQ(manager().FloatingOriginPosition(), Vec3(-3000.0f, 0.0f, 0.0f));
}

TEST_F(FloatingOriginTest, AnObjectUnderAnotherMovesOnceWithItsParent) {
  world([](engine::Scene& s) {
    // The child's component ends up switched off because its parent already has one. Were both
    // moved, the moon would take the 2000-unit shift twice and end at x = -4000.
    s.createObject("Moon", &*s.find("Rock")).addComponent<FloatingOriginObject>();
  });
  object("Moon").setLocalPosition({0.0f, 0.0f, 50.0f});
  EXPECT_FALSE(component<FloatingOriginObject>("Moon").Activated());
  focusAt({2000.0f, 0.0f, 0.0f});
  frames(1);
  EXPECT_EQ(object("Moon").position(), Vec3(-2000.0f, 0.0f, 50.0f));
}

TEST_F(FloatingOriginTest, ObjectsRegisterWhenEnabledWhileAManagerExistsAndOnlyOnce) {
  build([](engine::Scene& s) {
    s.createObject("Early").addComponent<FloatingOriginObject>();
    s.createObject("Origin").addComponent<FloatingOriginManager>();
    s.createObject("Late").addComponent<FloatingOriginObject>();
  });
  const auto listed = [this] {
    std::vector<std::string> names;
    for (const auto& o : manager().FloatingOriginObjects()) names.push_back(o->object().name());
    return names;
  };
  EXPECT_EQ(listed(), std::vector<std::string>{"Late"}) << "the early one found no manager";
  manager().Register(component<FloatingOriginObject>("Late"));
  EXPECT_EQ(listed(), std::vector<std::string>{"Late"});
  // Disabling and enabling gives the early object a second chance to register, now that the
  // manager exists; it joins at the end of the list.
  object("Early").setActive(false);
  object("Early").setActive(true);
  EXPECT_EQ(listed(), (std::vector<std::string>{"Late", "Early"}));
  object("Late").setActive(false);
  EXPECT_EQ(listed(), std::vector<std::string>{"Early"});
}

TEST_F(FloatingOriginTest, TrailsKeepTheirShapeAcrossAShift) {
  world();
  engine::SceneObject& rock = object("Rock");
  for (int i = 0; i < 4; ++i) {
    // The four points lie on a slant, from (1000, 0, 0) to (1030, 0, 6), so the comparison sees
    // the shape as well as the offset.
    rock.setPosition({1000.0f + 10.0f * static_cast<float>(i), 0.0f, 2.0f * static_cast<float>(i)});
    frames(1);
  }
  const std::vector<Vec3> before = component<engine::TrailRenderer>("Rock").positions();
  ASSERT_EQ(before.size(), 4u);
  focusAt({1500.0f, 0.0f, 0.0f});
  frames(1);
  const std::vector<Vec3> after = component<engine::TrailRenderer>("Rock").positions();
  // The frame that shifts may also add a point, so only the first four are compared, each with its
  // old place less 1500 along x.
  ASSERT_GE(after.size(), 4u);
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_LT(glm::distance(after[i], before[i] - Vec3(1500.0f, 0.0f, 0.0f)), 1e-3f) << i;
}

TEST_F(FloatingOriginTest, AnEmptyTrailStaysEmpty) {
  world();
  component<engine::TrailRenderer>("Rock").emitting = false;
  focusAt({1500.0f, 0.0f, 0.0f});
  frames(1);
  EXPECT_TRUE(component<engine::TrailRenderer>("Rock").points().empty());
}

TEST_F(FloatingOriginTest, AFocusRidingOnAShiftedObjectEndsAtTheOriginWithIt) {
  world([](engine::Scene& s) {
    engine::SceneObject& seat = s.createObject("Seat", &*s.find("Rock"));
    seat.setLocalPosition({0.0f, 1.0f, 0.0f});
    s.find("Origin")->getComponent<FloatingOriginManager>()->focusedTransform = seat.handle();
  });
  // The seat is now at (1400, 1, 0), and the shift takes all of that off the rock, which ends at
  // (0, -1, 0). Moving the seat by itself as well would break its place on the parent.
  object("Rock").setPosition({1400.0f, 0.0f, 0.0f});
  frames(1);
  EXPECT_EQ(object("Seat").position(), Vec3(0.0f));
  EXPECT_EQ(object("Seat").localPosition(), Vec3(0.0f, 1.0f, 0.0f)) << "still where it sits on its parent";
}

TEST_F(FloatingOriginTest, TheFocusIsTheFirstCameraRigUnlessSet) {
  build([](engine::Scene& s) {
    s.createObject("Origin").addComponent<FloatingOriginManager>();
    s.createObject("Rig").addComponent<CameraEntity>();
    s.createObject("Second").addComponent<FloatingOriginManager>();
  });
  EXPECT_EQ(manager().FocusedTransform(), &object("Rig"));
  // The first manager stays the instance; the second is gone after one frame.
  EXPECT_EQ(FloatingOriginManager::Instance(), &manager());
  frames(1);
  EXPECT_EQ(scene().findAny("Second"), nullptr);
}

}  // namespace
}  // namespace game::zeltra
