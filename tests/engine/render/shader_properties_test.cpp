#include "engine/render/shader_properties.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace engine {
namespace {

// Names looked up by a view into a longer text (no terminator where the name ends), numbered names that
// share their first letters and are prefixes of one another, and one name under each kind: each reads
// back only what was set under exactly it.
TEST(ShaderPropertiesTest, ReadsBackEachNameUnderItsOwnKindOnly) {
  const std::string text = "_EffectPosition10_EffectPosition1_EffectPosition_RimOpacity";
  const std::string_view all(text);
  const std::string_view ten = all.substr(0, 17);
  const std::string_view one = all.substr(17, 16);
  const std::string_view bare = all.substr(33, 15);
  const std::string_view rim = all.substr(48);

  ShaderProperties properties;
  EXPECT_TRUE(properties.empty());
  properties.setColour(ten, Vec4(10.0f));
  properties.setColour(one, Vec4(1.0f));
  properties.setFloat(rim, 0.5f);
  properties.setTexture(bare, "Sprites/Glyph12");
  // Set again, as a shield does every frame: the value changes, no name is added.
  properties.setColour(std::string(one), Vec4(2.0f));

  struct Row {
    std::string_view name;
    std::optional<Vec4> colour;
    std::optional<float> number;
    std::optional<std::string> texture;
  };
  const Row rows[] = {
      {ten, Vec4(10.0f), std::nullopt, std::nullopt},
      {one, Vec4(2.0f), std::nullopt, std::nullopt},
      {bare, std::nullopt, std::nullopt, "Sprites/Glyph12"},
      {rim, std::nullopt, 0.5f, std::nullopt},
      {all.substr(0, 16), Vec4(2.0f), std::nullopt,
       std::nullopt},  // the same name, read elsewhere in the text
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name));
    EXPECT_EQ(properties.colour(row.name), row.colour);
    EXPECT_EQ(properties.getFloat(row.name), row.number);
    EXPECT_EQ(properties.texture(row.name), row.texture);
    EXPECT_EQ(properties.has(row.name), row.colour || row.number || row.texture);
  }
  EXPECT_FALSE(properties.has("_EffectPosition2"));
  EXPECT_FALSE(properties.empty());
  properties.clear();
  EXPECT_TRUE(properties.empty());
  EXPECT_FALSE(properties.has(ten));
}

}  // namespace
}  // namespace engine
