// A practice level run twice from the same seed ends with every object in the same place, to the bit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/settings/memory_settings.h"
#include "game/player/weapons/pick_up.h"
#include "game/shared/audio_utility.h"
#include "scenes/combat/combat_scenes.h"
#include "scenes/scene_catalog.h"

namespace {

constexpr float kFrame = 1.0f / 64.0f;
constexpr int kFrames = 640;  // ten seconds: soldiers and drones patrol, aim and fire on their draws

// FNV-1a over the bits of every object's world position, depth first in scene order.
class PositionHash {
 public:
  void add(const engine::SceneObject& object) {
    const engine::Vec3 p = object.position();
    for (float v : {p.x, p.y, p.z}) mix(std::bit_cast<std::uint32_t>(v));
    for (const auto& child : object.children()) add(*child);
  }
  std::uint64_t value() const { return hash_; }

 private:
  void mix(std::uint32_t word) {
    for (int i = 0; i < 4; ++i) {
      hash_ ^= (word >> (8 * i)) & 0xffu;
      hash_ *= 0x100000001b3ull;
    }
  }
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// A level, and where its player is put so that enemies aim and fire at him.
struct Level {
  const char* scene;
  const char* player;
  const char* enemy;  // none: the player walks from his start
  engine::Vec3 fromEnemy;
  bool drawsMoveThings;  // within the run, a draw changes where something ends up
};
void PrintTo(const Level& level, std::ostream* os) {
  *os << level.scene;
}

constexpr int kShotEvery = 64;  // frames between two pulls of the trigger
constexpr int kShotHeld = 8;

// One run on a fresh engine: the level loaded, the player walking forward (or standing before an enemy)
// and firing now and then.
std::uint64_t runAndHash(const Level& level, std::uint32_t seed) {
  engine::Engine engine(std::make_unique<engine::MemorySettings>(),
                        std::make_unique<engine::DesktopPermissions>());
  engine.log().clearSinks();
  app::installPlatform(engine, app::Options{});
  game::registerGameScenes(engine.scenes());
  game::AudioUtility::m_AudioManager.reset();
  game::PickUpController::slotFull = false;
  engine.random().seed(seed);
  engine.loadScene(level.scene);
  engine::Scene& scene = *engine.activeScene();
  if (level.enemy != nullptr) {
    scene.findAny(level.player)->setPosition(scene.findAny(level.enemy)->position() + level.fromEnemy);
  }
  engine::ScriptedInput& input = *engine::scriptedInput(engine);
  input.setKey(engine::Key::W, level.enemy == nullptr);
  for (int i = 0; i < kFrames; ++i) {
    if (i % kShotEvery == 0) input.pressPointer();
    if (i % kShotEvery == kShotHeld) input.releasePointer();
    engine.frame(kFrame);
    if (engine.activeScene() != &scene) break;
  }
  EXPECT_EQ(engine.activeScene(), &scene)
      << "the run ends in the level, not in " << engine.activeScene()->name();
  if (engine.activeScene() != &scene) return 0;
  PositionHash hash;
  for (const auto& root : scene.roots()) hash.add(*root);
  engine.shutdown();
  return hash.value();
}

class DeterminismTest : public ::testing::TestWithParam<Level> {};

TEST_P(DeterminismTest, SameSeedSamePositions) {
  const std::uint64_t first = runAndHash(GetParam(), 17u);
  EXPECT_EQ(runAndHash(GetParam(), 17u), first);
  if (GetParam().drawsMoveThings) {
    EXPECT_NE(runAndHash(GetParam(), 18u), first) << "the seed reaches the positions";
  }
}

INSTANTIATE_TEST_SUITE_P(
    PracticeLevels, DeterminismTest,
    ::testing::Values(Level{::scenes::kTemplatePractice, "Player", "Drone2", {0.0f, -1.0f, -6.0f}, false},
                      Level{::scenes::kPracticeRange, "PlayerObj", nullptr, {}, true}),
    [](const ::testing::TestParamInfo<Level>& level) { return std::string(level.param.scene); });

}  // namespace
