/*
 * Exercises the store that hands out typed resources by path, filled either by hand with add or by
 * a loader that runs when a path is first asked for. Both ways share one cache, and a path that
 * gives nothing of the asked type yields an empty handle.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

struct TestMaterial : Resource {
  // The word describe() puts before the quoted path, as in material "Nope".
  static constexpr const char* kResourceKind = "material";
  std::string shader;
};
struct TestSprite : Resource {
  static constexpr const char* kResourceKind = "sprite";
};

class ResourcesTest : public testing::EngineFixture {};

TEST_F(ResourcesTest, PathsAreTypedCachedAndSeparatorBlind) {
  Resources& res = engine_.resources();
  res.add("Materials/Gate/Vortex1", std::make_unique<TestMaterial>());
  res.add("Sprites/Glyph", std::make_unique<TestSprite>());

  Handle<TestMaterial> slashes = res.load<TestMaterial>("Materials/Gate/Vortex1");
  Handle<TestMaterial> backslashes = res.load<TestMaterial>("Materials\\Gate\\Vortex1");
  ASSERT_TRUE(slashes);
  EXPECT_EQ(slashes, backslashes);
  EXPECT_EQ(slashes->path(), "Materials/Gate/Vortex1");
  EXPECT_FALSE(res.load<TestMaterial>("Sprites/Glyph")) << "a sprite is no material";
  EXPECT_FALSE(res.load<TestMaterial>("Materials/Gate/Vortex2"));
  EXPECT_EQ(res.load<TestMaterial>("Nope").describe(), "material \"Nope\"");
}

TEST_F(ResourcesTest, LoaderMakesOnFirstRequestAndCaches) {
  int made = 0;
  engine_.resources().setLoader<TestMaterial>([&](const std::string& path) -> std::unique_ptr<TestMaterial> {
    // A null result is how the loader declines a path; the load of "Other/Red" then gives an empty
    // handle.
    if (path.rfind("Generated/", 0) != 0) return nullptr;
    ++made;
    auto m = std::make_unique<TestMaterial>();
    m->shader = "flat";
    return m;
  });
  // The loader has to be given the path with forward slashes already, or its prefix test would
  // refuse this one. The second spelling then finds the cached object, so made stays at 1.
  auto a = engine_.resources().load<TestMaterial>("Generated\\Red");
  auto b = engine_.resources().load<TestMaterial>("Generated/Red");
  EXPECT_EQ(a, b);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(a->shader, "flat");
  EXPECT_FALSE(engine_.resources().load<TestMaterial>("Other/Red"));
  // Resources outlive scenes.
  load("Any", [](Scene&) {});
  EXPECT_TRUE(a);
}

}  // namespace
}  // namespace engine
