/*
 * Checks when and where a timed message is placed on the message board. The fixture registers the
 * templates once, then build() makes a scene from them, and the tests step whole frames and count
 * the board's children. A message's path runs from its own delay, through the manager's board
 * handle, to an instance of its template under the board. Frames are 1/64 s long, so delays such
 * as 0.5 s and 0.25 s fall exactly on a frame border.
 */
#include "game/combat/flow/display_message.h"

#include <string>

#include "engine/ui/text_label.h"
#include "game/combat/flow/game_flow_manager.h"
#include "game/combat/hud/hud_widgets.h"
#include "game/combat/template_fixture.h"

namespace game::testing {
namespace {

constexpr const char* kWinText = "Mission accomplished";

// Two message templates, one with a toast and one bare label, and a message board "Board".
class DisplayMessageTest : public TemplateFixture {
 protected:
  DisplayMessageTest() {
    auto& toast = engine_.resources().addTemplate("Hud/MessageToast", "MessageToast");
    auto& component = toast.addComponent<NotificationToast>();
    component.textContent = engine::Handle<engine::TextLabel>(&toast.addComponent<engine::TextLabel>());
    component.canvasGroup = engine::Handle<FadeGroup>(&toast.addComponent<FadeGroup>());
    toast_ = toast.handle();
    auto& bare = engine_.resources().addTemplate("Hud/MessageLabel", "MessageLabel");
    bare.addComponent<engine::TextLabel>();
    bare_ = bare.handle();
  }

  // The board is made even when withManager is false, so a test can still count its children.
  // Without the manager nothing points the message at the board.
  void build(const std::string& name, bool withManager, float delay,
             engine::Handle<engine::SceneObject> prefab) {
    load(name, [=](engine::Scene& s) {
      engine::SceneObject& board = s.createObject("Board");
      if (withManager)
        s.createObject("Hud").addComponent<DisplayMessageManager>().DisplayMessageRect = board.handle();
      auto& message = s.createObject("Win").addComponent<DisplayMessage>();
      message.message = kWinText;
      message.messagePrefab = prefab;
      message.delayBeforeShowing = delay;
    });
  }
  const engine::SceneObject& board() { return object("Board"); }
  const DisplayMessage& message() { return *object("Win").getComponent<DisplayMessage>(); }

  engine::Handle<engine::SceneObject> toast_, bare_;
};

TEST_F(DisplayMessageTest, ShowsOnceJustAfterItsDelay) {
  build("Delayed", true, 0.5f, toast_);
  frames(32);  // exactly the delay: not yet
  EXPECT_EQ(board().childCount(), 0u);
  EXPECT_FALSE(message().wasDisplayed());
  frames(1);
  ASSERT_EQ(board().childCount(), 1u);
  EXPECT_TRUE(message().wasDisplayed());
  EXPECT_EQ(board().child(0).getComponent<engine::TextLabel>()->text, kWinText);
  EXPECT_TRUE(board().child(0).getComponent<NotificationToast>()->wasInit());
  // One more second, twice the delay, would reveal a message that is placed again.
  frames(64);
  EXPECT_EQ(board().childCount(), 1u);
}

TEST_F(DisplayMessageTest, ATemplateWithoutAToastIsPlacedWithoutText) {
  build("Bare", true, 0.0f, bare_);
  frames(1);
  ASSERT_EQ(board().childCount(), 1u);
  // The text is handed over through NotificationToast, so a label on its own keeps its empty text
  // although the message has one.
  EXPECT_EQ(board().child(0).getComponent<engine::TextLabel>()->text, "");
}

TEST_F(DisplayMessageTest, AMessageMadeLaterCountsItsDelayFromItsOwnStart) {
  auto& late =
      engine_.resources().addTemplate("Hud/LateMessage", "LateMessage").addComponent<DisplayMessage>();
  late.messagePrefab = toast_;
  late.delayBeforeShowing = 0.25f;
  // The scene's own message waits 100 s, far beyond the 82 frames run here, so the single child
  // counted at the end can only come from the late one.
  build("Late", true, 100.0f, toast_);
  frames(64);
  scene().instantiate(late.object());
  // One second has already passed, so a delay counted from the scene load would be over at once.
  // Frame 1 starts the message, 16 more frames make exactly 0.25 s, and the next one goes past it.
  frames(17);  // its start step runs in the first of these frames
  EXPECT_EQ(board().childCount(), 0u);
  frames(1);
  EXPECT_EQ(board().childCount(), 1u);
}

TEST_F(DisplayMessageTest, WithoutABoardOrATemplateNothingIsPlaced) {
  struct Case {
    const char* scene;
    bool withManager;
    bool withPrefab;
  };
  for (const Case& c : {Case{"NoManager", false, true}, Case{"NoPrefab", true, false}}) {
    build(c.scene, c.withManager, 0.0f, c.withPrefab ? toast_ : engine::Handle<engine::SceneObject>());
    frames(4);
    EXPECT_EQ(board().childCount(), 0u) << c.scene;
    // Looks through the scene as well, since a toast placed outside the board would not show in
    // the child count.
    EXPECT_EQ(scene().findAny("MessageToast"), nullptr) << c.scene;
    EXPECT_FALSE(message().wasDisplayed()) << c.scene;
  }
  EXPECT_TRUE(logLines_.empty());
}

}  // namespace
}  // namespace game::testing
