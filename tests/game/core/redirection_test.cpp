/*
 * Launches the game's first scene and checks which world scene it hands over to, as decided by two
 * stored settings, and then checks the world table behind those codes. The fixture tests share one
 * pattern: seed the settings or grants, call launch(), then read back the active scene, the store,
 * the log or the permission requests. Engine, settings and requests persist across launches within
 * a test, so later steps build on earlier ones. The table test needs no engine.
 */
#include "game/core/redirection.h"

#include <gtest/gtest.h>

#include "game/core/stored_keys.h"
#include "game/core/world_table.h"
#include "scenes/scene_catalog.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

class RedirectionTest : public engine::testing::EngineFixture {
 protected:
  RedirectionTest() { registerGameScenes(engine_.scenes()); }
  engine::DesktopPermissions& permissions() {
    // The cast is unchecked, so it relies on the fixture's engine having been built with
    // DesktopPermissions.
    return static_cast<engine::DesktopPermissions&>(engine_.permissions());
  }
  std::string launch() {
    // No frame is run here: the redirect has to finish inside loadScene() for the name returned to
    // be the destination rather than the first scene.
    engine_.loadScene(kFirstScene);
    return engine_.activeScene()->name();
  }
};

TEST_F(RedirectionTest, RoutesEveryWorldCodeOnceTheHomeWorldHasStarted) {
  const std::pair<const char*, const char*> rows[] = {
      {"0", "Ancient_Egypt_U5"},  {"2", "Scene_01"},
      {"3", "Apocalyptic_Scene"}, {"4", "Snow_Scene_01"},
      {"5", "Ravok_Cave_Scene"},  {"6", "Ravok_Desert"},
      {"7", "Scene_06"},          {"8", "DemosceneRestoreBackup"},
      {"1", "Ancient_Egypt_U5"},  {"Space", "Ancient_Egypt_U5"},
      {"", "Ancient_Egypt_U5"},   {"9", "Ancient_Egypt_U5"},
      {"02", "Ancient_Egypt_U5"}, {"space", "Ancient_Egypt_U5"},
  };
  for (const auto& [code, scene] : rows) {
    // Set before each launch, because a store still at "Faux" would be wiped and the code under
    // test lost with it.
    engine_.settings().setString(keys::kAsReset, flags::kVrai);
    engine_.settings().setString(keys::kLastPlanet, code);
    EXPECT_EQ(launch(), scene) << "LastPlanet \"" << code << "\"";
    EXPECT_EQ(engine_.settings().getString(keys::kLastPlanet), code) << "nothing is wiped after \"Vrai\"";
  }
}

TEST_F(RedirectionTest, FreshInstallationWipesLogsAndLoadsTheHomeWorld) {
  EXPECT_EQ(launch(), "Ancient_Egypt_U5");
  // Stops the test before begin() + 3 could run past the end of a shorter log.
  ASSERT_GE(logLines_.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(logLines_.begin(), logLines_.begin() + 3),
            (std::vector<std::string>{"Faux", "J'ai reset", "0"}));
}

TEST_F(RedirectionTest, WhileAsResetIsFauxProgressIsLostAndTheHomeWorldLoads) {
  engine_.settings().setString(keys::kLastPlanet, "5");
  engine_.settings().setString(keys::kPlanetCave, "true");
  engine_.settings().setInt(keys::kFindVexcore, 1);
  EXPECT_EQ(launch(), "Ancient_Egypt_U5");
  // Wiped before the home world wrote its own keys.
  EXPECT_EQ(engine_.settings().getString(keys::kLastPlanet), "");
  EXPECT_EQ(engine_.settings().getString(keys::kPlanetCave), "false");
  // The -1 default tells a missing key from a stored 0, so this shows the key is gone, while the
  // cave key above is rewritten as "false".
  EXPECT_EQ(engine_.settings().getInt(keys::kFindVexcore, -1), -1);

  // Any value but exactly "Faux" keeps the store, "faux" and "Vrai" alike. (The home world's start
  // has meanwhile stored "Vrai" itself.)
  for (const char* kept : {"Vrai", "faux"}) {
    engine_.settings().setString(keys::kAsReset, kept);
    engine_.settings().setString(keys::kLastPlanet, "5");
    EXPECT_EQ(launch(), "Ravok_Cave_Scene") << kept;
  }
}

TEST_F(RedirectionTest, AsksOnlyForThePermissionsNotYetGranted) {
  launch();
  EXPECT_EQ(permissions().requests(),
            (std::vector<std::string>{Redirection::kReadStorage, Redirection::kWriteStorage}));

  permissions().grant(Redirection::kReadStorage);
  launch();
  // Requests accumulate over launches: two from the first, plus one for the permission still
  // missing, makes three.
  EXPECT_EQ(permissions().requests().size(), 3u);
  EXPECT_EQ(permissions().requests().back(), Redirection::kWriteStorage);

  permissions().grant(Redirection::kWriteStorage);
  launch();
  EXPECT_EQ(permissions().requests().size(), 3u) << "with both granted, nothing is asked";
}

TEST(WorldTableTest, CodesScenesAndAddressesAgree) {
  for (const WorldInfo& w : kWorlds) {
    EXPECT_EQ(worldByScene(w.scene), w.world);
    // Space is left out because routing sends the code "Space" to the home world, as the rows
    // above show.
    if (w.world != World::Space) {
      EXPECT_EQ(sceneForCode(w.code), w.scene);
    }
    EXPECT_TRUE(w.firstStyleAddress.ends_with(w.world == World::Space ? "00" : "20")) << w.scene;
    if (w.world != World::Space) {
      EXPECT_EQ(joinFirstStyle(w.firstStyleGlyphs), w.firstStyleAddress) << w.scene;
    }
    EXPECT_TRUE(w.secondStyleAddress.ends_with(w.world == World::Space ? "00" : "-35")) << w.scene;
  }
  // Both home addresses share six glyphs and differ in the last, 20 for the first style and 35 for
  // the second.
  const int home[] = {26, 30, 21, 6, 28, 23, 20};
  EXPECT_EQ(joinFirstStyle(home), worldInfo(World::HomeWorld).firstStyleAddress);
  const int homeSecond[] = {26, 30, 21, 6, 28, 23, 35};
  EXPECT_EQ(joinSecondStyle(homeSecond), worldInfo(World::HomeWorld).secondStyleAddress);
  // The first style's joined form is ambiguous by nature; only the text is ever compared.
  EXPECT_EQ(joinFirstStyle(std::vector<int>{1, 12}), joinFirstStyle(std::vector<int>{11, 2}));
}

}  // namespace
}  // namespace game
