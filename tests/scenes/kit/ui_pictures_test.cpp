#include "scenes/kit/ui_pictures.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/scene_registry.h"
#include "engine/ui/sprite.h"
#include "game/consoles/console_names.h"
#include "game/core/picture_paths.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

using engine::SpriteDrawing;
using engine::Vec2;

// Sprites that keep a plain card on purpose, by path: none, every picture a scene loads is drawn.
const std::set<std::string> kPlainCards = {};

std::vector<std::string> sceneNames() {
  engine::SceneRegistry registry;
  registerGameScenes(registry);
  return registry.names();
}

class ScenePicturesTest : public testing::HomeWorldFixture,
                          public ::testing::WithParamInterface<std::string> {};

// Each scene on an engine of its own, so that it cannot lean on a picture another scene registered: every
// sprite path asked for while it builds and starts is one that it registers, with a drawing.
TEST_P(ScenePicturesTest, EverySpriteTheSceneLoadsIsDrawn) {
  std::set<std::string> asked;
  // Asked only for paths not (yet) registered: the kit asks before it registers, the game's code after.
  engine_.resources().setLoader<engine::Sprite>([&asked](const std::string& path) {
    asked.insert(path);
    return std::unique_ptr<engine::Sprite>();
  });
  engine_.loadScene(GetParam());
  frames(4);
  for (const std::string& path : asked) {
    if (kPlainCards.contains(path)) continue;
    const engine::Handle<engine::Sprite> sprite = engine_.resources().load<engine::Sprite>(path);
    ASSERT_TRUE(sprite) << path << " is loaded but not registered";
    EXPECT_TRUE(sprite->drawing) << path << " would show as a plain card";
  }
}

INSTANTIATE_TEST_SUITE_P(AllScenes, ScenePicturesTest, ::testing::ValuesIn(sceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& scene) {
                           std::string name;
                           for (char c : scene.param)
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// The pictures the game names, at the sizes the scenes give them.
struct Named {
  std::string path;
  Vec2 size;
};

std::vector<Named> namedPictures() {
  std::vector<Named> all = {{std::string(pictures::kModuleFound), {70.0f, 70.0f}},
                            {std::string(pictures::kModuleNotFound), {70.0f, 70.0f}},
                            {std::string(pictures::kFirstStyleLogo), {120.0f, 70.0f}},
                            {std::string(pictures::kSecondStyleLogo), {120.0f, 70.0f}},
                            {std::string(pictures::kSecondStyleLogoLocked), {120.0f, 70.0f}},
                            {std::string(pictures::kCalloryPortrait), {150.0f, 150.0f}},
                            {std::string(pictures::kZorvathPortrait), {150.0f, 150.0f}},
                            {std::string(pictures::kLit), {256.0f, 128.0f}},
                            {std::string(pictures::kDim), {256.0f, 128.0f}},
                            {std::string(::scenes::kit::kStandingPicture), {28.0f, 28.0f}},
                            {std::string(::scenes::kit::kCrouchingPicture), {28.0f, 28.0f}},
                            {std::string(::scenes::kit::kCrosshairPicture), {16.0f, 16.0f}},
                            {std::string(::scenes::kit::kBlasterPicture), {40.0f, 28.0f}}};
  const console_names::Numbered& n = console_names::numbered();
  for (int g = 1; g <= kConsoleGlyphs; ++g) {
    all.push_back({n.litSprite[g], {80.0f, 46.0f}});
    all.push_back({n.unlitSprite[g], {80.0f, 46.0f}});
  }
  return all;
}

std::string fileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

engine::RgbaImage painted(std::string_view path, Vec2 size) {
  return engine::paintShapes(::scenes::kit::uiPicture(path, size).value(), size, 1.0f);
}

TEST(UiPicturesTest, EveryNamedPictureIsDrawnAndNoneWritesItsInternalName) {
  std::set<std::vector<std::uint8_t>> seen;
  for (const Named& picture : namedPictures()) {
    const std::optional<SpriteDrawing> drawing = ::scenes::kit::uiPicture(picture.path, picture.size);
    ASSERT_TRUE(drawing) << picture.path;
    EXPECT_FALSE(drawing->shapes.empty()) << picture.path;
    for (const engine::PictureCaption& caption : drawing->captions) {
      EXPECT_EQ(caption.text.find(fileName(picture.path)), std::string::npos) << picture.path;
    }
    // No two pictures look alike: a found module is no missing one, glyph 7 is no glyph 8.
    EXPECT_TRUE(seen.insert(engine::paintShapes(*drawing, picture.size, 1.0f).pixels).second) << picture.path;
  }
}

TEST(UiPicturesTest, APathIsFoundWithEitherSeparatorAndAnUnknownOneHasNoDrawing) {
  EXPECT_TRUE(::scenes::kit::uiPicture("Images/Portrait/CadreCallory", {150.0f, 150.0f}));
  EXPECT_TRUE(::scenes::kit::uiPicture("Images\\Vexcore", {70.0f, 70.0f}));
  EXPECT_FALSE(::scenes::kit::uiPicture("Images/Unknown", {70.0f, 70.0f}));
}

TEST(UiPicturesTest, APortraitCarriesItsSpeakersNameAsTheDialogueWritesIt) {
  for (const auto& [path, name] :
       {std::pair{pictures::kCalloryPortrait, "Callory"}, std::pair{pictures::kZorvathPortrait, "Zorvath"}}) {
    const SpriteDrawing drawing = ::scenes::kit::uiPicture(path, {150.0f, 150.0f}).value();
    ASSERT_EQ(drawing.captions.size(), 1u) << path;
    EXPECT_EQ(drawing.captions[0].text, name);
  }
}

TEST(UiPicturesTest, AFoundModuleGlowsInTheModulesColourAndAMissingOneIsAnEmptyOutline) {
  constexpr Vec2 kIcon{70.0f, 70.0f};
  const engine::RgbaImage found = painted(pictures::kModuleFound, kIcon);
  const engine::RgbaImage missing = painted(pictures::kModuleNotFound, kIcon);
  // Low on the cell's body, clear of the bolt.
  const std::size_t body = (static_cast<std::size_t>(56) * found.width + 35 - 8) * 4;
  const engine::Vec4 module = ::scenes::kit::kModuleColour * 255.0f;
  EXPECT_NEAR(found.pixels[body + 0], module.r, 2);
  EXPECT_NEAR(found.pixels[body + 1], module.g, 2);
  EXPECT_NEAR(found.pixels[body + 2], module.b, 2);
  EXPECT_LT(missing.pixels[body + 1], 100) << "the empty cell shows the dark plate";
}

}  // namespace
}  // namespace game
