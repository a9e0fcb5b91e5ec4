/*
 * Checks the text that media components add to an object's description line. The fixture pairs a
 * headless engine with a script runner; the test registers and loads a scene, then compares the
 * tail of each object's line with an exact string. Loading has to come before describing, because
 * objects are looked up in the active scene.
 */
#include "app/media_fields.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/script_runner.h"
#include "engine/audio/sound_source.h"
#include "engine/engine.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/settings/memory_settings.h"
#include "engine/video/video_player.h"

namespace app {
namespace {

// A runner with the media fields over a headless engine; objects are described without running frames.
class MediaFieldsTest : public ::testing::Test {
 protected:
  MediaFieldsTest()
      : engine_(std::make_unique<engine::MemorySettings>(), std::make_unique<engine::DesktopPermissions>()),
        runner_(out_, "Gate", 1.0f / 64.0f,
                [this](std::string_view name) { return engine_.scenes().contains(name); }) {
    // Every runner has the media fields: it installs the platform's script extensions itself.
    engine_.log().clearSinks();
  }
  // Shutdown happens in the destructor body, while flat_, which a renderer in the scene may still
  // refer to, is alive; members are destroyed only afterwards.
  ~MediaFieldsTest() override { engine_.shutdown(); }

  // The text the media fields add after the runner's own (and other services') fields.
  std::string fields(const std::string& name) {
    // The lookup result is dereferenced unchecked, so the name must exist in the active scene.
    const std::string line = runner_.describeObject(*engine_.activeScene()->findObject(name));
    // The first marker present, tried in the order material, playing, light, sets where the tail
    // starts. It runs to the end of the line, so an unexpected later field fails the comparison
    // too.
    const std::size_t at = line.find(" material=") != std::string::npos  ? line.find(" material=")
                           : line.find(" playing=") != std::string::npos ? line.find(" playing=")
                                                                         : line.find(" light=");
    return at == std::string::npos ? std::string() : line.substr(at);
  }

  // Declared before runner_, whose scene-name callback uses it, so it is built first and destroyed
  // last.
  engine::Engine engine_;
  engine::Material flat_{"Flat"};  // made in code, never loaded by path
  std::ostringstream out_;
  ScriptRunner runner_;
};

TEST_F(MediaFieldsTest, PrintsMaterialPlayingAndLight) {
  // Registered with backslashes, yet the Chevron01 row expects forward slashes.
  auto red = engine::registerMaterial(engine_.resources(), "Materials\\Other\\Wayring_Lock_L_Red");
  engine_.scenes().add("Gate", [&](engine::Scene& scene) {
    scene.createObject("Chevron01").addComponent<engine::Renderer>(engine::PlaceholderShape{}, red);
    scene.createObject("Bare").addComponent<engine::Renderer>();
    auto& own = scene.createObject("Own").addComponent<engine::Renderer>();
    own.setMaterial(engine::Handle<engine::Material>(&flat_));
    auto& lamp = scene.createObject("LightCenterKelpad").addComponent<engine::Light>();
    lamp.setIntensity(2.0f);
    lamp.setRange(0.5f);
    scene.createObject("Souffle").addComponent<engine::ParticleSystem>();
    auto& both = scene.createObject("Both");
    both.addComponent<engine::ParticleSystem>().play();
    both.addComponent<engine::SoundSource>();
    scene.createObject("Video Player").addComponent<engine::VideoPlayer>();
    scene.createObject("Plain");
  });
  engine_.loadScene("Gate");
  struct Row {
    const char* object;
    const char* expected;
  };
  // Light prints intensity, then range: 2 and 0.5 give "2,0.5". Both has two playable components
  // but expects one field, 0, although its particle system was told to play.
  for (const Row& row :
       {Row{"Chevron01", " material=Materials/Other/Wayring_Lock_L_Red"}, Row{"Bare", " material=none"},
        Row{"Own", " material=Flat"}, Row{"LightCenterKelpad", " light=2,0.5"}, Row{"Souffle", " playing=0"},
        Row{"Both", " playing=0"}, Row{"Video Player", " playing=0"}, Row{"Plain", ""}}) {
    EXPECT_EQ(fields(row.object), row.expected) << row.object;
  }
}

}  // namespace
}  // namespace app
