/*
 * Checks that the engine's resource store finds a resource by path and type, whether it was
 * registered with add or made by a loader callback. The tests feed the store, ask it through load,
 * and judge the Handle that comes back: true for a hit, false for a miss, equal for the same
 * resource. Paths are given with slashes and with backslashes, because both spellings must lead to
 * one entry. The loaders write to locals of the test by reference, so they may only be called
 * while its body runs.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// The kind string is the word describe() puts before the quoted path, so the expectations below
// spell out "material". The shader text lets a test tell one material from another.
struct TestMaterial : Resource {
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
  // A handle from a miss still knows its kind and the path asked for, so a failed load can be
  // reported from the handle alone.
  EXPECT_EQ(res.load<TestMaterial>("Nope").describe(), "material \"Nope\"");
}

TEST_F(ResourcesTest, LoaderMakesOnFirstRequestAndCaches) {
  int made = 0;
  engine_.resources().setLoader<TestMaterial>([&](const std::string& path) -> std::unique_ptr<TestMaterial> {
    // rfind with position 0 matches only at the start, so this is a prefix test. "Generated\Red"
    // passes it only because the loader is given the path with its separators already turned into
    // slashes.
    if (path.rfind("Generated/", 0) != 0) return nullptr;
    ++made;
    auto m = std::make_unique<TestMaterial>();
    m->shader = "flat";
    return m;
  });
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

// Paths are remembered as they were asked for, hits and misses alike; what a later registration adds or
// replaces is what the next load gives, and a loader is asked again after each miss.
TEST_F(ResourcesTest, RememberedPathsFollowRegistrationsAndLoaders) {
  Resources& res = engine_.resources();
  EXPECT_EQ(res.load<TestMaterial>("Materials\\Late").describe(), "material \"Materials/Late\"");
  EXPECT_EQ(res.load<TestMaterial>("Materials\\Late").describe(), "material \"Materials/Late\"")
      << "asked again";

  res.add("Materials/Late", std::make_unique<TestMaterial>());
  Handle<TestMaterial> late = res.load<TestMaterial>("Materials\\Late");
  ASSERT_TRUE(late) << "registered after a miss";
  EXPECT_EQ(res.load<TestMaterial>("Materials/Late"), late);

  auto replacement = std::make_unique<TestMaterial>();
  replacement->shader = "replaced";
  res.add("Materials\\Late", std::move(replacement));
  EXPECT_FALSE(late) << "the replaced one is gone";
  EXPECT_EQ(res.load<TestMaterial>("Materials\\Late")->shader, "replaced");
  // The path was last remembered for a material, and that memory must not answer a request for
  // another type.
  EXPECT_FALSE(res.load<TestSprite>("Materials\\Late")) << "still typed";

  bool ready = false;
  int asked = 0;
  res.setLoader<TestMaterial>([&](const std::string& path) -> std::unique_ptr<TestMaterial> {
    ++asked;
    if (!ready || path != "Made/Later") return nullptr;
    return std::make_unique<TestMaterial>();
  });
  // Two misses bring asked to 2, the load after ready is set brings it to 3, and the two loads
  // after that are answered from the store and leave it at 3.
  EXPECT_FALSE(res.load<TestMaterial>("Made\\Later"));
  EXPECT_FALSE(res.load<TestMaterial>("Made\\Later"));
  EXPECT_EQ(asked, 2) << "a loader decides again on every miss";
  ready = true;
  Handle<TestMaterial> made = res.load<TestMaterial>("Made\\Later");
  ASSERT_TRUE(made);
  EXPECT_EQ(res.load<TestMaterial>("Made/Later"), made);
  EXPECT_EQ(res.load<TestMaterial>("Made\\Later"), made);
  EXPECT_EQ(asked, 3) << "what it made is kept";
  EXPECT_TRUE(res.load<TestMaterial>("Materials/Late")) << "earlier paths survive the loader's store";
}

// A loader may load other resources while it runs (and so store and forget remembered paths) without
// upsetting the load that called it.
TEST_F(ResourcesTest, ALoaderMayLoadMoreWhileItRuns) {
  Resources& res = engine_.resources();
  res.setLoader<TestMaterial>([&res](const std::string& path) -> std::unique_ptr<TestMaterial> {
    if (path.rfind("Outer", 0) == 0) {
      // Each new inner path calls this same loader again, which then takes the last return and
      // loads nothing more, so the nesting stops there. Anything the outer load holds on to across
      // the call must survive 64 resources being stored meanwhile.
      for (int i = 0; i < 64; ++i) (void)res.load<TestMaterial>("Inner\\" + std::to_string(i));
      return path == "Outer/Made" ? std::make_unique<TestMaterial>() : nullptr;
    }
    return path.rfind("Inner/", 0) == 0 ? std::make_unique<TestMaterial>() : nullptr;
  });
  EXPECT_EQ(res.load<TestMaterial>("Outer\\Missing").describe(), "material \"Outer/Missing\"");
  Handle<TestMaterial> made = res.load<TestMaterial>("Outer\\Made");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->path(), "Outer/Made");
  EXPECT_EQ(res.load<TestMaterial>("Outer/Made"), made);
  EXPECT_TRUE(res.load<TestMaterial>("Inner/63"));
}

}  // namespace
}  // namespace engine
