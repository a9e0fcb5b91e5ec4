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

// A slot is found once in the block it is used with and holds only for it: set and read through it, the
// values are the names' own; a block cleared, replaced, copied into or swapped for another makes the
// slot find its name again, in the block it is now used with.
TEST(ShaderPropertiesTest, ASlotHoldsOnlyForTheBlockItWasFoundIn) {
  ShaderProperties::Slot<Vec4> position;
  ShaderProperties::Slot<float> rim;
  ShaderProperties block;
  EXPECT_EQ(block.colour(position, "_EffectPosition0"), std::nullopt) << "nothing set yet";
  block.setColour(position, "_EffectPosition0", Vec4(1.0f));
  block.setFloat(rim, "_RimOpacity", 0.25f);
  block.setColour("_EffectPosition1", Vec4(3.0f));  // grows the block past the slot's value
  block.setColour("_EffectPosition2", Vec4(4.0f));
  EXPECT_EQ(block.colour("_EffectPosition0"), Vec4(1.0f));
  EXPECT_EQ(block.colour(position, "_EffectPosition0"), Vec4(1.0f));
  EXPECT_EQ(block.getFloat(rim, "_RimOpacity"), 0.25f);
  block.setColour("_EffectPosition0", Vec4(2.0f));  // by name: the slot reads the same value
  EXPECT_EQ(block.colour(position, "_EffectPosition0"), Vec4(2.0f));

  const ShaderProperties copy = block;
  ShaderProperties other;
  other.setColour("_EffectPosition0", Vec4(7.0f));
  EXPECT_EQ(other.colour(position, "_EffectPosition0"), Vec4(7.0f)) << "another block";
  EXPECT_EQ(block.colour(position, "_EffectPosition0"), Vec4(2.0f)) << "back in the first";
  EXPECT_EQ(copy.colour(position, "_EffectPosition0"), Vec4(2.0f)) << "the copy's own value";
  block.setColour(position, "_EffectPosition0", Vec4(5.0f));
  EXPECT_EQ(copy.colour("_EffectPosition0"), Vec4(2.0f)) << "a write to the block leaves the copy";

  block = other;
  EXPECT_EQ(block.colour(position, "_EffectPosition0"), Vec4(7.0f)) << "copied into";
  block.setColour(position, "_EffectPosition0", Vec4(8.0f));
  EXPECT_EQ(other.colour("_EffectPosition0"), Vec4(7.0f));
  block.clear();
  EXPECT_EQ(block.colour(position, "_EffectPosition0"), std::nullopt) << "cleared";
  block.setFloat(rim, "_RimOpacity", 0.5f);
  EXPECT_EQ(block.getFloat("_RimOpacity"), 0.5f);
  block = ShaderProperties(copy);
  EXPECT_EQ(block.getFloat(rim, "_RimOpacity"), 0.25f) << "replaced";
}

}  // namespace
}  // namespace engine
