/*
 * Plays the collecting of one module per world and checks the HUD, the store and the unlock of the
 * second gate style. A tap marks that world's key as found and raises a shared count; both live in
 * the store, which is how progress passes from one loaded world to the next. The count drives the
 * two module icons, the style logo and the padlock, while the unlock message depends on the pickup
 * that brings the count to two.
 */
#include "game/extras/module_pickup.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/ui/text_label.h"
#include "game/extras/extras_fixture.h"

namespace game {
namespace {

class ModulePickupTest : public testing::ExtrasFixture {
 protected:
  static constexpr const char* kModule = "Vexcore group_1";
  // The fallback of -1 tells a count that was never stored from a stored zero.
  int count() { return store().getInt(keys::kFindVexcore, -1); }
  float padlockY() { return object("Cadenas").localPosition().y; }
  std::string message() { return object("SuccessText").getComponent<engine::TextLabel>()->text; }
  void expectHud(const char* first, const char* second, const char* logo, float padlock) {
    EXPECT_EQ(spriteOf("Vexcore1"), first);
    EXPECT_EQ(spriteOf("Vexcore2"), second);
    EXPECT_EQ(spriteOf("Tessan"), logo);
    EXPECT_FLOAT_EQ(padlockY(), padlock);
  }
};

TEST_F(ModulePickupTest, EachWorldsModuleCountsOnceAndTheSecondUnlocksTheSecondStyleWithOneMessage) {
  load(World::Cave);
  expectHud("Images/VexcoreOff", "Images/VexcoreOff", "Images/LogoPharelOff", kPadlockOver);
  tap(kModule);
  frames(1);
  EXPECT_EQ(store().getString(keys::kFindCaveVexcore, ""), flags::kFind);
  EXPECT_EQ(count(), 1);
  // A taken module is moved far below the scene, not destroyed, which is why the test can bring it
  // back and tap it again.
  EXPECT_FLOAT_EQ(object("Vexcoreone").localPosition().y, -125.0f) << "out of reach";
  expectHud("Images/Vexcore", "Images/VexcoreOff", "Images/LogoPharelOff", kPadlockOver);
  // Were it in reach again, a second tap on the same world's module adds nothing.
  object("Vexcoreone").setLocalPosition({0.0f, 5.0f, 0.0f});
  tap(kModule);
  // The world's own key already says found, so the tap leaves the count at 1. Without that check
  // one world could unlock the style alone.
  frames(1);
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(message(), "");

  // The next world reads the count and starts its module where the scene shows it.
  load(World::Desert);
  EXPECT_FLOAT_EQ(object("Vexcoreone").localPosition().y, 12.0f);
  expectHud("Images/Vexcore", "Images/VexcoreOff", "Images/LogoPharelOff", kPadlockOver);
  tap(kModule);
  frames(1);
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(message(), "Velmor Gate Unlock");
  EXPECT_TRUE(object("Style 2 Success").getComponent<engine::Animator>()->getBool("Afficher"));
  EXPECT_EQ(store().getString(keys::kSuccess2Vexcore, ""), flags::kYes);
  expectHud("Images/Vexcore", "Images/Vexcore", "Images/LogoPharel", kPadlockAway);

  // Once per game: the next world shows the unlocked panel without the message.
  load(World::Forest);
  frames(2);
  EXPECT_EQ(message(), "");
  expectHud("Images/Vexcore", "Images/Vexcore", "Images/LogoPharel", kPadlockAway);
}

TEST_F(ModulePickupTest, AStoredCountAboveTwoUnlocksWithoutTheMessage) {
  // The panel opens for a count of two or more, but a count loaded as 3 brings neither the message
  // nor its stored flag.
  store().setInt(keys::kFindVexcore, 3);
  load(World::Lava);
  frames(1);
  EXPECT_EQ(message(), "");
  // Passes whether the key is absent or stored as "no"; only a recorded success would fail.
  EXPECT_EQ(store().getString(keys::kSuccess2Vexcore, flags::kNo), flags::kNo);
  expectHud("Images/Vexcore", "Images/Vexcore", "Images/LogoPharel", kPadlockAway);
}

TEST_F(ModulePickupTest, TheHomeBaseShowsTheCountButHasNothingToTake) {
  store().setInt(keys::kFindVexcore, 1);
  load(World::HomeBase);
  frames(1);
  EXPECT_EQ(scene().findAny("Vexcoreone"), nullptr);
  expectHud("Images/Vexcore", "Images/VexcoreOff", "Images/LogoPharelOff", kPadlockOver);
  EXPECT_EQ(store().getString(keys::kFindHaldorVexcore, ""), flags::kNotFind) << "stored back unchanged";
  EXPECT_EQ(count(), 1);
}

TEST_F(ModulePickupTest, TheHomeWorldsModuleShowsTheObjectivesAgainWithoutItsLine) {
  store().setString(keys::kCloseTutorial, flags::kTrue);
  load(World::HomeWorld);
  // Lets the first showing of the banner, which ends 9 s into the visit, run out before the tap.
  seconds(9.5f);
  ASSERT_TRUE(s().story.Alreadyobjectif);
  tap(kModule);
  frames(1);
  EXPECT_EQ(store().getString(keys::kFindEgyptVexcore, ""), flags::kFind);
  EXPECT_TRUE(s().story.Alreadyobjectif) << "cleared by the pickup, set again as the banner starts over";
  // The restarted banner waits its 6 s again before it writes the text, so the list is read just
  // after that.
  seconds(6.1f);
  const std::string text = object("ObjectifText").getComponent<engine::TextLabel>()->text;
  EXPECT_EQ(text.find("Find Vexcore on Planet"), std::string::npos) << text;
  EXPECT_NE(text.find("Find All Planet\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace game
