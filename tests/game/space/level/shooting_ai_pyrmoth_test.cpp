/*
 * Checks how the mothership notices the player's ship, chases it and is removed by bullets. Each
 * test builds a scene with the two ships a chosen distance apart along x and runs a few frames.
 * The tests then read the sight flag, the agent's destination and which music plays. Bullet hits
 * skip the physics and go straight to the contact handler.
 */
#include "game/space/level/shooting_ai_pyrmoth.h"

#include <gtest/gtest.h>

#include "engine/audio/sound_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "game/space/framework/space_fixture.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/space/space_level_kit.h"

namespace game {
namespace {

constexpr int kShipLayer = 12;

// A mothership at the origin and the player's ship, a small box on its own layer, out along x.
class ShootingAiPyrmothTest : public zeltra::testing::SpaceFixture {
 protected:
  void buildAt(float distance) {
    build([this, distance](engine::Scene& s) {
      engine::SceneObject& ship = s.createObject("PlayerVehicle");
      ship.setLayer(kShipLayer);
      ship.setPosition({distance, 0.0f, 0.0f});
      // The box is small so that its near face also stays beyond 2000 when its centre is at 2001;
      // a large one would blur the edge of the range.
      ship.addComponent<engine::BoxCollider>(engine::Vec3(0.2f));
      ::scenes::kit::sound(s, "Music3", nullptr, 60.0f, true, true);
      // Gets the same layer number as the ship above; the two must agree for the mothership to
      // look for the ship on the right layer.
      mother_ = ::scenes::space::mothership(s, "CapitalShip_Enemy", nullptr, engine::Vec3(0.0f), kShipLayer);
    });
  }
  engine::SoundSource& music(const std::string& name) { return component<engine::SoundSource>(name); }
  void hit(const char* tag) {
    engine::SceneObject& bullet = scene().createObject("Round");
    bullet.setTag(tag);
    // Just the collider is filled in, as the tag on its object is what tells a bullet from another
    // contact here.
    engine::Collision contact;
    contact.collider =
        engine::Handle<engine::Collider>(&bullet.addComponent<engine::BoxCollider>(engine::Vec3(0.1f)));
    mother_.behaviour->onContactEnter(contact);
  }

  ::scenes::space::Mothership mother_;
};

TEST_F(ShootingAiPyrmothTest, WithinTwoThousandItHeadsForTheShipAndBringsOnTheChaseMusic) {
  struct Case {
    float distance;
    bool chases;
  };
  // The two distances lie 1 either side of the 2000 range, and each case builds its scene afresh
  // so that no chase carries over.
  for (const Case c : {Case{1999.0f, true}, Case{2001.0f, false}}) {
    buildAt(c.distance);
    frames(2);
    EXPECT_EQ(mother_.behaviour->playerInSightRange, c.chases) << c.distance;
    EXPECT_EQ(mother_.agent->destination(),
              c.chases ? engine::Vec3(c.distance, 0.0f, 0.0f) : engine::Vec3(0.0f))
        << c.distance;
    EXPECT_EQ(music("Music6").isPlaying(), c.chases) << c.distance;
    EXPECT_EQ(music("Music3").isPlaying(), !c.chases) << c.distance;
    if (c.chases) {
      EXPECT_NEAR(mother_.ship->forward().x, 1.0f, 1e-4f) << "turned to face the ship";
    }
  }
}

TEST_F(ShootingAiPyrmothTest, OutOfRangeAgainItKeepsItsLastDestinationAndTheChaseMusic) {
  buildAt(1500.0f);
  frames(2);
  // Leaving the range drops the sight flag and nothing else: the destination stays at the 1500
  // where the ship was last seen, and the music does not change back.
  object("PlayerVehicle").setPosition({2500.0f, 0.0f, 0.0f});
  frames(2);
  EXPECT_FALSE(mother_.behaviour->playerInSightRange);
  EXPECT_EQ(mother_.agent->destination(), engine::Vec3(1500.0f, 0.0f, 0.0f));
  EXPECT_TRUE(music("Music6").isPlaying());
  EXPECT_FALSE(music("Music3").isPlaying());
}

TEST_F(ShootingAiPyrmothTest, TheFifthBulletRemovesItAtOnceAndOtherContactsDoNothing) {
  // 3000 is out of sight range, so no chase mixes with the hits.
  buildAt(3000.0f);
  frames(1);
  hit("Untagged");
  for (int i = 0; i < 4; ++i) hit("Bullet");
  frames(1);
  EXPECT_EQ(mother_.behaviour->life, 10);
  EXPECT_TRUE(mother_.ship) << "four bullets";
  EXPECT_TRUE(music("KorvashImpact").isPlaying());
  hit("Bullet");
  frames(1);
  EXPECT_FALSE(mother_.ship) << "gone with the fifth, no dying";
  // One line for each of the five bullets and none for the untagged contact.
  EXPECT_EQ(logCount("Collides with player"), 5);
}

}  // namespace
}  // namespace game
