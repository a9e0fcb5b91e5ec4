/*
 * Feeds scripted mouse, touch, key and axis events to the input service and checks what game code
 * would read, frame by frame. The fixture installs the service, keeps its scripted source and
 * loads a scene whose recorder samples the pointer once a frame. Tests send events to the source
 * and then run frames before reading. Down and up edges last one frame while held state carries
 * over, so the exact frame counts are part of what is checked.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/scripted_input.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// The field order matters: the recorder fills this by position, with down, held, up and then the
// place.
struct PointerSample {
  bool down, held, up;
  Vec2 position;
};

// Reads the pointer in its frame step, as game code does.
class PointerRecorder : public ComponentOf<PointerRecorder> {
 public:
  // Owned by the fixture and not checked for null, so it must be set before the first frame; the
  // fixture does so while building the scene.
  std::vector<PointerSample>* samples = nullptr;
  void onFrame() override {
    const Input& in = *engine().system<Input>();
    samples->push_back({in.pointerDown(), in.pointerHeld(), in.pointerUp(), in.pointerPosition()});
  }
};

class InputTest : public testing::EngineFixture {
 protected:
  // Members initialise in the order they are declared, so the service is installed before its
  // scripted source is looked up. Swapping the two fields would look for the source too early.
  InputTest() : input_(installInput(engine_)), source_(*scriptedInput(engine_)) {
    load("Input", [this](Scene& s) {
      s.createObject("Recorder").addComponent<PointerRecorder>().samples = &samples_;
    });
  }

  Input& input_;
  ScriptedInput& source_;
  std::vector<PointerSample> samples_;
};

TEST_F(InputTest, PressIsDownOnlyInItsFrameAndComponentsSeeIt) {
  source_.movePointer({100.0f, 50.0f});
  source_.pressPointer();
  frames(3);
  source_.releasePointer();
  frames(2);
  ASSERT_EQ(samples_.size(), 5u);
  // Columns are down, held and up. In the release frame held is already false, so up and held are
  // not seen together.
  const bool expected[5][3] = {{true, true, false},
                               {false, true, false},
                               {false, true, false},
                               {false, false, true},
                               {false, false, false}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(samples_[i].down, expected[i][0]) << "frame " << i;
    EXPECT_EQ(samples_[i].held, expected[i][1]) << "frame " << i;
    EXPECT_EQ(samples_[i].up, expected[i][2]) << "frame " << i;
  }
  EXPECT_EQ(samples_[0].position, Vec2(100.0f, 50.0f));
}

TEST_F(InputTest, PressAndReleaseInOneFrameGiveBothEdges) {
  // Both events fall before a single frame. The two edges are reported, while held gives the state
  // after the last event, so it is false.
  source_.pressPointer();
  source_.releasePointer();
  frames(2);
  EXPECT_TRUE(samples_[0].down && samples_[0].up && !samples_[0].held);
  EXPECT_FALSE(samples_[1].down || samples_[1].up);
}

TEST_F(InputTest, TouchesKeepTheirIdsAndTheFirstFingerIsThePrimaryPointer) {
  // The lower id comes second on purpose: touches are listed in the order they began, not by id.
  source_.beginTouch(7, {10.0f, 10.0f});
  frames(1);
  source_.beginTouch(3, {500.0f, 300.0f});
  source_.moveTouch(7, {20.0f, 15.0f});
  frames(1);
  ASSERT_EQ(input_.touchCount(), 2);
  EXPECT_EQ(input_.touches()[0].id, 7);
  EXPECT_EQ(input_.touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(input_.touches()[0].delta, Vec2(10.0f, 5.0f));
  EXPECT_EQ(input_.touches()[1].id, 3);
  EXPECT_EQ(input_.touches()[1].phase, TouchPhase::Began);
  EXPECT_EQ(input_.pointerPosition(), Vec2(20.0f, 15.0f)) << "the second finger does not move the pointer";

  source_.endTouch(7, {20.0f, 15.0f});
  frames(1);
  // A lifted finger stays in the list, marked Ended, for the frame in which it lifted and is gone
  // in the next.
  EXPECT_EQ(input_.touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(input_.touches()[1].phase, TouchPhase::Stationary);
  EXPECT_TRUE(input_.pointerUp());
  frames(1);
  ASSERT_EQ(input_.touchCount(), 1);
  EXPECT_EQ(input_.touches()[0].id, 3) << "the other finger keeps its id";
  EXPECT_FALSE(input_.pointerHeld()) << "a finger that was not primary never holds the pointer";

  ASSERT_EQ(samples_.size(), 4u);
  EXPECT_TRUE(samples_[0].down);
  EXPECT_EQ(samples_[0].position, Vec2(10.0f, 10.0f));
}

TEST_F(InputTest, KeyAxesAreSmoothedWhileTheRawValueJumps) {
  source_.setKey(Key::D, true);
  frames(1);
  EXPECT_EQ(input_.axisRaw("Horizontal"), 1.0f);
  // The smoothed value climbs 3 a second, so one frame of 1/64 second gives 3/64. The full 1 takes
  // 22 frames, well within the 40 that follow.
  EXPECT_FLOAT_EQ(input_.axis("Horizontal"), 3.0f / 64.0f);
  frames(40);
  EXPECT_EQ(input_.axis("Horizontal"), 1.0f) << "reaches the raw value and stays";

  source_.setKey(Key::D, false);
  source_.setKey(Key::LeftArrow, true);
  frames(1);
  EXPECT_EQ(input_.axisRaw("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(input_.axis("Horizontal"), -3.0f / 64.0f) << "snaps through 0 when turning round";

  source_.setKey(Key::LeftArrow, false);
  // One step of 3/64 is just enough to bring the axis back to 0, and it must not overshoot to the
  // other side.
  frames(1);
  EXPECT_EQ(input_.axisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(input_.axis("Horizontal"), 0.0f);

  source_.setAxis("Vertical", 0.5f);
  frames(1);
  EXPECT_EQ(input_.axisRaw("Vertical"), 0.5f);
  // A driver's axis is smoothed at the same rate, whatever its target: the first step is 3/64, not
  // half of it.
  EXPECT_FLOAT_EQ(input_.axis("Vertical"), 3.0f / 64.0f);
}

TEST_F(InputTest, TheCraftAxesReadTheirKeys) {
  struct Row {
    const char* axis;
    Key key;
    float value;
  };
  // A positive roll banks to the left.
  for (const Row& row : {Row{"Roll", Key::Q, 1.0f}, Row{"Roll", Key::E, -1.0f},
                         Row{"Strafe Horizontal", Key::K, 1.0f}, Row{"Strafe Horizontal", Key::J, -1.0f},
                         Row{"Strafe Vertical", Key::R, 1.0f}, Row{"Strafe Vertical", Key::V, -1.0f}}) {
    source_.setKey(row.key, true);
    frames(1);
    EXPECT_EQ(input_.axisRaw(row.axis), row.value) << row.axis;
    // Released, with a frame to take it in, so that the next row starts from rest. Neighbouring
    // rows drive the same axis in opposite directions and would otherwise mix.
    source_.setKey(row.key, false);
    frames(1);
  }
}

TEST_F(InputTest, PointerAxesFollowTheMotionOfTheFrame) {
  // Gives the pointer a known start, so the next frame's motion is exactly (30, -10). The axes
  // count a tenth per pixel: 3 and -1.
  source_.movePointer({100.0f, 100.0f});
  frames(1);
  source_.movePointer({130.0f, 90.0f});
  frames(1);
  EXPECT_FLOAT_EQ(input_.axis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(input_.axisRaw("Mouse Y"), -1.0f);
  frames(1);
  EXPECT_EQ(input_.axis("Mouse X"), 0.0f);
}

TEST_F(InputTest, NamedButtonsFollowTheirKeysAndDrivers) {
  source_.setKey(Key::Space, true);
  frames(1);
  EXPECT_TRUE(input_.buttonDown("Jump"));
  EXPECT_TRUE(input_.keyDown(Key::Space));
  // The driver takes the button over in the very frame the key lets go. The button therefore never
  // comes up, although the key itself does.
  source_.setButton("Jump", true);
  source_.setKey(Key::Space, false);
  frames(1);
  EXPECT_TRUE(input_.buttonHeld("Jump")) << "still held by the driver";
  EXPECT_FALSE(input_.buttonUp("Jump"));
  EXPECT_TRUE(input_.keyUp(Key::Space));
  source_.setButton("Jump", false);
  frames(1);
  EXPECT_TRUE(input_.buttonUp("Jump"));

  source_.pressPointer();
  frames(1);
  EXPECT_TRUE(input_.buttonDown("Fire")) << "bound to the primary pointer button";
}

// A press keeps the owner it went down with until it comes up, whether a mouse or a finger made it, and
// while the UI holds it the world sees no press, no button held by it and no motion of it.
TEST_F(InputTest, APressKeepsItsOwnerUntilItComesUp) {
  // True gives the press to the UI, so one at x 100 is the UI's and one at x 500 the world's.
  input_.setPressJudge([](Vec2 at) { return at.x < 200.0f; });  // a bar of UI down the left side
  // Lets one sequence run for mouse and finger alike. The id must be the one the functions press
  // with, since pressIsWorlds() is asked about it.
  struct Device {
    const char* name;
    int id;
    void (*down)(ScriptedInput&, Vec2);
    void (*move)(ScriptedInput&, Vec2);
    void (*up)(ScriptedInput&, Vec2);
  };
  const Device devices[] = {
      {"the mouse", kMousePointerId,
       [](ScriptedInput& in, Vec2 at) {
         in.movePointer(at);
         in.pressPointer();
       },
       [](ScriptedInput& in, Vec2 at) { in.movePointer(at); },
       [](ScriptedInput& in, Vec2) { in.releasePointer(); }},
      {"a finger", 4, [](ScriptedInput& in, Vec2 at) { in.beginTouch(4, at); },
       [](ScriptedInput& in, Vec2 at) { in.moveTouch(4, at); },
       [](ScriptedInput& in, Vec2 at) { in.endTouch(4, at); }},
  };
  for (const Device& d : devices) {
    SCOPED_TRACE(d.name);
    d.down(source_, {100.0f, 100.0f});
    frames(1);
    EXPECT_TRUE(input_.pointerDown()) << "the UI sees the press";
    EXPECT_FALSE(input_.worldPointerDown());
    EXPECT_FALSE(input_.pressIsWorlds(d.id));
    EXPECT_FALSE(input_.buttonHeld("Fire"));
    d.move(source_, {500.0f, 130.0f});  // dragged out over the world: still the UI's
    frames(1);
    EXPECT_FALSE(input_.worldPointerHeld());
    EXPECT_EQ(input_.axisRaw("Mouse X"), 0.0f);
    EXPECT_EQ(input_.axisRaw("Drag Y"), 0.0f);
    d.up(source_, {500.0f, 130.0f});
    frames(1);
    EXPECT_TRUE(input_.pointerUp());
    EXPECT_FALSE(input_.worldPointerUp());

    // Goes down exactly where the last press came up, so only the new press can account for the
    // change of owner.
    d.down(source_, {500.0f, 130.0f});
    frames(1);
    EXPECT_TRUE(input_.worldPointerDown());
    EXPECT_TRUE(input_.pressIsWorlds(d.id));
    EXPECT_TRUE(input_.buttonDown("Fire"));
    d.move(source_, {520.0f, 130.0f});
    frames(1);
    EXPECT_FLOAT_EQ(input_.axisRaw("Drag X"), 2.0f);
    d.up(source_, {520.0f, 130.0f});
    frames(1);
    EXPECT_TRUE(input_.worldPointerUp());
  }
}

// The drag axes count the primary pointer's motion while a press of the world's holds it: not a
// pointer moving with no press, nor the jump of the pointer to where a finger lands.
TEST_F(InputTest, TheDragAxesCountOnlyWhatAPressDrags) {
  source_.movePointer({100.0f, 100.0f});
  frames(1);
  source_.movePointer({150.0f, 100.0f});
  frames(1);
  EXPECT_FLOAT_EQ(input_.axisRaw("Mouse X"), 5.0f);
  EXPECT_EQ(input_.axisRaw("Drag X"), 0.0f) << "a move with no press";
  source_.beginTouch(1, {600.0f, 300.0f});
  frames(1);
  // From x 150 to 600 is 450 pixels, or 45 at a tenth per pixel.
  EXPECT_FLOAT_EQ(input_.axisRaw("Mouse X"), 45.0f) << "the pointer jumped to the finger";
  EXPECT_EQ(input_.axisRaw("Drag X"), 0.0f) << "the jump is no drag";
  // Both events land in one frame, and the drag runs from the touch's start to where it lifted:
  // (600, 300) to (580, 330) gives -2 and 3.
  source_.moveTouch(1, {590.0f, 320.0f});
  source_.endTouch(1, {580.0f, 330.0f});
  frames(1);
  EXPECT_FLOAT_EQ(input_.axisRaw("Drag X"), -2.0f) << "to where it lifted";
  EXPECT_FLOAT_EQ(input_.axisRaw("Drag Y"), 3.0f);
  frames(1);
  EXPECT_EQ(input_.axisRaw("Drag X"), 0.0f);
}

// Locks the pointer in its frame step when asked, as a game locks it on the click that resumes play.
class PointerLocker : public ComponentOf<PointerLocker> {
 public:
  // Setting this back to false only stops further locking; it does not unlock the pointer.
  bool lockInFrame = false;
  void onFrame() override {
    if (lockInFrame) engine().system<Input>()->setPointerLocked(true);
  }
};

constexpr Vec2 kSpot{100.0f, 50.0f};
constexpr Vec2 kFinger{300.0f, 200.0f};

TEST_F(InputTest, APointerPointsWhereItIsUnlessItIsALockedMouse) {
  const Vec2 centre = input_.screenSize() * 0.5f;
  struct Case {
    const char* what;
    bool locked;
    void (*act)(ScriptedInput&);
    Vec2 expected;
  };
  const Case cases[] = {
      {"a free mouse", false, [](ScriptedInput& in) { in.movePointer(kSpot); }, kSpot},
      {"a locked mouse, at the crosshair", true, [](ScriptedInput& in) { in.movePointer(kSpot); }, centre},
      {"a locked mouse's click", true, [](ScriptedInput& in) { in.pressPointer(); }, centre},
      {"a finger, whatever the lock", true, [](ScriptedInput& in) { in.beginTouch(1, kFinger); }, kFinger},
      {"a finger lifted in the frame it touched", true,
       [](ScriptedInput& in) {
         in.beginTouch(2, kFinger);
         in.endTouch(2, kFinger);
       },
       kFinger},
  };
  for (const Case& c : cases) {
    // Every case starts from a free pointer at (1, 1). The lock then gets a frame of its own
    // before the case acts, because it counts only from the frame after it is set.
    input_.setPointerLocked(false);
    source_.movePointer({1.0f, 1.0f});
    frames(1);
    input_.setPointerLocked(c.locked);
    frames(1);
    c.act(source_);
    frames(1);
    EXPECT_EQ(input_.pointedPosition(), c.expected) << c.what;
    // Sent after every case, whichever device it used, so a release with nothing down has to be
    // accepted.
    source_.endTouch(1, kFinger);
    source_.releasePointer();
    frames(1);
  }
}

TEST_F(InputTest, ALockSetDuringAFrameCountsFromTheNextFrame) {
  // A reference to the flag inside the component, valid only while that scene and its object live.
  auto& locker = load("Locking", [](Scene& s) { s.createObject("Locker").addComponent<PointerLocker>(); })
                     .findObject("Locker")
                     ->getComponent<PointerLocker>()
                     ->lockInFrame;
  source_.movePointer(kSpot);
  source_.pressPointer();
  locker = true;
  frames(1);
  EXPECT_TRUE(input_.pointerLocked());
  EXPECT_EQ(input_.pointedPosition(), kSpot) << "the click was made with the pointer free";
  // Must be cleared before the unlock below, or the component would lock the pointer again in its
  // next frame step.
  locker = false;
  frames(1);
  EXPECT_EQ(input_.pointedPosition(), input_.screenSize() * 0.5f);
  input_.setPointerLocked(false);
  EXPECT_EQ(input_.pointedPosition(), input_.screenSize() * 0.5f) << "until the next frame's events";
  frames(1);
  // The place the pointer had before the lock is kept and comes back with the unlock.
  EXPECT_EQ(input_.pointedPosition(), kSpot);
}

TEST_F(InputTest, UnknownNamesReadAsNothingAndAreLoggedOnce) {
  // Each name is asked for three times, yet the log must hold one line for each.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(input_.axis("Throttle"), 0.0f);
    EXPECT_FALSE(input_.buttonDown("Dance"));
  }
  EXPECT_EQ(logLines_, (std::vector<std::string>{"Input: no axis named \"Throttle\"",
                                                 "Input: no button named \"Dance\""}));
}

TEST_F(InputTest, ScreenSizeDefaultsToTheHeadlessScreen) {
  EXPECT_EQ(input_.screenSize(), Vec2(1280.0f, 720.0f));
  source_.resizeScreen({800.0f, 600.0f});
  frames(1);
  EXPECT_EQ(screenSize(engine_), Vec2(800.0f, 600.0f));
}

TEST(KeyNames, EveryKeyReadsBackFromItsNameInAnyCase) {
  // Starts at 1 to leave out the key whose value is 0; the others must each have a name that reads
  // back as the same key.
  for (int i = 1; i < kKeyCount; ++i) {
    const Key key = static_cast<Key>(i);
    std::string lower(keyName(key));
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(keyFromName(keyName(key)), key);
    EXPECT_EQ(keyFromName(lower), key) << lower;
  }
  EXPECT_EQ(keyName(Key::Digit7), "7");
  EXPECT_FALSE(keyFromName("Hyper"));
  EXPECT_FALSE(keyFromName("None"));
}

}  // namespace
}  // namespace engine
