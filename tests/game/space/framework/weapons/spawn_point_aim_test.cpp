#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/space/framework/space_fixture.h"
#include "game/space/framework/weapons/weapon_unit.h"

namespace game::zeltra {
namespace {

// A ship turned off the axes, a unit on it and the unit's muzzle a little ahead of the unit.
class SpawnPointAimTest : public testing::SpaceFixture {
 protected:
  void SetUp() override {
    build([](engine::Scene& s) {
      engine::SceneObject& ship = s.createObject("Ship");
      ship.setPosition({3.0f, -1.0f, 7.0f});
      ship.setEulerAngles({10.0f, 40.0f, 5.0f});
      engine::SceneObject& unit = s.createObject("Unit", &ship);
      unit.setLocalPosition({1.5f, 0.0f, 2.0f});
      unit.setLocalEulerAngles({0.0f, -3.0f, 0.0f});
      s.createObject("Muzzle", &unit).setLocalPosition({0.0f, 0.2f, 0.8f});
    });
  }
  // The local rotation the point gets from the turn worked out afresh, read without writing anything (a
  // write would restamp the point and so hide a turn wrongly kept).
  static engine::Quat afresh(const engine::SceneObject& point, const engine::SceneObject& unit,
                             engine::Vec3 at) {
    const engine::Quat world = engine::lookRotation(at - point.position(), unit.up());
    return glm::normalize(glm::inverse(point.parent()->rotation()) * world);
  }
};

// A point aimed at the same position again is not turned again while nothing has moved; whatever moves
// the point, the unit or the ship, or a position that differs only in its bits, turns it as afresh.
TEST_F(SpawnPointAimTest, AnAimAgainAtTheSamePositionTurnsThePointAsAfreshWhateverMovedInBetween) {
  engine::SceneObject& ship = object("Ship");
  engine::SceneObject& unit = object("Unit");
  engine::SceneObject& muzzle = object("Muzzle");
  const engine::Vec3 at(0.0f, 4.0f, 60.0f);
  const std::vector<std::pair<const char*, std::function<engine::Vec3()>>> changes = {
      {"the ship moved",
       [&] {
         ship.setPosition({3.5f, -1.0f, 7.25f});
         return at;
       }},
      {"the ship turned",
       [&] {
         ship.setEulerAngles({10.0f, 41.0f, 5.0f});
         return at;
       }},
      {"the unit turned",
       [&] {
         unit.setLocalEulerAngles({2.0f, -3.0f, 0.0f});
         return at;
       }},
      {"the muzzle moved",
       [&] {
         muzzle.setLocalPosition({0.0f, 0.3f, 0.8f});
         return at;
       }},
      {"the muzzle turned back",
       [&] {
         muzzle.setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
         return at;
       }},
      {"another position", [&] { return at + engine::Vec3(0.0f, 0.0f, 1.0f); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    SpawnPointAim aim;
    aim.aim(muzzle, unit, at);
    const engine::ChangeStamp kept = muzzle.transformStamp();
    aim.aim(muzzle, unit, at);
    EXPECT_EQ(muzzle.transformStamp(), kept) << "turned again with nothing moved";
    const engine::Vec3 next = change();
    const engine::Quat expected = afresh(muzzle, unit, next);
    aim.aim(muzzle, unit, next);
    EXPECT_EQ(muzzle.localRotation(), expected);
  }
}

// A unit with no spawn point of its own turns its own object, and with it the up the next turn keeps.
TEST_F(SpawnPointAimTest, AUnitThatTurnsItsOwnObjectTurnsItAgainFromItsNewUp) {
  engine::SceneObject& unit = object("Unit");
  const engine::Vec3 at(-20.0f, 30.0f, 10.0f);
  SpawnPointAim aim;
  aim.aim(unit, unit, at);
  const engine::ChangeStamp first = unit.transformStamp();
  const engine::Quat expected = afresh(unit, unit, at);
  aim.aim(unit, unit, at);
  EXPECT_NE(unit.transformStamp(), first) << "turned again";
  EXPECT_EQ(unit.localRotation(), expected);
}

}  // namespace
}  // namespace game::zeltra
