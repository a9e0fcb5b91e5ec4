/*
 * Drives UiService with scripted mouse and touch input and checks which element answers. A test
 * queues input, runs a frame, then reads the outcome from an event log, a click counter, or the
 * Input and UiService systems. Input has no effect on the UI until a frame runs, so the number and
 * place of the frames calls are part of what is tested. The cases cover event order, hidden and
 * disabled elements, world canvases, modals, pointer lock, stacking and separate fingers.
 */
#include "engine/ui/ui_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/image.h"
#include "engine/ui/modal.h"
#include "engine/ui/text_label.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Writes every pointer event it gets as "kind id (x,y) d(dx,dy)".
class EventLog : public ComponentOf<EventLog, PointerReceiver> {
 public:
  // Not owned, and written through without a null check, so it must be set before the first event
  // arrives; logged does that.
  std::vector<std::string>* lines = nullptr;
  void onPointerEnter(const PointerEvent& e) override { write("enter", e); }
  void onPointerExit(const PointerEvent& e) override { write("exit", e); }
  void onPointerDown(const PointerEvent& e) override { write("down", e); }
  void onPointerUp(const PointerEvent& e) override { write("up", e); }
  void onPointerClick(const PointerEvent& e) override { write("click", e); }
  void onDragStart(const PointerEvent& e) override { write("dragstart", e); }
  void onDrag(const PointerEvent& e) override { write("drag", e); }
  void onDragEnd(const PointerEvent& e) override { write("dragend", e); }

 private:
  void write(const char* kind, const PointerEvent& e) {
    // Coordinates are cut to whole numbers toward zero, which keeps the expected strings exact as
    // long as the tests use whole pixels.
    lines->push_back(object().name() + " " + kind + " " + std::to_string(e.pointerId) + " (" +
                     std::to_string(static_cast<int>(e.position.x)) + "," +
                     std::to_string(static_cast<int>(e.position.y)) + ") d(" +
                     std::to_string(static_cast<int>(e.delta.x)) + "," +
                     std::to_string(static_cast<int>(e.delta.y)) + ")");
  }
};

class UiServiceTest : public testing::UiFixture {
 protected:
  // All logs of a test share one list, so the order of events across different elements can be
  // compared too.
  EventLog& logged(SceneObject& o) {
    EventLog& l = o.addComponent<EventLog>();
    l.lines = &events_;
    return l;
  }
  std::vector<std::string> events_;
};

TEST_F(UiServiceTest, APressDragAndReleaseOnAnElement) {
  logged(element("Pad", {100.0f, 100.0f}, {100.0f, 100.0f}));
  // The pointer starts at (0,0), so the first move reports a delta of (90,90) along with the
  // enter.
  input_.movePointer({90.0f, 90.0f});
  frames(1);
  input_.pressPointer();
  frames(1);
  input_.movePointer({110.0f, 95.0f});
  frames(1);
  // Move and release fall in one frame: the drag to (120,105) is reported first, then up, click
  // and dragend with a zero delta. The click still comes after a drag because the pointer is over
  // Pad, which spans 50 to 150, when it is let go.
  input_.movePointer({120.0f, 105.0f});
  input_.releasePointer();
  frames(1);
  EXPECT_EQ(events_, (std::vector<std::string>{
                         "Pad enter -1 (90,90) d(90,90)",
                         "Pad down -1 (90,90) d(0,0)",
                         "Pad dragstart -1 (110,95) d(20,5)",
                         "Pad drag -1 (110,95) d(20,5)",
                         "Pad drag -1 (120,105) d(10,10)",
                         "Pad up -1 (120,105) d(0,0)",
                         "Pad click -1 (120,105) d(0,0)",
                         "Pad dragend -1 (120,105) d(0,0)",
                     }));
}

TEST_F(UiServiceTest, AReleaseAwayFromThePressedElementIsNoClick) {
  logged(element("Pad", {100.0f, 100.0f}, {100.0f, 100.0f}));
  press({100.0f, 100.0f});
  // No frame runs between this move and the release, so both are handled together. The exit must
  // still be reported, with the whole jump of 300 pixels as its delta.
  input_.movePointer({400.0f, 400.0f});
  release();
  EXPECT_EQ(std::count_if(events_.begin(), events_.end(),
                          [](const std::string& l) { return l.find("click") != std::string::npos; }),
            0);
  EXPECT_NE(std::find(events_.begin(), events_.end(), "Pad exit -1 (400,400) d(300,300)"), events_.end());
}

TEST_F(UiServiceTest, AButtonMovedOffTheCanvasTakesNoClick) {
  SceneObject& panel = element("Panel", {640.0f, 360.0f}, {400.0f, 400.0f});
  SceneObject& ok = element("Ok", {0.0f, 0.0f}, {50.0f, 50.0f}, &panel);
  // With both anchors at the middle of Panel and a local position of zero, Ok's centre is Panel's
  // centre, (640, 360), and it follows when Panel moves.
  ok.getComponent<UiRect>()->anchorMin = ok.getComponent<UiRect>()->anchorMax = Vec2(0.5f);
  int clicks = 0;
  ok.addComponent<Button>().addClickHandler([&] { ++clicks; });
  clickAt({640.0f, 360.0f});
  EXPECT_EQ(clicks, 1);

  panel.setLocalPosition(panel.localPosition() + Vec3(0.0f, -2000.0f, 0.0f));
  // Two clicks, one at the old place and one at the new. The first would count if hits used a
  // stale rectangle, the second if elements off the screen could be hit.
  clickAt({640.0f, 360.0f});
  clickAt({640.0f, -1640.0f});  // where it now lies, below the screen
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ok.getComponent<UiRect>()->onScreen());

  // The same offset backwards restores the button without any other call, so being off the screen
  // leaves no lasting state behind.
  panel.setLocalPosition(panel.localPosition() + Vec3(0.0f, 2000.0f, 0.0f));
  clickAt({640.0f, 360.0f});
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiServiceTest, ASwitchedOffCanvasTakesNoHits) {
  int clicks = 0;
  element("Ok", {640.0f, 360.0f}, {50.0f, 50.0f}).addComponent<Button>().addClickHandler([&] { ++clicks; });
  // Disabling the canvas component is enough: the button itself stays enabled and in place, and
  // answers again once the canvas is back on.
  canvas().getComponent<Canvas>()->setEnabled(false);
  clickAt({640.0f, 360.0f});
  EXPECT_EQ(clicks, 0);
  canvas().getComponent<Canvas>()->setEnabled(true);
  clickAt({640.0f, 360.0f});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiServiceTest, ACanvasInTheWorldTakesNoHitsWhereverItsUnitsFall) {
  int clicks = 0;
  Button& ok = element("Ok", {640.0f, 360.0f}, {50.0f, 50.0f}).addComponent<Button>();
  ok.addClickHandler([&] { ++clicks; });
  Canvas& board = *canvas().getComponent<Canvas>();
  board.space = CanvasSpace::World;
  board.worldSize = {1280.0f, 720.0f};
  // Its units, read as pixels, would put the button under these points.
  for (Vec2 at : {Vec2(0.0f, 0.0f), Vec2(640.0f, 360.0f)}) clickAt(at);
  // A queued click carries no position, so it tests a different path from the two clicks above. It
  // is dropped rather than kept: after the switch back to screen space the count is 1, not 2.
  engine_.system<UiService>()->queueClick(ok);
  frames(1);
  EXPECT_EQ(clicks, 0);
  board.space = CanvasSpace::Screen;
  clickAt({640.0f, 360.0f});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiServiceTest, ATapOnAButtonReachesThePointerButNotTheWorld) {
  SceneObject& ok = element("Ok", {100.0f, 100.0f}, {50.0f, 50.0f});
  ok.addComponent<Image>();
  ok.addComponent<Button>();
  input_.movePointer({100.0f, 100.0f});
  input_.pressPointer();
  frames(1);
  const Input& in = *engine_.system<Input>();
  // The raw pointer state still shows the press, while worldPointerDown leaves it out because the
  // UI has taken it. Game code that should ignore taps on buttons has to read the latter.
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), Vec2(100.0f, 100.0f));
  EXPECT_FALSE(in.worldPointerDown()) << "the button's alone";
}

// A press is the UI's when it goes down on an element that takes or stops the pointer and is drawn; on
// anything else it is the world's, even where an element takes its events.
TEST_F(UiServiceTest, APressIsTheUisWhereItBeginsOnADrawnElement) {
  // One element setup and whether a press on it belongs to the UI. The builders capture nothing,
  // so they convert to plain function pointers.
  struct Row {
    const char* what;
    void (*build)(SceneObject& element);
    bool ui;
  };
  const Row rows[] = {
      {"empty screen", [](SceneObject&) {}, false},
      {"a button",
       [](SceneObject& e) {
         e.addComponent<Image>();
         e.addComponent<Button>();
       },
       true},
      {"a panel that stops the pointer", [](SceneObject& e) { e.addComponent<Image>(); }, true},
      {"a panel that lets it through", [](SceneObject& e) { e.addComponent<Image>().pointerTarget = false; },
       false},
      {"a look field that draws nothing", [](SceneObject& e) { e.addComponent<Button>(); }, false},
      {"a button faded out",
       [](SceneObject& e) {
         e.addComponent<Image>();
         e.addComponent<Button>();
         e.addComponent<GroupAlpha>().alpha = 0.0f;
       },
       false},
      {"a clear button with a caption",
       [](SceneObject& e) {
         // The image is fully clear, so the caption is what makes this button count as drawn. The
         // press is still credited to the button's element and not to the caption child.
         e.addComponent<Image>().color.a = 0.0f;
         e.addComponent<Button>();
         SceneObject& caption = e.scene().createObject("Caption", &e);
         caption.addComponent<UiRect>();
         caption.addComponent<TextLabel>().text = "OK";
       },
       true},
  };
  const Input& in = *engine_.system<Input>();
  const UiService& ui = *engine_.system<UiService>();
  for (const Row& row : rows) {
    SceneObject& e = element(row.what, {300.0f, 300.0f}, {80.0f, 80.0f});
    row.build(e);
    press({300.0f, 300.0f});
    EXPECT_EQ(in.worldPointerDown(), !row.ui) << row.what;
    // An ASSERT, because the next line indexes the list. A press that belongs to the world is
    // listed as well, with a null element.
    ASSERT_EQ(ui.pressesThisFrame().size(), 1u);
    EXPECT_EQ(ui.pressesThisFrame()[0].element.get(), row.ui ? &e : nullptr) << row.what;
    release();
    // Every row puts its element at the same spot, so the old one has to go before the next is
    // built, or it could take that row's press.
    scene().destroy(e);
    frames(1);
  }
}

// While a modal element is up only what lies inside it answers, and every press is the UI's; once it is
// away the rest answers again.
TEST_F(UiServiceTest, AModalElementHoldsThePointer) {
  int inside = 0;
  int outside = 0;
  SceneObject& menu = element("Menu", {640.0f, 360.0f}, {300.0f, 300.0f});
  menu.addComponent<Image>();
  menu.addComponent<Modal>();
  // Menu spans 490 to 790 across and 210 to 510 up, so a child at (150,150) from its bottom-left
  // corner has its centre at (640,360), where the second click lands.
  SceneObject& resume = element("Resume", {150.0f, 150.0f}, {100.0f, 40.0f}, &menu);
  resume.addComponent<Image>();
  resume.addComponent<Button>().addClickHandler([&] { ++inside; });
  SceneObject& options = element("Options", {1200.0f, 680.0f}, {80.0f, 40.0f});
  options.addComponent<Image>();
  options.addComponent<Button>().addClickHandler([&] { ++outside; });
  const Input& in = *engine_.system<Input>();

  // Options lies outside Menu and is not covered by it, so what stops this click is the modal and
  // not the stacking order.
  clickAt({1200.0f, 680.0f});
  clickAt({640.0f, 360.0f});
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(inside, 1);
  press({100.0f, 600.0f});  // empty screen
  EXPECT_FALSE(in.worldPointerDown()) << "held by the menu";
  release();

  // The modal is neither disabled nor destroyed. Being off the screen is enough to end its hold,
  // both on Options and on presses over empty screen.
  menu.setLocalPosition(menu.localPosition() + Vec3(0.0f, -2000.0f, 0.0f));
  clickAt({1200.0f, 680.0f});
  EXPECT_EQ(outside, 1);
  press({100.0f, 600.0f});
  EXPECT_TRUE(in.worldPointerDown());
  release();
}

// A mouse locked to the view has no pointer on the screen: it presses no button, and its presses are
// the world's.
TEST_F(UiServiceTest, ALockedMouseIsOverNoElement) {
  int clicks = 0;
  SceneObject& ok = element("Ok", {100.0f, 100.0f}, {50.0f, 50.0f});
  ok.addComponent<Image>();
  ok.addComponent<Button>().addClickHandler([&] { ++clicks; });
  Input& in = *engine_.system<Input>();
  in.setPointerLocked(true);
  frames(1);
  // The scripted pointer is placed right on the button, so its position alone would give a click;
  // the lock has to be what prevents it.
  press({100.0f, 100.0f});
  EXPECT_TRUE(in.worldPointerDown());
  release();
  EXPECT_EQ(clicks, 0);
  in.setPointerLocked(false);
  // Gives the unlocked state a frame of its own before the click that must count again.
  frames(1);
  clickAt({100.0f, 100.0f});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiServiceTest, TheTopmostTargetTakesTheHitAndPassesItToItsReceivingParent) {
  SceneObject& back = element("Back", {100.0f, 100.0f}, {200.0f, 200.0f});
  logged(back);
  SceneObject& front = element("Front", {100.0f, 100.0f}, {50.0f, 50.0f});
  logged(front);
  // Front spans 75 to 125 both ways, so the icon at (25,25) inside it is centred on (100,100), the
  // point clicked below.
  SceneObject& icon = element("Icon", {25.0f, 25.0f}, {10.0f, 10.0f}, &front);
  icon.addComponent<Image>();
  SceneObject& caption = element("Caption", {180.0f, 180.0f}, {30.0f, 30.0f});
  caption.addComponent<TextLabel>().text = "not a target";

  clickAt({100.0f, 100.0f});  // on the front element's icon
  clickAt({180.0f, 180.0f});  // through the caption to the back
  auto downs = std::vector<std::string>();
  for (const auto& l : events_) {
    // Keeps the down events and cuts each line at its first space, which leaves the object's name.
    if (l.find(" down ") != std::string::npos) downs.push_back(l.substr(0, l.find(' ')));
  }
  // The icon has no receiver, so its press goes up to Front. Back lies under that point too but
  // gets nothing, because the hit passes to a parent and not to whatever is behind.
  EXPECT_EQ(downs, (std::vector<std::string>{"Front", "Back"}));

  Canvas& over = scene().createObject("Over").addComponent<Canvas>();
  // Cover is large enough to lie over the test point, so the canvas order decides: at 1 it is
  // above the fixture's canvas, at -1 below it.
  over.sortOrder = 1;
  SceneObject& cover = scene().createObject("Cover", &over.object());
  cover.addComponent<UiRect>().size = Vec2(5000.0f);
  cover.addComponent<Image>();
  EXPECT_EQ(engine_.system<UiService>()->elementAt(scene(), {100.0f, 100.0f}), &cover);
  over.sortOrder = -1;
  // elementAt gives the element that was hit, the icon, and not the receiving parent that would
  // get the events.
  EXPECT_EQ(engine_.system<UiService>()->elementAt(scene(), {100.0f, 100.0f}), &icon);
}

TEST_F(UiServiceTest, FingersAreTrackedApart) {
  logged(element("Left", {100.0f, 100.0f}, {100.0f, 100.0f}));
  logged(element("Right", {600.0f, 100.0f}, {100.0f, 100.0f}));
  input_.beginTouch(0, {100.0f, 100.0f});
  input_.beginTouch(1, {600.0f, 100.0f});
  frames(1);
  // Both changes fall in one frame. Right starts a drag with a delta of 10 taken from its own
  // finger, while Left, which never moved, gets up and click without any drag events.
  input_.moveTouch(1, {610.0f, 100.0f});
  input_.endTouch(0, {100.0f, 100.0f});
  frames(1);
  // A lifted finger leaves its element, so Left gets an exit after the click. The mouse in the
  // press and drag test stays over its element and gets none.
  EXPECT_EQ(events_, (std::vector<std::string>{
                         "Left enter 0 (100,100) d(100,100)",
                         "Left down 0 (100,100) d(0,0)",
                         "Right enter 1 (600,100) d(600,100)",
                         "Right down 1 (600,100) d(0,0)",
                         "Right dragstart 1 (610,100) d(10,0)",
                         "Right drag 1 (610,100) d(10,0)",
                         "Left up 0 (100,100) d(0,0)",
                         "Left click 0 (100,100) d(0,0)",
                         "Left exit 0 (100,100) d(0,0)",
                     }));
}

TEST_F(UiServiceTest, AQueuedClickRunsInTheNextInputPhaseUnlessTheButtonIsHidden) {
  SceneObject& ok = element("Ok", {100.0f, 100.0f}, {50.0f, 50.0f});
  int clicks = 0;
  Button& button = ok.addComponent<Button>();
  button.addClickHandler([&] { ++clicks; });
  UiService& ui = *engine_.system<UiService>();
  ui.queueClick(button);
  // Queueing must not call the handler on the spot; it runs during the next frame.
  EXPECT_EQ(clicks, 0);
  frames(1);
  EXPECT_EQ(clicks, 1);
  frames(1);
  EXPECT_EQ(clicks, 1) << "once";

  // A y of 2100 puts the button above the 720-pixel screen. It is moved before the click is
  // queued, and the click is then dropped.
  ok.setLocalPosition({100.0f, 2100.0f, 0.0f});
  ui.queueClick(button);
  frames(1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
