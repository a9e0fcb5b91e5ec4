#include "scenes/kit/scene_kit.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/sound_source.h"
#include "engine/engine.h"
#include "engine/platform/permissions.h"
#include "engine/settings/memory_settings.h"

namespace game {
namespace {

// A scene built while another plays (a held background load) makes the same sounds by name: the one
// being played keeps its clips.
TEST(SceneKitSoundTest, ASecondSceneMakingTheSameSoundLeavesTheFirstOnesClip) {
  engine::Engine engine(std::make_unique<engine::MemorySettings>(),
                        std::make_unique<engine::DesktopPermissions>());
  engine::Scene first(engine.sceneHost(), "First", 0);
  engine::Scene second(engine.sceneHost(), "Second", 1);
  auto* played = ::scenes::kit::sound(first, "Music3", nullptr, 60.0f).getComponent<engine::SoundSource>();
  auto* built = ::scenes::kit::sound(second, "Music3", nullptr, 30.0f).getComponent<engine::SoundSource>();
  EXPECT_TRUE(played->clip());
  EXPECT_EQ(played->clip(), built->clip());
}

}  // namespace
}  // namespace game
